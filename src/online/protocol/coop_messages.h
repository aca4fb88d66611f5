// A 2v2 match: the search that fills a room of two teams, a friend invited as teammate, the notice of an
// open room, the room itself as it changes, the deaths and departures of its players, the rematch of two
// teammates, and the season's rewards. The moves and hits of a running match go over the co-op link.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/protocol/message.h"
#include "online/protocol/notice_messages.h"
#include "online/state/player.h"

namespace korvane {

// One member of a room.
struct CoopPvPPlayerData {
  static constexpr int STATE_WAITING = 1;
  static constexpr int STATE_LOADING = 2;
  static constexpr int STATE_READY = 3;
  static constexpr int STATE_OUT = 4;
  static constexpr int STATE_END = 5;

  int state = 0;
  int score = 0;
  int scoreBonus = 0;
  int seasonScoreRewards = 0;
  int goldBet = 0;
  int spaceship = 0;
  int waveCacheIndex = 1;
  std::string waveCacheData;
  std::shared_ptr<Pvp::Player> player;

  static void Describe(Schema<CoopPvPPlayerData>& s);
};

// A team; a member's place in `members` is his place in the team.
struct CoopPvPTeamData {
  static constexpr int WIN = 1;
  static constexpr int LOSE = -1;
  static constexpr int DRAWN = 0;

  // Why the match ended so for this team: the scores at the clock, or the team shot down or gone.
  static constexpr int REASON_SCORE = 0;
  static constexpr int REASON_SHOT_DOWN = 1;
  static constexpr int REASON_LEFT = 2;

  int index = 0;
  std::vector<std::shared_ptr<CoopPvPPlayerData>> members;
  int score = 0;
  int result = DRAWN;
  int reason = REASON_SCORE;

  static void Describe(Schema<CoopPvPTeamData>& s);
};

struct CoopPvPRoomData {
  static constexpr int MAX_MEMBER = 4;
  static constexpr int WAIT_FOR_MATCHING = 0;
  static constexpr int WAIT_FOR_READY = 1;
  static constexpr int START = 2;
  static constexpr int END = 3;
  static constexpr int DESTROY = 4;

  std::string id;
  int state = WAIT_FOR_MATCHING;
  int playTime = 0;  // seconds, like the next
  int64_t remainTime = 0;
  std::vector<std::shared_ptr<CoopPvPPlayerData>> players;
  std::vector<std::shared_ptr<CoopPvPTeamData>> teams;  // the first team first
  int waveCacheIndex = -1;
  std::string waveCacheData;

  static void Describe(Schema<CoopPvPRoomData>& s);
};

// Each of these that may start a match first greets the co-op link and uploads the profile, in this order,
// so that the server has both before the request itself.
void PrepareCoopMatch();

// Whether the room held has started. A game reports its ship ready from the match scene, so a start heard
// before that scene listens is one that the room's wait for the ships made without this game.
bool CoopRoomStarted();
// The game leaves its room as a leaver, and forgets it: the server tells a leaver no more of it, so that a
// room kept would be taken later for one that this game is still in.
void LeaveCoopRoom();
// As the server takes out a player whose connection goes.
void ForgetCoopRoom();

struct SCCoopPvPMatching;
struct CSCoopPvPMatching {
  using Answer = SCCoopPvPMatching;
  int goldBet = 0;
  int spaceship = 1;
  int waveCacheIndex = -1;
  std::string waveCacheData;
  REQUEST(CSCoopPvPMatching);
  // With the player's own proposal for a 2v2 match.
  static CSCoopPvPMatching Make(int goldBet, int spaceship);
};

struct SCCoopPvPMatching : SCMessage {
  static constexpr int STATUS_DUPLICATE_REQUEST = 2;
  RESPONSE(SCCoopPvPMatching);
};

struct CSCoopPvPStopMatching {
  REQUEST(CSCoopPvPStopMatching);
};

struct SCCoopPvPStopMatching : SCMessage {
  RESPONSE(SCCoopPvPStopMatching);
};

struct SCCoopPvPRoomInfo : SCMessage {
  std::optional<CoopPvPRoomData> data;
  RESPONSE(SCCoopPvPRoomInfo);
  // A successful notice with its room.
  bool HasRoom() const { return status == SUCCESS && data.has_value(); }
};

struct SCCoopPvPInvite;
struct CSCoopPvPInvite {
  using Answer = SCCoopPvPInvite;
  std::string code;
  int spaceship = 1;
  int waveCacheIndex = -1;
  std::string waveCacheData;
  int goldBet = 0;
  REQUEST(CSCoopPvPInvite);
  static CSCoopPvPInvite Make(std::string code, int spaceship, int goldBet);
};

struct SCCoopPvPInvite : SCMessage {
  static constexpr int INVITING = 2;
  static constexpr int INVITED = 3;
  static constexpr int OFFLINE = 5;
  static constexpr int BUSY = 6;
  static constexpr int PVP_MAINTAIN = 7;
  static constexpr int DUPLICATE = 8;
  static constexpr int TIMEOUT = 9;

  int timeout = 0;
  std::shared_ptr<Pvp::Player> player;
  int goldBet = 0;
  std::string code;  // A lapse's inviter; an older server names none.
  // An invitation to the player, or a lapse.
  bool IsNotice() const override;
  RESPONSE(SCCoopPvPInvite);
};

// The answer to a friend's invitation; `code` is the inviter's.
struct SCCoopPvPConfirm;
struct SCCoopPvPNotifyConfirm;
struct SCCoopPvPRematch;

struct CSCoopPvPConfirm {
  using Answer = SCCoopPvPConfirm;
  static constexpr int ACCEPT = 0;
  static constexpr int DENIED = 1;

  std::string code;
  int confirm = ACCEPT;
  int goldBet = 0;
  int spaceship = 1;
  int waveCacheIndex = -1;
  std::string waveCacheData;
  REQUEST(CSCoopPvPConfirm);
  static CSCoopPvPConfirm Make(int confirm, std::string code, int goldBet);
};

struct SCCoopPvPConfirm : SCMessage {
  static constexpr int OFFLINE = 3;
  static constexpr int BUSY = 4;
  static constexpr int PVP_MAINTAIN = 5;
  static constexpr int TIMEOUT = 6;
  static constexpr int DENIDED = 7;
  // The acceptance asked again after its answer was lost, once the room that it began has ended.
  static constexpr int MATCH_ENDED = 8;

  std::shared_ptr<Pvp::Player> player;
  // The inviter, where the server tells him of his friend's answer; the answer to the player's names none.
  std::string code;
  // A friend's answer to the player's own invitation.
  bool IsNotice() const override;
  RESPONSE(SCCoopPvPConfirm);
};

// A room that the player may join.
struct SCCoopPvPNotify : SCMessage {
  static constexpr int FLAG_ON = 0;
  static constexpr int FLAG_OFF = 1;

  std::string roomId;
  int flag = FLAG_ON;
  int gold = 0;
  std::vector<std::shared_ptr<CoopPvPPlayerData>> players;
  RESPONSE(SCCoopPvPNotify);
};

struct CSCoopPvPNotifyConfirm {
  using Answer = SCCoopPvPNotifyConfirm;
  static constexpr int ACCEPT = 0;
  static constexpr int DENIED = 1;

  std::string roomId;
  int confirm = ACCEPT;
  int gold = 0;
  int spaceship = 1;
  int waveCacheIndex = -1;
  std::string waveCacheData;
  REQUEST(CSCoopPvPNotifyConfirm);
  static CSCoopPvPNotifyConfirm Make(int confirm, std::string roomId, int gold, int spaceship, int type);
};

struct SCCoopPvPNotifyConfirm : SCMessage {
  static constexpr int ROOM_NOT_EXIST = 2;
  static constexpr int DENIED_SUCCESS = 3;
  // The acceptance asked again after its answer was lost, once the room went on or ended without the player.
  static constexpr int MATCH_ENDED = 4;

  int confirm = 0;
  RESPONSE(SCCoopPvPNotifyConfirm);
};

struct SCCoopPvPPlayerReady : SCMessage {
  RESPONSE(SCCoopPvPPlayerReady);
};

struct SCCoopPvPPlayerOut : SCMessage {
  static constexpr int NOT_LOGGED_IN = 2;
  static constexpr int NOT_IN_ROOM = 3;
  static constexpr int OUT_WAIT_FOR_READY_SUCCESS = 4;
  static constexpr int OUT_START_SUCCESS = 5;
  static constexpr int INVALID_GAME_STATE = 6;

  std::shared_ptr<Pvp::Player> player;
  RESPONSE(SCCoopPvPPlayerOut);
};

struct CSCoopPvPPlayerDied {
  REQUEST(CSCoopPvPPlayerDied);
};

struct SCCoopPvPPlayerDied : SCMessage {
  std::string code;
  RESPONSE(SCCoopPvPPlayerDied);
};

struct CSCoopPvPRematch {
  using Answer = SCCoopPvPRematch;
  static constexpr int TYPE_NOT_REMATCH = 0;
  static constexpr int TYPE_REMATCH = 1;

  int type = TYPE_NOT_REMATCH;
  REQUEST(CSCoopPvPRematch);
};

// One teammate's answer, the player's own or the other's.
struct SCCoopPvPRematch : SCMessage {
  static constexpr int TYPE_NOT_REMATCH = 0;
  static constexpr int TYPE_REMATCH = 1;

  std::string code;
  int type = TYPE_NOT_REMATCH;
  // The teammate's wish.
  bool IsNotice() const override;
  RESPONSE(SCCoopPvPRematch);
};

struct SCCoopPvPSeasonRewardedInfo : SCMessage {
  std::vector<PromotionItem> items;
  RESPONSE(SCCoopPvPSeasonRewardedInfo);
};

// No screen sends it: enemy deaths travel over the co-op link.
struct CSCoopPvPEnemyDie {
  int id = 0;
  int score = 0;
  int hp = 0;
  REQUEST(CSCoopPvPEnemyDie);
};

struct SCCoopPvPEnemyDie : SCMessage {
  int id = 0;
  RESPONSE(SCCoopPvPEnemyDie);
};

// The wave set that a room's proposal names, or -1 when the game flies its own: an index outside the
// eight 2v2 sets comes from another player and is not one.
inline constexpr int kTwoVsTwoWaveSets = 8;
int ChosenCoopWaveSet(const CoopPvPRoomData& room);
// Hands the room's waves, or the player's own, to the match scene.
void TakeCoopWaves(const CoopPvPRoomData& room);

}  // namespace korvane
