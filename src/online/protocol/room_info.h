// A 1v1 room, and how each of its two players is doing.
#pragma once

#include "online/state/player.h"

namespace korvane {

// A reward of the tournament, by its mail item key.
struct MegaTournamentItem {
  int key = 0;
  std::string item;
  int value = 0;

  static void Describe(Schema<MegaTournamentItem>& s);
};

// A step of the reward table, reached at `win` wins; also a claimed step of the player's.
struct MegaTournamentReward {
  int win = 0;
  std::optional<MegaTournamentItem> free;
  std::optional<MegaTournamentItem> bonus;
  bool rewarded = false;
  bool bonusRewarded = false;

  static void Describe(Schema<MegaTournamentReward>& s);
};

// A player's state in the running tournament.
struct MegaTournamentInfo {
  int64_t id = 0;
  std::string code;
  int ticket = 0;
  int maxTicket = 0;
  int win = 0;
  int lose = 0;
  bool unlocked = false;
  int unlockBonusGem = 0;
  int nextRewardIn = 0;
  int64_t gainDuration = 0;
  int64_t refillRemain = 0;
  int64_t startTimeRemain = 0;  // seconds, like the next
  int64_t endTimeRemain = 0;
  std::vector<MegaTournamentReward> rewards;  // the claimed steps

  static void Describe(Schema<MegaTournamentInfo>& s);

  // Whether an answer that names the tournament `named` is of this standing's; an older server names none
  // (0).
  bool IsOf(int64_t named) const { return named == 0 || named == id; }
};

// The first five constants are states, the last three results.
struct PlayerResult {
  static constexpr int DIED = 1;
  static constexpr int OUT = 2;
  static constexpr int READY = 3;
  static constexpr int UNREADY = 4;
  static constexpr int EXIT = 5;
  static constexpr int WIN = 1;
  static constexpr int LOSE = -1;
  static constexpr int DRAWN = 0;

  int state = 0;
  int exp = 0;
  int score = 0;
  int scoreBonus = 0;
  int wave = 0;
  int result = 0;
  int goldBet = 0;
  std::optional<Pvp::PlayerLevel> playerLevel;
  std::optional<MegaTournamentInfo> tournamentInfo;
  std::string datas;
  std::string code;
  std::string name;
  bool connected = true;
  int spaceship = 0;
  std::string facebookId;
  std::string appCenterId;
  std::string country;
  int vipPoint = 0;
  int selectedShip = 0;
  std::vector<int> listRankPlane;

  static void Describe(Schema<PlayerResult>& s);
};

struct RoomInfo {
  static constexpr int WAIT_FOR_READY = 0;
  static constexpr int START = 1;
  static constexpr int END = 2;

  std::string roomId;
  int state = WAIT_FOR_READY;
  std::vector<std::shared_ptr<PlayerResult>> playerResults;
  int map = 0;
  int64_t timeRemaining = 0;

  static void Describe(Schema<RoomInfo>& s);
};

}  // namespace korvane
