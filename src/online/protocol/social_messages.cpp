/*
 * Ties the requests and answers of the test social network to their events. A sign-in or sign-up
 * answer carries the socialToken that the user, share and sign-out requests then send back.
 */
#include "online/protocol/social_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSSocialSignIn, SOCIAL_SIGN_IN, FIELD(name), FIELD(password));
DEFINE_REQUEST(CSSocialSignUp, SOCIAL_SIGN_UP, FIELD(name), FIELD(password));
DEFINE_REQUEST(CSSocialUser, SOCIAL_USER, FIELD(socialToken));
DEFINE_REQUEST(CSSocialSignOut, SOCIAL_SIGN_OUT, FIELD(socialToken));
DEFINE_REQUEST(CSSocialShare, SOCIAL_SHARE, FIELD(socialToken), FIELD(link), FIELD(shareId));

// A refusal's number depends on the answer's type: 2 is WRONG_NAME_OR_PASSWORD here, NAME_TAKEN
// for a sign-up and TOKEN_INVALID for the other two.
DEFINE_RESPONSE(SCSocialSignIn, SOCIAL_SIGN_IN, FIELD(socialToken), FIELD(user),
                CONSTANT(WRONG_NAME_OR_PASSWORD));
DEFINE_RESPONSE(SCSocialSignUp, SOCIAL_SIGN_UP, FIELD(socialToken), FIELD(user), CONSTANT(NAME_TAKEN),
                CONSTANT(NAME_NOT_ALLOWED), CONSTANT(PASSWORD_TOO_SHORT));
DEFINE_RESPONSE(SCSocialUser, SOCIAL_USER, FIELD(user), CONSTANT(TOKEN_INVALID));
DEFINE_RESPONSE(SCSocialShare, SOCIAL_SHARE, FIELD(postId), CONSTANT(TOKEN_INVALID),
                CONSTANT(LINK_NOT_ALLOWED));

}  // namespace korvane
