// A 1v1 match, also the mega tournament's: the search, the offers of a waiting player, friend duels, the
// room that waits for both ships, the scores and deaths that pass between the two, and the results.
#pragma once

#include <memory>
#include <vector>

#include "online/protocol/message.h"
#include "online/protocol/room_info.h"
#include "online/state/player.h"

namespace korvane {

namespace Pvp {
enum class FindState { SUCCESS = 0, ERROR = 1, WAITING = 2, TIMEOUT = 3, NOT_ENOUGH_MONEY = 4 };
}  // namespace Pvp

// Gives up a 1v1 or tournament match.
struct CSPlayerOut {
  REQUEST(CSPlayerOut);
};

// Gives up a 2v2 match.
struct CSCoopPvPPlayerOut {
  REQUEST(CSCoopPvPPlayerOut);
};

struct SCFindOpponent;
struct CSFindOpponent {
  using Answer = SCFindOpponent;
  static constexpr int TYPE_PVP = 0;
  static constexpr int TYPE_MEGA = 1;
  static constexpr int TYPE_2V2 = 2;

  int goldBet = 0;
  int spaceship = 1;
  int waveCacheIndex = 0;
  std::string waveCacheData;
  int type = TYPE_PVP;
  REQUEST(CSFindOpponent);
};

struct CSCancelFindOpponent {
  int type = CSFindOpponent::TYPE_PVP;
  REQUEST(CSCancelFindOpponent);
};

// The answer to another player's offer of a match.
struct SCConfirmOpponentFidingNotify;
struct CSConfirmOpponentFindingNotify {
  using Answer = SCConfirmOpponentFidingNotify;
  static constexpr int ACCEPT = 0;
  static constexpr int DENIED = 1;
  static constexpr int TYPE_PVP = 0;
  static constexpr int TYPE_MEGA = 1;

  int confirm = ACCEPT;
  int gold = 0;
  std::string token;
  int spaceship = 1;
  int waveCacheIndex = 0;
  std::string waveCacheData;
  int type = TYPE_PVP;
  REQUEST(CSConfirmOpponentFindingNotify);
};

struct SCPvPConfirm;

// The answer to a friend's invitation; `code` is the inviter's. An accepted one is answered, a declined one
// is not.
struct CSPvPConfirm {
  using Answer = SCPvPConfirm;
  static constexpr int ACCEPT = 0;
  static constexpr int DENIED = 1;

  int confirm = ACCEPT;
  std::string code;
  int spaceship = 1;
  int waveCacheIndex = 0;
  std::string waveCacheData;
  REQUEST(CSPvPConfirm);
};

// `datas` holds the remaining lives as decimal text; `wave` is -1.
struct CSScore {
  int score = 0;
  int scoreBonus = 0;
  int wave = -1;
  std::string datas;
  REQUEST(CSScore);
};

struct CSPlayerDied {
  REQUEST(CSPlayerDied);
};

// Nothing sends these three.
struct CSPlayerExit {
  REQUEST(CSPlayerExit);
};
struct CSPlayerWin {
  REQUEST(CSPlayerWin);
};
struct CSReplay {
  REQUEST(CSReplay);
};

struct SCFindOpponent : SCMessage {
  static constexpr int TYPE_PVP = 0;
  static constexpr int TYPE_MEGA = 1;

  std::vector<std::shared_ptr<Pvp::Player>> players;
  int timeout = 0;  // seconds of search, while WAITING
  int winEloPoint = 0;
  int drawEloPoint = 0;
  int loseEloPoint = 0;
  int bet = 0;
  int type = TYPE_PVP;
  RESPONSE(SCFindOpponent);
};

struct SCCancelFindOpponent : SCMessage {
  int type = 0;
  RESPONSE(SCCancelFindOpponent);
};

// Another player waits, and the server offers him to this one.
struct SCOpponentWaitingNotify : SCMessage {
  static constexpr int FLAG_ON = 0;
  static constexpr int FLAG_OFF = 1;  // the wait is over
  static constexpr int TYPE_PVP = 0;
  static constexpr int TYPE_MEGA = 1;

  std::string token;
  std::shared_ptr<Pvp::Player> player;
  int flag = FLAG_ON;
  int gold = 0;
  int type = TYPE_PVP;
  RESPONSE(SCOpponentWaitingNotify);
};

struct SCConfirmOpponentFidingNotify : SCMessage {
  static constexpr int RIVAL_BUSY = 2;
  static constexpr int TIMEOUT = 3;
  static constexpr int DENIED_SUCCESS = 4;
  static constexpr int ACCEPT_SUCESS = 5;
  // The acceptance asked again after its answer was lost, once the match that it began has ended.
  static constexpr int MATCH_ENDED = 6;

  int type = 0;
  RESPONSE(SCConfirmOpponentFidingNotify);
};

// The players are paired and the room waits for both ships; the waves are the server's choice.
struct SCWaitForReady : SCMessage {
  std::string roomId;
  int delayTime = 0;
  int map = 0;
  std::vector<std::shared_ptr<Pvp::Player>> players;
  int playTime = 0;
  int waveCacheIndex = -1;
  std::string waveCacheData;
  RESPONSE(SCWaitForReady);
};

struct SCPlayerReady : SCMessage {
  RESPONSE(SCPlayerReady);
};

struct SCStartGame : SCMessage {
  std::string roomId;
  int playTime = 0;
  std::shared_ptr<RoomInfo> info;
  RESPONSE(SCStartGame);
};

// A score of either player, whom `code` names.
struct SCScore : SCMessage {
  static constexpr int INVALID_REQUEST = 2;

  std::string code;
  int score = 0;
  int scoreBonus = 0;
  int wave = 0;
  std::string datas;
  RESPONSE(SCScore);
};

struct SCPlayerDied : SCMessage {
  std::string code;
  RESPONSE(SCPlayerDied);
};

struct SCPlayerOut : SCMessage {
  static constexpr int NOT_LOGGED_IN = 2;
  static constexpr int NOT_IN_ROOM = 3;
  static constexpr int OUT_WAIT_FOR_READY_SUCCESS = 4;
  static constexpr int OUT_START_SUCCESS = 5;
  static constexpr int INVALID_GAME_STATE = 6;

  std::shared_ptr<Pvp::Player> player;
  RESPONSE(SCPlayerOut);
};

struct SCPlayerExit : SCMessage {
  std::string code;
  RESPONSE(SCPlayerExit);
};

struct SCPlayerWin : SCMessage {
  RESPONSE(SCPlayerWin);
};

struct SCEndGame : SCMessage {
  std::string roomId;
  std::vector<std::shared_ptr<PlayerResult>> infos;
  int type = 0;
  // The seconds that the match ran, or -1 from a server that does not say.
  int playedSeconds = -1;
  RESPONSE(SCEndGame);
};

struct SCReplay : SCMessage {
  std::string code;
  RESPONSE(SCReplay);
};

struct SCRoomDestroy : SCMessage {
  std::string roomId;
  RESPONSE(SCRoomDestroy);
};

// Both ends of a friend's invitation: the inviter hears INVITING or a failure, the friend INVITED.
struct SCPvPInvite : SCMessage {
  static constexpr int INVITING = 2;
  static constexpr int INVITED = 3;
  static constexpr int OFFLINE = 5;
  static constexpr int BUSY = 6;
  static constexpr int PVP_MAINTAIN = 7;
  static constexpr int DUPLICATE = 8;
  static constexpr int TIMEOUT = 9;

  int timeout = 0;
  std::shared_ptr<Pvp::Player> player;
  // The inviter of a lapse told to the invited player's other devices, once one of them has answered; a lapse
  // told to the inviter names none.
  std::string code;
  // An invitation to the player, or a lapse.
  bool IsNotice() const override;
  RESPONSE(SCPvPInvite);
};

struct SCPvPConfirm : SCMessage {
  static constexpr int OFFLINE = 3;
  static constexpr int BUSY = 4;
  static constexpr int PVP_MAINTAIN = 5;
  static constexpr int TIMEOUT = 6;
  static constexpr int DENIDED = 7;
  // The acceptance asked again after its answer was lost, once the match that it began has ended.
  static constexpr int MATCH_ENDED = 8;

  std::shared_ptr<Pvp::Player> player;
  // A friend's refusal of the player's own invitation, which names him.
  bool IsNotice() const override;
  RESPONSE(SCPvPConfirm);
};

struct SCPVPTimeRemaining : SCMessage {
  int amount = 0;
  RESPONSE(SCPVPTimeRemaining);
};

// A score relayed by the server, as the match's controller takes it.
struct MatchScore {
  std::string code;
  int score = 0;
  int scoreBonus = 0;
  int lives = 0;
};

// The 1v1 wave sets, one for each league; a proposal outside them is not played.
inline constexpr int kOneVsOneWaveSets = 8;

// The player's result of a 1v1 match that the connection dropped before the server's end: out and lost, with
// his bet.
void RecordDroppedMatch(int goldBet);

}  // namespace korvane
