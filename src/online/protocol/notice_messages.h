// What the operator tells the players; the text is each record's `message`. The handlers are in
// session/notices.cpp.
#pragma once

#include "online/protocol/events.h"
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

// Announces a feature on the home screen.
struct SCNewFeatureNotify : SCMessage {
  static constexpr std::string_view ACTION_GO_TO_CLAN_WAR = "go_to_clan_war";

  std::string action;
  std::string image;
  RESPONSE(SCNewFeatureNotify);
};

struct CSNewFeatureClickYes {
  std::string action;
  REQUEST(CSNewFeatureClickYes);
};

// Offers gold (type 1) or gems (type 2) for opening a link.
struct SCRatingApp : SCMessage {
  // From the notices' ids; an older server names none (0).
  int64_t id = 0;
  std::string url;
  int type = 0;
  int amount = 0;
  RESPONSE(SCRatingApp);
};

struct SCRatingAppOk;
// Answered by the confirmation, whose own event it is.
struct CSRatingApp {
  using Answer = SCRatingAppOk;
  static constexpr const char* answerEvent = Events::RATING_APP_OK;
  static constexpr int OK = 1;
  static constexpr int CANCEL = 0;

  // Builds the record and writes the answer to the debug log as an error line, which a player's report
  // carries.
  static CSRatingApp Of(int answer, int64_t offerId);

  int type = CANCEL;
  // The offer answered, which the confirmation names: another may be told before it comes.
  int64_t id = 0;
  REQUEST(CSRatingApp);
};

// Confirms the player's answer to that offer; an older server names none (0).
struct SCRatingAppOk : SCMessage {
  int type = 0;
  int64_t id = 0;
  RESPONSE(SCRatingAppOk);
};

}  // namespace korvane
