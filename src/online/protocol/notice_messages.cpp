/*
 * Ties the operator's notices and the player's replies to their events, and lists the fields that
 * each carries beyond the common ones.
 */
#include "online/protocol/notice_messages.h"

#include "engine/base/log.h"
#include "online/protocol/define_message.h"

namespace korvane {

// Neither of these two adds a field to those of SCMessage.
DEFINE_RESPONSE(SCToastMessage, TOAST_MESSAGE);
DEFINE_RESPONSE(SCSpeaker, SPEAKER);

void PromotionItem::Describe(Schema<PromotionItem>& s) {
  s.Fields(FIELD(itemIndex), FIELD(volume));
}

DEFINE_RESPONSE(SCNotifyMessage, NOTIFY_MESSAGE, FIELD(id), FIELD(url), FIELD(urlImage), FIELD(type),
                FIELD(promotionItems));
DEFINE_REQUEST(CSNotifyClick, NOTIFY_CLICK, FIELD(id), FIELD(ok));

DEFINE_RESPONSE(SCNewFeatureNotify, NEW_FEATURE_NOTIFY, FIELD(action), FIELD(image));
DEFINE_REQUEST(CSNewFeatureClickYes, NEW_FEATURE_CLICK_YES, FIELD(action));

DEFINE_RESPONSE(SCRatingApp, RATING_APP, FIELD(id), FIELD(url), FIELD(type), FIELD(amount));
CSRatingApp CSRatingApp::Of(int answer, int64_t offerId) {
  Log::Error("type============={}", answer);
  // The initializers must keep the order in which the fields are declared; clientTime is left to
  // its default, which reads the clock as the record is built.
  return {.type = answer, .id = offerId};
}
DEFINE_REQUEST(CSRatingApp, RATING_APP, FIELD(type), FIELD(id));
DEFINE_RESPONSE(SCRatingAppOk, RATING_APP_OK, FIELD(type), FIELD(id));

}  // namespace korvane
