// What the operator tells the players; the text is each record's `message`. The handlers are in
// session/notices.cpp.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct SCToastMessage : SCMessage {
  RESPONSE(SCToastMessage);
};

// A running text.
struct SCSpeaker : SCMessage {
  RESPONSE(SCSpeaker);
};

// A reward that a notice offers.
struct PromotionItem {
  int itemIndex = 0;
  int volume = 0;

  static void Describe(Schema<PromotionItem>& s);
};

// A notice popup.
struct SCNotifyMessage : SCMessage {
  int64_t id = 0;
  std::string url;  // a link or an action code
  std::string urlImage;
  int type = 0;
  std::vector<PromotionItem> promotionItems;
  RESPONSE(SCNotifyMessage);
};

struct CSNotifyClick {
  int64_t id = 0;
  int ok = 0;
  REQUEST(CSNotifyClick);
};

}  // namespace korvane
