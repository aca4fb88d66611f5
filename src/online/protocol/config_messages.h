// The configuration that the server pushes. CachePvp keeps both records whole, and the screens read them
// there. The handlers are in session/server_config.cpp.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct VersionConfig {
  std::string os;
  std::string bundle;
  std::string at;       // the feature
  std::string version;  // the lowest that may use it
  int type = 0;         // not 0 during maintenance

  static void Describe(Schema<VersionConfig>& s);
};

// For each feature: its lowest version, whether this build may use it, and whether it is being maintained.
struct SCVersionConfig : SCMessage {
  std::vector<VersionConfig> configs;
  float tournament = 0;
  float mail = 0;
  float pvp = 0;
  float extra = 0;
  float start = 0;
  float rank = 0;
  float clan = 0;
  float randomCardShop = 0;
  float pvp2v2 = 0;
  float chatWorld = 0;
  float clanWar = 0;
  float newExtra = 0;
  float newEndless = 0;
  float newAssault = 0;
  bool canTournament = true;
  bool isMaintainTournament = false;
  bool canMail = true;
  bool isMaintainMail = false;
  bool canPVP = true;
  bool isMaintainPVP = false;
  bool canPVP2v2 = true;
  bool isMaintainPVP2v2 = false;
  bool canExtra = true;
  bool isMaintainExtra = false;
  bool canStart = true;
  bool isMaintainStart = false;
  bool canRank = true;
  bool isMaintainRank = false;
  bool canClan = true;
  bool isMaintainClan = false;
  bool canRandomCardShop = true;
  bool isMaintainRandomCardShop = false;
  bool canChatWorld = true;
  bool isMaintainChatWorld = false;
  bool canClanWar = true;
  bool isMaintainClanWar = false;
  bool canNewExtra = true;
  bool isMaintainNewExtra = false;
  bool canNewEndless = true;
  bool isMaintainNewEndless = false;
  bool canNewAssault = true;
  bool isMaintainNewAssault = false;
  RESPONSE(SCVersionConfig);
};

struct SCClientConfig : SCMessage {
  static constexpr char ASSET_BUNDLE_URL_DEFAULT[] = "http://127.0.0.1:7350/config.txt";

  int ironsrcOfferWall = 0;
  int crossPromotionOfferWall = 0;
  int64_t pvpSessionEndTime = 0;
  std::string assetBundleUrl;
  int isDebug = 0;
  int intertitialCountDown = 80;
  int intertitiRatio = 100;
  int videoTopCountDown = 3;
  int videoTopMaxShownADay = 6;
  int videoGoldCountDown = 0;
  int videoGoldMaxShownADay = 3;
  int videoGemCountDown = 0;
  int videoGemMaxShownADay = 3;
  int videoCardCountDown = 0;
  int videoCardMaxShownADay = 3;
  int videoEnergyCountDown = 0;
  int videoEnergyMaxShownADay = 3;
  int videoEndGameMaxShownADay = 6;
  int vipPointForSendMail = 5;
  int maxSwitchDevice = 5;
  std::vector<int> listGoldBet;
  std::vector<int> listGoldBet2vs2;
  int turnOnTeam = 1;
  int gemToCreateTeam = 100;
  std::string forumAppId = "korvane";
  int indexAircraftSellCard = 0;
  int turnOnVideoEndGame = 1;
  int turnOnPurchaseOneTime = 0;
  int levelOpenPopupRate = 10;
  int countCanQuit = 3;
  int levelUnlockCrossPromotion = 5;
  RESPONSE(SCClientConfig);
};

}  // namespace korvane
