// A player's public profile, as the server and the game exchange it: our own in logins and uploads, and
// other players' in matches, lists and clans. The nested records may be absent.
#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"

namespace korvane::Pvp {

// A player's membership of a clan.
struct PlayerClan {
  static constexpr int STATE_WAITING_CONFIRM = 0;
  static constexpr int STATE_ACCEPTED = 1;
  static constexpr int STATE_REJECTED = -1;
  static constexpr int STATE_LEAVED = 2;
  static constexpr int STATE_DESTROYED_JOIN_REQUEST = 3;
  static constexpr int STATE_KICKED = 4;

  int64_t id = 0;
  std::string name;
  std::string country;
  int status = STATE_WAITING_CONFIRM;
  int type = 0;  // member, vice master or master: 0, 1 or 2
  int64_t score = 0;
  int64_t scoreTournament = 0;

  static void Describe(Schema<PlayerClan>& s);
};

struct FriendshipStats {
  int numFriend = 0;
  int numRequested = 0;
  int numFollow = 0;
  int numFollower = 0;
  int numFriendFb = 0;

  static void Describe(Schema<FriendshipStats>& s);
};

struct PvP2vs2SeasonData {
  std::string chestName;
  int score = 0;
  int win = 0;
  int lose = 0;

  static void Describe(Schema<PvP2vs2SeasonData>& s);
};

// A player's place in one of the leagues.
struct PlayerLevel {
  std::string code = "BRONZE";
  std::string name;
  int medal = 0;
  int exp = 0;
  int elo = 1000;

  static void Describe(Schema<PlayerLevel>& s);
};

struct Player {
  int canReceiveNotify = 0;
  std::string code;
  std::string name;
  std::string country;
  std::string facebookId;
  std::string appCenterId;
  std::string avatar;
  int win = 0;
  int lose = 0;
  std::optional<PlayerLevel> playerLevel;
  std::optional<PlayerLevel> megaPlayerLevel;
  std::optional<PlayerLevel> pvp2vs2PlayerLevel;
  std::optional<PlayerClan> playerClan;
  std::optional<FriendshipStats> friendshipStats;
  std::optional<PvP2vs2SeasonData> pvP2vs2SeasonData;
  int medal = 0;
  int gold = 0;
  int diamond = 0;
  int energy = 0;
  int64_t endlessValue = 0;
  int64_t levelValue = 0;  // see PvpUtil::LevelValue
  int ranking = 1;
  int status = 0;
  int64_t createDate = 0;
  int64_t lastUpdate = 0;
  bool offline = false;
  std::string data;  // the whole saved game as JSON; empty if the server holds none
  bool debug = false;
  int vip = 0;  // points, not the level
  int64_t lastDisconnectedDate = 0;

  // Percentages; the texts are WinRateText's.
  float GetWinrate() const;
  std::string GetWinrateText() const;
  float GetWinrate2v2() const;
  std::string GetWinrateText2v2() const;
  int GetBonus() const { return win % 10; }
  // The country as its flag is named: two small letters.
  std::string FixedCountry() const;

  static void Describe(Schema<Player>& s);
};

// The share of matches won, in per cent, as every screen shows it: "66.67%", "66,67%" in Spanish.
float WinRate(int wins, int losses);
std::string WinRateText(int wins, int losses);

}  // namespace korvane::Pvp
