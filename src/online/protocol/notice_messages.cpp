#include "online/protocol/notice_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_RESPONSE(SCToastMessage, TOAST_MESSAGE);
DEFINE_RESPONSE(SCSpeaker, SPEAKER);

void PromotionItem::Describe(Schema<PromotionItem>& s) {
  s.Fields(FIELD(itemIndex), FIELD(volume));
}

DEFINE_RESPONSE(SCNotifyMessage, NOTIFY_MESSAGE, FIELD(id), FIELD(url), FIELD(urlImage), FIELD(type),
                FIELD(promotionItems));
DEFINE_REQUEST(CSNotifyClick, NOTIFY_CLICK, FIELD(id), FIELD(ok));

}  // namespace korvane
