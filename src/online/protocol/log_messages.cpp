/*
 * Ties each report to a message id and to the members it consists of. There are only requests
 * here, so no handler follows.
 */
#include "online/protocol/log_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSLevelLog, LEVEL_LOG, FIELD(level), FIELD(maxPassedLevel), FIELD(difficulty), FIELD(duration),
               FIELD(status), FIELD(where), CONSTANT(STATUS_EXIT), CONSTANT(STATUS_FAIL),
               CONSTANT(STATUS_PASS));
DEFINE_REQUEST(CSResourceLog, RESOURCE_LOG, FIELD(flowType), FIELD(itemType), FIELD(itemId), FIELD(currency),
               FIELD(amount));
DEFINE_REQUEST(CSAdLog, AD_LOG, FIELD(sessionId), FIELD(type), FIELD(adId), FIELD(adSource), FIELD(adName),
               FIELD(adWhere));
// sessionId is a member of CSAdLog too, but optional here, so that an update can go without one.
DEFINE_REQUEST(CSUpdateAdLog, UPDATE_AD_LOG, FIELD(sessionId), FIELD(status));
DEFINE_REQUEST(CSLoadGameLog, LOAD_GAME_LOG, FIELD(timeLoadGame));
// The type is text and the status a number: a rewarded video is "video_ads" with 2.
DEFINE_REQUEST(CSLogAds, LOG_ADS, FIELD(ads_id), FIELD(ads_type), FIELD(ads_status), FIELD(where),
               CONSTANT(TYPE_INTERTITIAL), CONSTANT(TYPE_VIDEO_ADS), CONSTANT(ADS_STATUS_SHOWED),
               CONSTANT(ADS_STATUS_VIDEO_PLAYING), CONSTANT(ADS_STATUS_VIDEO_REWARDED),
               CONSTANT(ADS_STATUS_CLICKED));
DEFINE_REQUEST(CSLogException, LOG_EXCEPTION, FIELD(code), FIELD(condition), FIELD(stacktrace));
// The id differs from the struct's name, unlike those of the other reports here.
DEFINE_REQUEST(CSHack, HACK_DETECTOR, FIELD(key), FIELD(value));
DEFINE_REQUEST(CSLogClickOk, LOG_CLICK_OK, FIELD(url), FIELD(type));

}  // namespace korvane
