/*
 * Ties each activity report to its message type and lists the fields it carries; the Facebook
 * share and daily spin list none.
 */
#include "online/protocol/activity_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSRating, STAR_RATE, FIELD(star));
DEFINE_REQUEST(CSShareFacebook, SHARE_FACEBOOK);
DEFINE_REQUEST(CSOpenLuckyBoxGoldX10, OPEN_LUCKY_BOX_GOLD_X10, FIELD(sequence));
DEFINE_REQUEST(CSDailySpin, DAILY_SPIN);
DEFINE_REQUEST(CSAchievementCompleted, ACHIEVEMENT_COMPLETED, FIELD(name));

}  // namespace korvane
