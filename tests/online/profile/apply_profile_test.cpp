#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "core/save/cache_game.h"
#include "core/save/claim_mark.h"
#include "core/save/player_data_util.h"
#include "core/save/server_clock.h"
#include "core/save/settled_purchases.h"
#include "core/save/social_flags.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/tables/event_sheets.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/storage/storage.h"
#include "engine/time/calendar.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/session/login.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "support/temporary_folder.h"
#include "tests/support/save_test.h"

namespace korvane {
namespace {

constexpr auto kCampaign = GameContext::LevelCampaignMode::Normal;

Value LocalProfile() {
  return ParseJson(PlayerDataUtil::GetPlayerProfileData().ToString()).value();
}

Pvp::Player PlayerWith(std::string data) {
  Pvp::Player player;
  player.code = "100001";
  player.gold = 77;
  player.data = std::move(data);
  return player;
}

// A new game's profile with some members replaced.
std::string ProfileWith(std::string_view members) {
  Value profile = LocalProfile();
  const Value replacements = ParseJson(members).value();
  for (const auto& [key, value] : replacements.Members()) {
    profile.Set(key, value);
  }
  return WriteJson(profile);
}

bool IsFlag(std::string_view field) {
  const std::string_view prefixes[] = {
      "already",           "isClaimW",   "has",        "cardPurchase", "claim_",     "rankRewards",
      "rotateEventClaims", "starsChest", "listSocial", "listAirCraft", "listWingman"};
  return field != "listWingmanCard" &&
         std::ranges::any_of(prefixes, [&](auto prefix) { return field.starts_with(prefix); });
}

// Gives each number and text a value of its own, so that two fields that share a key, or are swapped, show.
void MakeDistinct(const std::string& field, Value& value, int& serial) {
  ++serial;
  if (value.IsList()) {
    for (Value& entry : value.Items()) {
      MakeDistinct(field, entry, serial);
    }
  } else if (value.IsInt()) {
    const bool isTime = value.AsInt() > INT32_MAX;
    value = IsFlag(field) ? 1 : serial * int64_t{isTime ? 1000 : 1};
  } else if (value.IsText()) {
    const DateTime date = DateTime().AddDays(serial);
    if (field == "dateShareSocial")
      value = date.Format("dd/MM/yyyy");
    else if (DateTime::Parse(value.AsText()))
      value = date.Format();
    else
      value = fmt::format("1_1_1_{}_1", serial);
  }
}

// The debug and error lines of taking the player's copy of the game, which must be taken.
std::vector<std::string> LinesOfTaking(const Pvp::Player& player) {
  std::vector<std::string> lines;
  Log::SetObserver([&lines](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug || level == Log::Level::Error) lines.emplace_back(line);
  });
  const bool taken = CachePvp::SetPlayerData(player, "token", false);
  Log::SetObserver(nullptr);
  EXPECT_TRUE(taken);
  return lines;
}

using ApplyProfileTest = support::SaveTest;

TEST_F(ApplyProfileTest, ANewGamesProfile) {
  const Value profile = LocalProfile();
  ASSERT_EQ(profile.Members().size(), 155u);
  EXPECT_EQ(profile.Members().front().key, "cheatPlayerLife");
  EXPECT_EQ(profile.Members().back(), (Value::Member{"facebookIdVip", {}}));
  EXPECT_EQ(WriteJson(profile["currentLevel3Mode"]), "[1,1,1]");
  EXPECT_EQ(WriteJson(profile["listWingman"]), "[1,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(profile["starsNormal"].Items().size(), 3u);
  EXPECT_EQ(profile["listDailyQuest"].Items().size(), 66u);
  EXPECT_EQ(profile["listEnginesType6"], Value(Value::List(100, "")));
  EXPECT_EQ(profile["purchasesSettled"], Value(Value::List{}));
  EXPECT_EQ(profile["lettersClaimed"], Value(Value::List{}));
  EXPECT_EQ(profile["matchesSettled"], Value(Value::List{}));
  EXPECT_EQ(profile["ordersGranted"], Value(Value::List{}));
  EXPECT_EQ(profile["claimsMarked"], Value(Value::List{}));
  EXPECT_EQ(profile["cardsTaken"], Value(Value::List{}));
}

TEST_F(ApplyProfileTest, EveryFieldIsRestoredAndSurvivesARestart) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  Watch();
  CachePvp::SetCountFriendsSorn(1);
  CacheGame::SetMaxLevel("Normal", 12);
  Value sent = LocalProfile();
  int serial = 0;
  for (auto& [field, value] : sent.Members()) {
    // The zone is this device's, in which the copy's waits read as they are.
    const bool staysLocal =
        field == "selectedShip" || field == "selectedWing" || field == "waitsUtcOffsetMinutes";
    if (!staysLocal && field != "currentLevel3Mode") MakeDistinct(field, value, serial);
  }
  ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(WriteJson(sent)), "token", false));
  EXPECT_THAT(requests, testing::IsEmpty());
  EXPECT_FALSE(Online::Picks().isForceUpdate);
  const KeyValueStore::Entries stored = Storage::Values().All();

  Restart({.dataFolder = folder.Path()});
  EXPECT_EQ(Storage::Values().All(), stored);
  const Value restored = LocalProfile();
  for (const auto& [field, value] : sent.Members()) {
    EXPECT_EQ(WriteJson(restored[field]), WriteJson(value)) << field;
  }
  EXPECT_EQ(CacheGame::GetTotalCoin(), 77);
  EXPECT_EQ(CachePvp::Token(), "token");
  EXPECT_EQ(CacheGame::GetNumStarLevel(12, 2, "Normal", kCampaign),
            sent["starsNormal"].Items().at(34).AsInt());
  EXPECT_EQ(CacheGame::GetPassedLevelExtra(10, "Hell"), sent["passedLevelExtraHell"].Items().at(2).AsInt());
  Restart();
}

// An older game's copy holds the day of the month of last opening alone, which is then read as before.
TEST_F(ApplyProfileTest, ACopyWithoutTheDateOfLastOpeningIsReadByItsDayOfTheMonth) {
  ServerClock::Set("10/04/2026 08:00:00");
  CacheGame::SetLastDayOpenGame(10);
  CacheGame::SetLastDateOpenGame(20260310);
  Value copy = LocalProfile();
  EXPECT_EQ(WriteJson(copy["lastDayOpenGame"]), "10");
  EXPECT_EQ(WriteJson(copy["lastDateOpenGame"]), "20260310");
  std::erase_if(copy.Members(), [](const Value::Member& member) { return member.key == "lastDateOpenGame"; });
  ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(WriteJson(copy)), "token", false));
  EXPECT_EQ(CacheGame::GetLastDateOpenGame(), 0);
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
}

// A copy's waits of the device's clock end at the same instant where it is taken in another zone, or after
// summer time's change, though they are written as its writer's time, which older games read and check: the
// copy names that zone. A copy without it, of an older game, reads its waits as the device's time, as it did.
TEST_F(ApplyProfileTest, ACopysWaitsEndAtTheSameInstantInAnotherZone) {
  using Wait = std::pair<std::function<DateTime()>, std::function<void(DateTime)>>;
  const std::vector<Wait> waits = {
      {[] { return VellCacheGame::GetNextTimeQuest(1); },
       [](DateTime end) { VellCacheGame::SetNextTimeQuest(1, end); }},
      {VellCacheGame::GetNextTimeReplace, VellCacheGame::SetNextTimeReplace},
      {[] { return VellCacheGame::GetNextTimeAircraft(2); },
       [](DateTime end) { VellCacheGame::SetNextTimeAircraft(2, end); }},
  };
  const TimeSpan left = TimeSpan::FromHours(3);
  Calendar::SetUtcOffset(TimeSpan::FromHours(2));
  for (const auto& [get, set] : waits)
    set(Calendar::Now() + left);
  const Value copy = LocalProfile();
  Value older = copy;
  std::erase_if(older.Members(),
                [](const Value::Member& member) { return member.key == "waitsUtcOffsetMinutes"; });
  // A zone that none is, as the least integer, whose size cannot be taken, reads as an older game's copy.
  Value nowhere = copy;
  nowhere.Set("waitsUtcOffsetMinutes", Value(int64_t{std::numeric_limits<int32_t>::min()}));
  // Taken where the clock stands 9 hours and a half behind, at the same instant.
  const TimeSpan moved = TimeSpan::FromHours(-9.5);
  Calendar::Set(Calendar::Now() + moved);
  Calendar::SetUtcOffset(Calendar::UtcOffset() + moved);
  for (const auto& [what, taken, shown] :
       {std::tuple{"this game's copy", copy, left}, std::tuple{"an older game's copy", older, left - moved},
        std::tuple{"a copy of no zone", nowhere, left - moved}}) {
    ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(WriteJson(taken)), "token", false)) << what;
    for (const auto& [get, set] : waits)
      EXPECT_EQ((get() - Calendar::Now()).TotalSeconds(), shown.TotalSeconds())
          << what << " " << &get - &waits[0].first;
  }
}

TEST_F(ApplyProfileTest, ABadProfileChangesNothing) {
  std::vector<std::string> texts = {"", "[]", "{}", "{\"spinTickets\":"};
  for (const char* members :
       {R"({"listAchievements": null})", R"({"listRankPlane": [1]})", R"({"currentLevel3Mode": [4, 4]})",
        R"({"maxLevelEndless": [1, 2]})", R"({"statusClaimDailyLogin": null})",
        R"({"dateShareSocial": "31/02/2020"})", R"({"nextTimeAircraftEndless": ["soon"]})",
        R"({"listWing": {"a": 1}})", R"({"spinTickets": 99999999999})"}) {
    texts.push_back(ProfileWith(members));
  }
  const KeyValueStore::Entries before = Storage::Values().All();
  for (const std::string& text : texts) {
    EXPECT_FALSE(CachePvp::SetPlayerData(PlayerWith(text), "token", true)) << &text - texts.data();
    EXPECT_EQ(Storage::Values().All(), before);
    EXPECT_FALSE(Online::Picks().isForceUpdate);
  }
}

// The engine packs' offer is the device's too, which no profile holds: its window and the packs bought in it
// stay, where a window opened afresh sold them again.
TEST_F(ApplyProfileTest, AWipeKeepsWhatBelongsToTheDevice) {
  const std::string profile = ProfileWith(R"({"listDailyQuest": null, "listAchievements": null})");
  CachePvp::SetDeviceId("device");
  CachePvp::SetToken("old");
  CachePvp::SetSequence(5);
  save::SocialFlags::FBSetUserID("friend");
  CacheGame::SetSpeedPlayer(2);
  const DateTime end(2030, 3, 10, 10, 0, 0);
  const DateTime start(2030, 3, 12, 22, 0, 0);
  ServerClock::Set(end.AddHours(-5).Format());
  SornCacheGame::SetEngine3PackExpiredDate(end);
  SornCacheGame::SetEngine3PackStartDate(start);
  SornCacheGame::SetAlreadyBuyEngine3Pack1(1);
  SornCacheGame::SetAlreadyBuyEngine3Pack3(1);
  ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(profile), "", true));
  EXPECT_EQ(CachePvp::deviceId(), "device");
  EXPECT_EQ(CachePvp::sequence(), 5);
  EXPECT_EQ(save::SocialFlags::FBGetUserID(), "friend");
  EXPECT_EQ(CachePvp::Token(), "");
  EXPECT_EQ(CacheGame::GetSpeedPlayer(), 0);
  EXPECT_EQ(CacheGame::GetTutorialGame(), 1);
  EXPECT_EQ(SornCacheGame::GetEngine3PackExpiredDate(), end);
  EXPECT_EQ(SornCacheGame::GetEngine3PackStartDate(), start);
  EXPECT_EQ(std::vector({SornCacheGame::IsAlreadyBuyEngine3Pack1(), SornCacheGame::IsAlreadyBuyEngine3Pack2(),
                         SornCacheGame::IsAlreadyBuyEngine3Pack3()}),
            std::vector({true, false, true}));
}

// The debug log tells whose copy was taken, and where the saved game's own part begins.
TEST_F(ApplyProfileTest, TheDebugLogTellsTheAccountOfTheCopyTaken) {
  Pvp::Player player = PlayerWith(ProfileWith("{}"));
  player.name = "Ana";
  player.country = "es";
  player.facebookId = "fb7";
  player.appCenterId = "gc9";
  const std::vector<std::string> told = {
      "=================SetPlayerData===============",
      "Code : 100001",
      "Name : Ana",
      "Country : es",
      "FacebookId : fb7",
      "GamecenterId : gc9",
      "=================profile===============",
  };
  std::vector<std::string> lines = LinesOfTaking(player);
  std::erase_if(lines, [&told](const std::string& line) { return std::ranges::count(told, line) == 0; });
  EXPECT_EQ(lines, told);
}

// Restoring tells the log the packs, the version, the social flags, the premium pack's end, the highest
// level, the stars, the Normal chests claimed, the exchanges, the wingmen and the wings of the copy.
TEST_F(ApplyProfileTest, TheDebugLogTellsWhatTheCopyHolds) {
  const std::string profile = ProfileWith(R"({"vipPack": 1, "starterPack": 0, "versionSornTalq": 3,
      "listSocial": [1, 0, 0, 0, 0, 0, 0, 1, 12], "dateShareSocial": "05/01/2027",
      "premiumPackExpiredTime": 86400000, "currentLevel3Mode": [1, 9, 1], "starsNormal": [1, 0, 1],
      "starsChestNormal": [0, 0, 0, 0, 1], "exchange_times_2_2020": [2]})");
  const size_t exchanges = EventAccumulatedExchangeSheet::GetDictionary().size();
  const std::vector<std::string> told = {
      "profile.vipPack : 1",
      "profile.starterPack : 0",
      "profile.versionSornTalq : 3",
      "profile.listSocial[0] : 1",
      "profile.listSocial[6] : 0",
      "profile.listSocial[7] : 1",
      "profile.dateShareSocial : 05/01/2027",
      "m_dateTime : " + DateTime::FromEpochMilliseconds(86400000).Format(),
      "Mathf.Max(CacheGame.GetMaxLevel(GameContext.DIFFICULT_NOMAL), "
      "CacheGame.GetMaxLevel(GameContext.DIFFICULT_HARD), "
      "CacheGame.GetMaxLevel(GameContext.DIFFICULT_HELL)) : 9",
      "SetNumStarLevelVellQO : 0",
      "i: 4, world: 2, index: 2",
      fmt::format("exchange_times_10_2019 first: {} * 1", exchanges),
      "exchange_times_10_2019 second: 0 * 2",
      "wingmans.GetValue(1) : GatlingGun",
      "profile.listWingman[0] : 1",
      "wingmans.GetValue(9) : Salvation",
      "profile.listWingman[8] : 0",
      "=================Wing===============",
      "wings.Length : 6",
  };
  const std::vector<std::string> lines = LinesOfTaking(PlayerWith(profile));
  EXPECT_THAT(lines, testing::IsSupersetOf(told));
  EXPECT_THAT(lines, testing::Not(testing::Contains(testing::StartsWith("profile.listSocial[8]"))));
  EXPECT_EQ(std::ranges::count(lines, "SetNumStarLevelVellQO : 1"), 2);
}

// The server sends its configuration once a connection, before the login that may take its copy of the game.
TEST_F(ApplyProfileTest, AWipeKeepsWhatTheServerToldThisConnection) {
  SCClientConfig client;
  client.gemToCreateTeam = 250;
  CachePvp::SetSCClientConfig(client);
  SCVersionConfig versions;
  versions.canPVP = false;
  CachePvp::SetSCVersionConfig(versions);
  CachePvp::SetListGoldBet({150, 600, 1200});
  CachePvp::SetListGoldBet2vs2({200, 1000, 2000});
  CachePvp::SetAssetBundleUrl("http://tables.example/config.txt");
  CachePvp::SetListOrdersGem({3, 1, 2});
  ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(ProfileWith("{}")), "", true));
  EXPECT_EQ(CachePvp::sCClientConfig().gemToCreateTeam, 250);
  EXPECT_FALSE(CachePvp::sCVersionConfig().canPVP);
  EXPECT_EQ(CachePvp::listGoldBet(), (std::vector<int>{150, 600, 1200}));
  EXPECT_EQ(CachePvp::listGoldBet2vs2(), (std::vector<int>{200, 1000, 2000}));
  EXPECT_EQ(CachePvp::assetBundleUrl(), "http://tables.example/config.txt");
  EXPECT_EQ(CachePvp::listOrdersGem(), (std::vector<int>{3, 1, 2}));
}

TEST_F(ApplyProfileTest, StarsAreTakenOnlyFromAListThatFitsTheLevel) {
  CacheGame::SetNumStarLevelVellQO(50, 1, 1, "Normal", kCampaign);
  CacheGame::SetNumStarLevelVellQO(50, 1, 1, "Hard", kCampaign);
  const std::string profile = ProfileWith(R"({"currentLevel3Mode": [1, 2000000000, -4]})");
  ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(profile), "", false));
  EXPECT_EQ(CacheGame::GetNumStarLevel(50, 1, "Normal", kCampaign), 0);
  EXPECT_EQ(CacheGame::GetNumStarLevel(50, 1, "Hard", kCampaign), 1);

  const PlayerProfileData next = PlayerDataUtil::GetPlayerProfileData();
  EXPECT_EQ(next.starsHard.size(), 3u * 127);
  EXPECT_EQ(next.starsHell.size(), 3u);
}

// A profile names the purchases whose charge and grant it holds, the newest so many; one from before they
// were named leaves the stored ones as they are.
TEST_F(ApplyProfileTest, SettledPurchasesAreTakenFromAProfileThatNamesThem) {
  Value::List many;
  std::vector<std::string> newest;
  for (int id = 1; id <= SettledPurchases::kKept + 6; ++id) {
    many.emplace_back(fmt::format("id{}", id));
    if (id > 6) newest.push_back(fmt::format("id{}", id));
  }
  const struct {
    std::string members;
    std::vector<std::string> settled;
  } cases[] = {
      {R"({"purchasesSettled": null})", {"kept"}},
      {R"({"purchasesSettled": []})", {}},
      {R"({"purchasesSettled": ["a", "b"]})", {"a", "b"}},
      {WriteJson(Value::Map{{"purchasesSettled", many}}), newest},
  };
  for (const auto& [members, settled] : cases) {
    SettledPurchases::Replace({"kept"});
    ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(ProfileWith(members)), "", false)) << members;
    EXPECT_EQ(SettledPurchases::Ids(), settled) << members;
  }
}

// A claim marked here and paid later follows the copy taken between: one that names the mark, as the server's
// copy after an upload that carried it, holds it, and is paid without a second mark; one that does not, as
// another device's or an older game's, is marked again where it still offers the claim.
TEST_F(ApplyProfileTest, AClaimsMarkFollowsTheCopyTakenBeforeItsPay) {
  const struct {
    bool namesMark;
    std::string members;
    int marksAgain;
  } cases[] = {
      {true, "", 0},
      {false, R"({"claimsMarked": []})", 1},
      {false, R"({"claimsMarked": null})", 1},
  };
  for (const auto& [namesMark, members, marksAgain] : cases) {
    int marks = 0;
    ClaimMark mark([&marks] { return ++marks > 0; });
    const std::string copy = namesMark ? WriteJson(LocalProfile()) : ProfileWith(members);
    ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(copy), "", false)) << members;
    EXPECT_TRUE(mark.Holds()) << members;
    EXPECT_EQ(marks, marksAgain) << members;
    // The copy marked holds it from then on.
    ASSERT_TRUE(CachePvp::SetPlayerData(PlayerWith(WriteJson(LocalProfile())), "", false)) << members;
    EXPECT_TRUE(mark.Holds()) << members;
    EXPECT_EQ(marks, marksAgain) << members;
  }
}

// A newer copy of the account's own that lacks the levels that this game won takes them, with the gifts that
// their first wins paid here (level 10's 600 gold and 10 gems), which a win there no longer pays; a copy that
// has them takes nothing.
TEST_F(ApplyProfileTest, ANewerCopyTakesTheLevelsWonHereWithTheirFirstWinsGifts) {
  const auto copyAt = [](int highest) {
    Value profile =
        ParseJson(ProfileWith(fmt::format(R"({{"currentLevel3Mode": [{}, 1, 1]}})", highest))).value();
    profile.Set("starsNormal", Value(Value::List(3 * highest, 1)));
    return PlayerWith(WriteJson(profile));
  };
  CacheGame::SetMaxLevel("Normal", 11);
  Login::ApplyServerSave(copyAt(10), "", 7);
  EXPECT_EQ(CacheGame::GetMaxLevel("Normal"), 11);
  EXPECT_EQ(CacheGame::GetNumStarLevel(10, 1, "Normal", kCampaign), 1);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 77 + 600);
  EXPECT_EQ(CacheGame::GetTotalGem(), 10);

  Login::ApplyServerSave(copyAt(11), "", 9);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 77);
}

// The first wins' gifts that a copy takes come with it unheard, the item among them with no click, and are
// told to the server as what the copy that it forced brought, not as a level's end.
TEST_F(ApplyProfileTest, TheFirstWinsGiftsThatACopyTakesAreQuietAndToldAsTheCopys) {
  Instantiate(Template::Named("app/sound_manager"));
  CacheGame::SetMaxLevel("Normal", 12);
  requests.clear();
  Login::ApplyServerSave(PlayerWith(ProfileWith(R"({"currentLevel3Mode": [11, 1, 1]})")), "", 7);
  Step();
  EXPECT_EQ(CacheGame::GetTotalItemActiveSkill(), 1);
  EXPECT_EQ(Audio::TimesStarted("click"), 0);
  EXPECT_THAT(Take("update_resources", {"why", "where"}),
              testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each("FirstRewardEndGame Force")));
}

// A copy that has no record of the levels won (an older version's, which writes it as null) counts none as
// won there: the levels that it takes from this game come with their first wins' gifts, as from a copy that
// has not won them.
TEST_F(ApplyProfileTest, ACopyWithNoRecordOfTheLevelsWonIsPaidTheGiftsOfThoseItTakes) {
  const struct {
    std::string_view absent;
    int gold;
  } cases[] = {
      {"currentLevel3Mode", 300 + 330},  // Levels 1 and 2.
      {"passedLevelExtraNormal", 1200},  // Level 10's extra version.
  };
  for (const auto& [absent, gold] : cases) {
    SCOPED_TRACE(absent);
    CacheGame::SetMaxLevel("Normal", 3);
    CacheGame::SetPassedLevelExtra(10, "Normal", 1);
    Value profile = LocalProfile();
    profile.Set(std::string(absent), Value());
    Login::ApplyServerSave(PlayerWith(WriteJson(profile)), "", 7);
    EXPECT_EQ(CacheGame::GetMaxLevel("Normal"), 3);
    EXPECT_EQ(CacheGame::GetPassedLevelExtra(10, "Normal"), 1);
    EXPECT_EQ(CacheGame::GetTotalCoin(), 77 + gold);
  }
}

// Another device's copy takes the levels, stars, progress and endless best that this game won, and keeps its
// own claims: the tier of an achievement claimed, a quest's claim, and another day's quests whole.
TEST(KeepProgressTest, TakesWhatOnlyGrowsAndNoClaim) {
  PlayerProfileData own;
  own.currentLevel3Mode = {3, 1, 1};
  own.highestWaveEndless = 40;
  own.starsNormal = {1, 1, 0, 1, 0, 0};
  own.listAchievements = {0, 2, 900, 0, 0, 40};
  own.listDailyQuest = {1, 1, 7};
  own.dateOpenDailyQuest = 5;
  PlayerProfileData copy;
  copy.currentLevel3Mode = {2, 1, 1};
  copy.starsNormal = {1, 0, 1};
  copy.listAchievements = {0, 1, 500, 0, 0, 60};
  copy.listDailyQuest = {1, 0, 3};
  copy.dateOpenDailyQuest = 4;
  copy.highestWaveEndless = 25;

  EXPECT_TRUE(PlayerDataUtil::KeepProgress(copy, own));
  EXPECT_EQ(copy.currentLevel3Mode, (std::vector{3, 1, 1}));
  EXPECT_EQ(copy.highestWaveEndless, 40);
  EXPECT_EQ(copy.starsNormal, (std::vector{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(copy.listAchievements, (std::vector{0, 1, 900, 0, 0, 60}));
  EXPECT_EQ(copy.listDailyQuest, (std::vector{1, 0, 3}));
  EXPECT_FALSE(PlayerDataUtil::KeepProgress(copy, own));

  copy.dateOpenDailyQuest = own.dateOpenDailyQuest;
  EXPECT_TRUE(PlayerDataUtil::KeepProgress(copy, own));
  EXPECT_EQ(copy.listDailyQuest, (std::vector{1, 0, 7}));
}

// The quests of the same day of another month are another day's; a copy that holds the day of the month
// alone, or beside a date that it no longer matches (an older game's), is read by its day as before.
TEST(KeepProgressTest, TakesTheQuestsOfTheSameDate) {
  const struct {
    int ownDate, copyDate;
    bool isTaken;
  } cases[] = {
      {20260305, 20260405, false}, {20260405, 20260405, true}, {20260405, 0, true},
      {0, 20260405, true},         {20260405, 20260404, true}, {20260305, 20260304, true},
  };
  for (const auto& c : cases) {
    PlayerProfileData own;
    own.listDailyQuest = {1, 1, 7};
    own.dateOpenDailyQuest = 5;
    own.fullDateOpenDailyQuest = c.ownDate;
    PlayerProfileData copy = own;
    copy.listDailyQuest = {1, 1, 3};
    copy.fullDateOpenDailyQuest = c.copyDate;
    EXPECT_EQ(PlayerDataUtil::KeepProgress(copy, own), c.isTaken) << c.ownDate << " " << c.copyDate;
    EXPECT_EQ(copy.listDailyQuest, (std::vector{1, 1, c.isTaken ? 7 : 3}));
  }
}

}  // namespace
}  // namespace korvane
