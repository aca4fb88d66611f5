/*
 * Ties the login messages to their ids and members. A request and its answer share one id, while
 * SCSessionInfo has no request here and the last three requests have no answer. Many requests copy
 * the player's identity from CachePvp as they are built, so the cache must be current before that.
 */
#include "online/protocol/login_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_RESPONSE(SCSessionInfo, SESSION_INFORMATION, FIELD(state), FIELD(player), FIELD(roomInfo),
                FIELD(roomId), CONSTANT(LOGGED_IN), CONSTANT(NOT_LOGGED_IN));
DEFINE_REQUEST(CSValidateToken, VALIDATE_TOKEN, FIELD(token), FIELD(code), FIELD(deviceId), FIELD(facebookId),
               FIELD(sequence));
DEFINE_RESPONSE(SCValidateToken, VALIDATE_TOKEN, FIELD(pushFriends), FIELD(facebookConnected),
                FIELD(appCenterConnected), FIELD(player), FIELD(sequence), FIELD(rotateId),
                CONSTANT(TOKEN_INVALID), CONSTANT(DEVICE_OUT_OF_DATE));
DEFINE_REQUEST(CSGetToken, GET_TOKEN, FIELD(deviceId), FIELD(facebookId), FIELD(code), FIELD(requestId));
DEFINE_RESPONSE(SCGetToken, GET_TOKEN, FIELD(token), FIELD(code), FIELD(rotateId));
DEFINE_REQUEST(CSValidateDeviceId, VALIDATE_DEVICE_ID, FIELD(deviceId), FIELD(facebookId), FIELD(code));
// Brings the player along with the token, where SCGetToken brings a code instead.
DEFINE_RESPONSE(SCValidateDeviceId, VALIDATE_DEVICE_ID, FIELD(token), FIELD(player), FIELD(sequence),
                FIELD(rotateId));
DEFINE_REQUEST(CSUpdateDeviceId, UPDATE_DEVICE_ID, FIELD(deviceId));
DEFINE_RESPONSE(SCUpdateDeviceId, UPDATE_DEVICE_ID);
DEFINE_REQUEST(CSValidateFacebookId, VALIDATE_FACEBOOK_ID, FIELD(facebookId), FIELD(deviceId), FIELD(code));
// countSwitchDevice starts at -1, so a count that was not sent differs from a count of 0.
DEFINE_RESPONSE(SCValidateFacebookId, VALIDATE_FACEBOOK_ID, FIELD(player), FIELD(countSwitchDevice),
                FIELD(sequence), FIELD(rotateId));
// The AppCenter structs use the GAMECENTER ids, here and in the connect pair below.
DEFINE_REQUEST(CSValidateAppCenterId, VALIDATE_GAMECENTER_ID, FIELD(appCenterId));
DEFINE_RESPONSE(SCValidateAppCenterId, VALIDATE_GAMECENTER_ID, FIELD(player));
// dataSyncType starts as kDataSyncLocalWins (1); the sender must set 2 to keep the server's saved
// game.
DEFINE_REQUEST(CSFacebookConnect, FACEBOOK_CONNECT, FIELD(dataSyncType), FIELD(facebookToken),
               FIELD(facebookId), FIELD(name), FIELD(code), FIELD(deviceId));
DEFINE_RESPONSE(SCFacebookConnect, FACEBOOK_CONNECT, FIELD(player), FIELD(token),
                CONSTANT(HAS_CONNECTED_BEFORE));
DEFINE_REQUEST(CSAppCenterConnect, GAMECENTER_CONNECT, FIELD(dataSyncType), FIELD(appCenterToken),
               FIELD(appCenterId), FIELD(name));
DEFINE_RESPONSE(SCAppCenterConnect, GAMECENTER_CONNECT, FIELD(player), FIELD(token));
DEFINE_REQUEST(CSHomeOK, HOME_OK, FIELD(pvpVersion));
// Nothing here is filled from CachePvp, not even deviceId and code, so the sender must set each
// member.
DEFINE_REQUEST(CSLoadingTime, LOADING_TIME, FIELD(timeSinceStartUp), FIELD(deviceId), FIELD(deviceName),
               FIELD(platform), FIELD(code), FIELD(packageName), FIELD(processType));
DEFINE_REQUEST(CSClientInfo, CS_CLIENT_INFO, FIELD(pvpVersion), FIELD(fcmToken));

}  // namespace korvane
