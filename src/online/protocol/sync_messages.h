// What keeps the server's copy of the saved game current: the whole profile at chosen moments, and single
// values as they change. The handlers are in session/save_sync.cpp.
#pragma once

#include <string>
#include <vector>

#include "online/protocol/message.h"
#include "online/state/player.h"

namespace korvane {

// Counts one more change of the saved game, whether its record is delivered or not; a game without an account
// counts none. At a login, the side with the higher count has the newer game.
int NextSequence();

struct CSUpdatePlayer {
  std::shared_ptr<Pvp::Player> player;
  std::string deviceId;
  std::string why;
  std::string where;
  int sequence = NextSequence();
  REQUEST(CSUpdatePlayer);
};

struct SCUpdatePlayer : SCMessage {
  std::shared_ptr<Pvp::Player> player;
  bool forceUpdate = false;
  int sequence = 0;
  // The rotation that the rotating event's values of a forced copy are of, as a token login's.
  int64_t rotateId = 0;
  RESPONSE(SCUpdatePlayer);
};

// Overwrites local values; -1 leaves one as it is.
struct SCForceUpdate : SCMessage {
  int vipPoint = 0;
  int gold = 0;
  int gem = 0;
  std::string data;
  int sequence = 0;
  // Which the saved game names once it is set, as a notice paid; 0 from an older server.
  int64_t id = 0;
  RESPONSE(SCForceUpdate);
};

// A claim that the server granted the account and that no upload of the saved game has named as settled
// since: its answer was lost, with the device that tapped it or not. Told after each login; the game awaits
// it as if it had tapped it (Purchases::Adopt) and sends it again under its id, and its answer grants once.
struct UnsettledClaim {
  std::string event;
  Value fields;
  std::string purchaseId;

  static void Describe(Schema<UnsettledClaim>& s);
};

struct SCClaimsUnsettled : SCMessage {
  std::vector<UnsettledClaim> claims;
  RESPONSE(SCClaimsUnsettled);
};

struct CSUpdateResources {
  static constexpr int TYPE_GOLD = 0;
  static constexpr int TYPE_GEM = 1;
  static constexpr int TYPE_ENERGY = 2;

  int type = 0;
  int value = 0;
  std::string why;
  std::string where;
  int sequence = NextSequence();
  REQUEST(CSUpdateResources);
};

struct CSUpdatePlane {
  static constexpr int TYPE_AIRCRAFT = 1;
  static constexpr int TYPE_WINGMAN = 2;
  static constexpr int TYPE_WING = 3;
  static constexpr int ACTION_UNLOCK = 4;
  static constexpr int ACTION_LEVEL_UP = 5;
  static constexpr int ACTION_RANK_UP = 6;
  static constexpr int ACTION_CARD_CHANGE = 7;
  static constexpr int INDEX_GENERAL = 0;

  int type = 0;
  int action = 0;
  int index = 0;
  int value = 0;
  std::string why;
  std::string where;
  int sequence = NextSequence();
  REQUEST(CSUpdatePlane);
};

struct CSUpdateEngine {
  int type = 0;
  int index = 0;  // the inventory slot
  std::string value;
  std::string why;
  std::string where;
  int sequence = NextSequence();
  REQUEST(CSUpdateEngine);
};

struct CSUpdateAchievement {
  int index = 0;
  int value = 0;
  int sequence = NextSequence();
  REQUEST(CSUpdateAchievement);
};

struct CSUpdateSelected {
  int selectedShip = 0;
  std::vector<int> chosenEngines;
  REQUEST(CSUpdateSelected);
};

struct CSChangeProfile {
  std::string avatar;
  std::string name;
  REQUEST(CSChangeProfile);
};

// Private rooms: the room popup opens one by a name, or joins one; the game keeps nothing of the answers. A
// room opened with a password is joined only with it; the server keeps only its hash and tells it nobody.
struct SCCreateRoom;
struct SCJoinRoom;
struct CSCreateRoom {
  using Answer = SCCreateRoom;
  std::string name;
  std::string password;  // Empty for a room that anyone may join by its name.
  REQUEST(CSCreateRoom);
};

struct SCCreateRoom : SCMessage {
  static constexpr int JOINED_ROOM = 2;
  static constexpr int EXISTED_ROOM = 3;
  IGNORED_RESPONSE(SCCreateRoom);
};

struct CSJoinRoom {
  using Answer = SCJoinRoom;
  std::string name;
  std::string password;
  REQUEST(CSJoinRoom);
};

struct SCJoinRoom : SCMessage {
  static constexpr int JOINED_ROOM = 2;
  static constexpr int NOT_EXIST_ROOM = 3;
  static constexpr int WRONG_PASSWORD = 4;
  // The join asked again after its answer was lost, once the match that it began has ended.
  static constexpr int MATCH_ENDED = 5;
  IGNORED_RESPONSE(SCJoinRoom);
};

struct CSLeaveRoom {
  REQUEST(CSLeaveRoom);
};

struct SCLeaveRoom : SCMessage {
  static constexpr int NOT_IN_ROOM = 2;
  IGNORED_RESPONSE(SCLeaveRoom);
};

struct CSChangeMoney {
  int dGold = 0;
  int dGem = 0;
  std::string where;
  REQUEST(CSChangeMoney);
};

struct CSEndLevel {
  int level = 0;
  int status = 0;
  int time = 0;
  int difficulty = 0;
  std::string stars;
  REQUEST(CSEndLevel);
};

struct CSLocalLevelValue {
  int64_t levelValue = 0;
  REQUEST(CSLocalLevelValue);
};

struct SCLocalLevelValue : SCMessage {
  int64_t levelValue = 0;
  RESPONSE(SCLocalLevelValue);
};

}  // namespace korvane
