// Uploads of the saved game, the campaign's summary that other players see, and the online constants.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/prelude.h"
#include "core/source_sink.h"
#include "engine/scene/ref.h"

namespace korvane {

struct ActionFailure;

struct PvpUtil {
  static constexpr int TOTAL_LEVEL = 126;
  static constexpr int REQUIRE_LEVEL_PLAY_PVP = 6;
  static constexpr int REQUIRE_LEVEL_PLAY_2V2 = 21;
  static constexpr int REQUIRE_LEVEL_UNLOCK_PLAYERINFO = 5;
  static constexpr int CAN_PLAY_PVP_VALUE = 1;
  static constexpr int MAX_MEDAL = 149;
  static constexpr int PVP_VERSION = 15;
  static constexpr int PVP_2V2_VERSION = 2;
  static constexpr int MIN_VALUE_COIN_UPDATE = 50;
  static constexpr char SERVER_URL_PVP[] = "http://127.0.0.1:7350";

  static constexpr char WHY_GOLD[] = "gold";
  static constexpr char WHY_GEM[] = "gem";
  static constexpr char WHY_CARD[] = "card";
  static constexpr char WHY_LEVEL[] = "level";
  static constexpr char WHY_OTHER[] = "other";

  // A factor for the hit points of a campaign level's boss.
  static inline std::map<int, float> dicLevelToCoeff;

  // Challenges a friend to a duel, with the waves that the player proposes: offline or unanswered it says so,
  // and the answer's handler tells what the server said.
  static void InviteToDuel(engine::Owner owner, const std::string& code);

  // Uploads the whole profile, unless a campaign level is being played or the server's data is being applied.
  static void SendUpdatePlayer(std::string_view why = "", std::string_view where = "");
  // The same for a change of the saved game that only the whole profile carries (a level's star): where the
  // upload cannot go now, the change still counts (CountUnreported). Most uploads follow no change of their
  // own, and their count would outweigh another device's.
  static void UploadChange(std::string_view why, std::string_view where = "");
  // A change of the saved game that no record carries now (offline, in a level, a beginner's, gold within its
  // block) makes the game newer than the server's copy all the same, so that the next login uploads it.
  // The server's own data, as it is applied, counts nothing, and nor does a game that has no account yet.
  static void CountUnreported();

  // The clan counts ten golden chests once the server has heard their price, which a beginner's game does
  // not report on its own; so it pays them here, its save uploaded before and its gold reported after.
  // The gold held before the price is reported first; offline the reports wait for the next login.
  static void PayTenGoldenChests(int price);

  // Reports gold only when the total moves into another block of MIN_VALUE_COIN_UPDATE.
  static void OnSetTotalCoin(int currentGold, int newGold, Why_SourceSink why, Where_SourceSink where);
  static void SendUpdateResourceCoin(int currentGold, int newGold, Why_SourceSink why,
                                     Where_SourceSink where);

  // Six groups of three digits: the next level and the stars of Normal, of Hard and of Hell.
  static int64_t LevelValue();
  static std::array<int, 6> LevelValueDecode(int64_t levelValue);
  // As another player's progress is shown: "level, level, level" and "stars, stars, stars", Normal first. A
  // value that is not six groups of three digits shows none.
  struct ShownProgress {
    std::string levels;
    std::string stars;
    // The same, one for each difficulty: Normal, Hard, Hell.
    std::array<int, 3> levelOf{};
    std::array<int, 3> starsOf{};
  };
  static ShownProgress Progress(int64_t levelValue);
  // The stars that one difficulty holds, its extra levels included.
  static int MaxStar();

  // Eight small letters and digits.
  static std::string getRandomString();
};

}  // namespace korvane
