// The session's small services. The handlers are in session/session_services.cpp.
#pragma once

#include "online/protocol/message.h"
#include "online/protocol/room_info.h"

namespace korvane {

struct SCGetSystemDate;
struct CSGetSystemDate {
  using Answer = SCGetSystemDate;
  REQUEST(CSGetSystemDate);
};

struct SCGetSystemDate : SCMessage {
  RESPONSE(SCGetSystemDate);
};

struct SCPlayerInfo;
struct CSPlayerInfo {
  using Answer = SCPlayerInfo;
  std::string code;
  REQUEST(CSPlayerInfo);
};

// Taken by the action that asked for it alone.
struct SCPlayerInfo : SCMessage {
  std::shared_ptr<Pvp::Player> player;
  IGNORED_RESPONSE(SCPlayerInfo);
};

struct CSSceneLoaded {
  static constexpr int SCENE_HOME = 0;
  static constexpr int SCENE_LEVEL_SCROLL = 1;
  static constexpr int SCENE_GAMEPLAY = 2;
  static constexpr int SCENE_PVP_MAIN = 3;
  static constexpr int SCENE_PVP_END = 4;
  static constexpr int SCENE_COOP_PVP_MAIN_2v2 = 5;
  static constexpr int SCENE_PVP_TOURNAMENT_MAIN = 6;

  int sceneIndex = 0;
  REQUEST(CSSceneLoaded);
};

struct CSChangeLanguage {
  std::string language;  // a flag code in capitals: see LanguageForServer
  REQUEST(CSChangeLanguage);
};

// "GB-ENG" for the language "English".
std::string LanguageForServer(std::string_view language);
// The field of a connection's query that names the game's language, in which the server writes its words.
inline constexpr char kLanguageQuery[] = "language_alpha2";
// The language that the player picks: the server hears of it at once, and every later connection names it, as
// the first named the one that the game started in.
void TellServerLanguage(std::string_view language);

struct CSUpdateFirebaseToken {
  std::string token;
  REQUEST(CSUpdateFirebaseToken);
};

struct CSExpendsion {
  REQUEST(CSExpendsion);
};

struct CSGetTime {
  int id = 0;
  REQUEST(CSGetTime);
};

struct SCGetTime : SCMessage {
  int id = 0;
  IGNORED_RESPONSE(SCGetTime);
};

struct CSPing {
  std::string message;
  REQUEST(CSPing);
};

struct SCPong : SCMessage {
  RESPONSE(SCPong);
};

struct CSTranslator {
  std::string langFrom;
  std::string langTo;
  std::string text;
  REQUEST(CSTranslator);
};

struct SCTranslator : SCMessage {
  std::string langFrom;
  std::string langTo;
  std::string text;
  IGNORED_RESPONSE(SCTranslator);
};

// The server's difficulty factor for one campaign level.
struct SCLevelModify : SCMessage {
  double coeff = 0;
  int level = 0;
  RESPONSE(SCLevelModify);
};

struct SCNetworkProblem : SCMessage {
  std::string token;
  std::shared_ptr<RoomInfo> roomInfo;
  RESPONSE(SCNetworkProblem);
};

struct SCFcmTopic : SCMessage {
  std::string topic;
  RESPONSE(SCFcmTopic);
};

struct SCLogFirebase : SCMessage {
  std::string keyLog;
  RESPONSE(SCLogFirebase);
};

}  // namespace korvane
