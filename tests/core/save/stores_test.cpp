#include <functional>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/tables/device_sheets.h"
#include "core/tables/level_sheets.h"
#include "engine/base/log.h"
#include "engine/content/scene_change.h"
#include "engine/storage/storage.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"
#include "game/fight/quest_progress.h"
#include "online/state/online_state.h"
#include "support/temporary_folder.h"
#include "tests/support/save_test.h"

namespace korvane {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Why = Why_SourceSink;
using Where = Where_SourceSink;
using Sorn = SornCacheGame;
using Vell = VellCacheGame;
using Hask = HaskCacheGame;
using StoresTest = support::SaveTest;

constexpr auto kGun = EngineTypeEnum::MainGunDamage;

TEST_F(StoresTest, ANewSave) {
  EXPECT_EQ(CacheGame::GetTotalCoin(), 1000);
  EXPECT_EQ(CacheGame::GetTotalGem(), 100);
  EXPECT_EQ(CacheGame::GetCurrentWorld(), 1);
  EXPECT_TRUE(CacheGame::GetSpaceShipIsUnlocked(1) && CacheGame::GetWingManIsUnlocked(1));
  EXPECT_FALSE(CacheGame::GetWingIsUnlocked(1));
  EXPECT_EQ(ToInt(CacheGame::GetSpaceShipRank(12)), AircraftSheet::Get(12).begin_rank);
}

TEST_F(StoresTest, ComposedKeysAreThoseOfExistingSaves) {
  CacheGame::SetMaxLevel("Hell", 2);
  CacheGame::SetNumStarLevel(12, 2, 1, "Hard", GameContext::LevelCampaignMode::Normal);
  CacheGame::SetSpaceShipLevel(3, 1);
  CacheGame::SetSpaceShipRank(13, Rank::A);
  CacheGame::SetWingManIsUnlocked(WingmanTypeEnum::Lazer, 1);
  CacheGame::SetWingIsUnlocked(3, 1);
  CacheGame::SetNumUseHourlyGemRewardOneDay(1);
  Sorn::SetWingmanCardsVellQO(1, 5);
  Sorn::SetRotateEventMissionProgress(RotateEventMissionType::Open_Chest, 1);
  Sorn::SetEngineForVellQO(kGun, 1, "1_1_1_1_1");
  Vell::SetNextTimeAircraft(7, DateTime());
  for (const char* key :
       {"CapDo_Lon_Nhat_Tung_DoKhoChe_Do_Kho", "SoLuongSao_1CapDo12_2HardDaNhanDuoc",
        "FuryOfAres_Aicraft_Levelnot_fake", "1maybayrank13capdonangcapnot_fake", "DaMoKhoaMayBayPhu3HayChua",
        "CHECKSUMUnlockWing_3not_fake", "SoLanSuDungVideoGemHangNgay_MoiNgay",
        "sothecuamoimaybayphuGatlingGunconwingmanphithuyennot_fake", "Open_Chestnot_fake",
        "M_EnginesInInventory_MainGunDamage_1", "N_NextTimeAircraft7"}) {
    EXPECT_TRUE(Storage::Values().HasKey(key)) << key;
  }
}

TEST_F(StoresTest, ReportsBeginAtLevelFour) {
  const auto change = [](int amount) {
    CacheGame::SetTotalGem(amount, Why::Video, Where::Home);
    CacheGame::SetTotalGem(amount, Why::Video, Where::Home);
    CacheGame::SetWingRank(2, Rank::S);
    CacheGame::SetWingLevelVellQO(2, amount);
    Sorn::SetSpaceShipGeneralCards(amount, Why::Mail, Where::Home);
    Sorn::SetEngineChosen(EngineTypeEnum::ActiveSkillDamage, 12);
    CacheGame::SetNumberAchievementAchieved("KillBoss", amount);
    CacheGame::SetNumberAchievementAchieved("UseTimeSphere", amount);
  };
  CacheGame::SetMaxLevel("Normal", 3);
  change(20);
  EXPECT_THAT(requests, Each(testing::Field(&CSMessage::event, Not(testing::StartsWith("update_")))));

  CacheGame::SetMaxLevel("Hard", 4);
  change(25);
  EXPECT_THAT(Take("update_resources", {"type", "value", "why", "where"}), ElementsAre("1 25 Video Home"));
  EXPECT_THAT(Take("update_plane", {"type", "action", "index", "value", "why"}),
              ElementsAre("3 6 2 4 ", "1 7 0 25 Mail"));
  EXPECT_THAT(Take("update_selected", {"selectedShip", "chosenEngines"}), ElementsAre("1 [0,0,12,0,0,0]"));
  EXPECT_THAT(Take("update_achievement", {"index", "value"}), ElementsAre("12 25"));

  requests.clear();
  Online::Picks().isForceUpdate = true;
  CacheGame::SetTotalEnergy(9, Why::Video, Where::Home);
  Sorn::SetWingCards(1, 9, Why::Video, Where::Home);
  EXPECT_THAT(requests, IsEmpty());
}

TEST_F(StoresTest, AFullInventoryDropsTheNewEngineOrTheLeastValuable) {
  for (int slot = 1; slot <= Sorn::kEngineSlots; ++slot) {
    Sorn::AddEngineToInventory(kGun, "1", slot == 7 || slot == 30 ? 2 : 3, EngineRarity::Common);
  }
  CacheGame::SetMaxLevel("Normal", 4);
  Sorn::AddEngineToInventory(kGun, "7", 1, EngineRarity::Epic);
  Sorn::AddEngineToInventoryOverride(kGun, "7", 1, EngineRarity::Epic);
  const BaseEngine fifth = Sorn::GetEngineFromList100(kGun, 5).value();
  Sorn::RemoveEngineFromInventory(fifth);
  Sorn::UpgradeEngineStar(fifth);
  Sorn::AddEngineToInventoryOverride(kGun, "13", 1, EngineRarity::Rare);
  EXPECT_THAT(Take("update_engine", {"index", "value"}), ElementsAre("7 7_1_4_7_1", "5 ", "5 13_1_3_5_1"));
}

// A copy from the server holds texts that another device wrote: the slot that holds one says its type and
// place.
TEST_F(StoresTest, AnEngineIsOfTheTypeAndSlotThatHoldIt) {
  Sorn::SetEngineForVellQO(kGun, 9, "1_2_1_9_1");
  for (const std::string_view text : {"7_5_3_9_4", "7_5_3_x_y", "7_5_3_0_0"}) {
    Sorn::SetEngineForVellQO(kGun, 5, text);
    const BaseEngine held = Sorn::GetEngineFromList100(kGun, 5).value();
    EXPECT_EQ(held, BaseEngine("7", 5, EngineRarity::Rare, 5, kGun)) << text;
    Sorn::RemoveEngineFromInventory(held);
    EXPECT_FALSE(Sorn::GetEngineFromList100(kGun, 5)) << text;
    EXPECT_EQ(Sorn::GetEngineText(kGun, 9), "1_2_1_9_1") << text;
  }
}

TEST_F(StoresTest, MissionsCreditOnlyUpToTheirTargets) {
  Sorn::SetEventMissionProgress(2, 190);
  Sorn::AddEventMissionCollected(2, 25);
  Sorn::AddEventMissionCollected(5, 25);
  EXPECT_EQ(Sorn::GetEventResources("Mission_12_2019"), 10);
  Sorn::AddRemoveEventResources("Mission_12_2019", -50, true);
  EXPECT_EQ(Sorn::GetEventResources("Mission_12_2019"), 0);

  // A copy from the server that holds more than the target shows it until a credit brings it down to it.
  Sorn::SetRotateEventMissionProgress(RotateEventMissionType::Campaign, 70);
  Sorn::AddRotateEventResourcesCollected(RotateEventMissionType::Campaign, 5);
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(RotateEventMissionType::Campaign), 60);
  Sorn::AddRotateEventResourcesCollected(RotateEventMissionType::Open_Chest, 25);
  Sorn::AddRotateEventResourcesCollected(RotateEventMissionType::Open_Chest, 25);
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(RotateEventMissionType::Open_Chest), 10);
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 10);
}

// A saved count may hold any number that a file or the server's copy gave it: adding to one at the most that
// its store holds keeps it there, and one below nothing has no progress and no tickets to take.
TEST_F(StoresTest, SavedCountsAtTheirBoundsAddAndTakeWithoutWrapping) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kAsStored = -1;
  using Rotate = RotateEventMissionType;
  const struct {
    std::string_view what;
    std::function<void()> set, act;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {"an achievement", [] { CacheGame::SetNumberAchievementAchieved("KillBoss", kMost); },
       [] { AddProgress(GameContext::TypeItemAchievements::KillBoss, 1); },
       [] { return CacheGame::GetNumberAchievementAchieved("KillBoss"); }, kAsStored},
      {"a daily quest", [] { CacheGame::SetNumberDailyQuestAchieved("KillBossEasy", kMost); },
       [] { AddProgress({GameContext::TypeItemDailyQuest::KillBossEasy}, 3); },
       [] { return CacheGame::GetNumberDailyQuestAchieved("KillBossEasy"); }, kAsStored},
      {"a mission below nothing", [] { Sorn::SetEventMissionProgress(2, kLeast); },
       [] { Sorn::AddEventMissionCollected(2, 25); }, [] { return Sorn::GetEventMissionProgress(2); }, 25},
      {"a mission past its target", [] { Sorn::SetEventMissionProgress(2, kMost); }, [] {},
       [] { return Sorn::GetEventMissionRemainProgress(2); }, 0},
      {"a rotating mission below nothing",
       [] { Sorn::SetRotateEventMissionProgress(Rotate::Campaign, kLeast); },
       [] { Sorn::AddRotateEventResourcesCollected(Rotate::Campaign, 5); },
       [] { return Sorn::GetRotateEventMissionProgress(Rotate::Campaign); }, 5},
      {"the level event's tickets", [] { Sorn::SetLevelEventTicketsTaken(kLeast); },
       [] { Sorn::FlyLevelEventTicket(); }, [] { return Sorn::GetLevelEventTicketsTaken(); }, 0},
      {"the spins", [] { Sorn::SetSpinTickets(kLeast); }, [] { Sorn::RemoveSpinTickets(1); },
       [] { return Sorn::GetSpinTickets(); }, 0},
  };
  for (const auto& c : cases) {
    c.set();
    const int stored = c.read();
    c.act();
    EXPECT_EQ(c.read(), c.expected == kAsStored ? stored : c.expected) << c.what;
  }
}

// The highest levels come from the saved game, a file's or the server's copy, and may hold any number: the
// world that they put the player in is one of the campaign's, which names its tables (the video gifts'
// offers, the daily quests' boxes).
TEST_F(StoresTest, TheCurrentWorldIsOneOfTheCampaignsWhateverTheHighestLevels) {
  const struct {
    int highest, world;
  } cases[] = {
      {std::numeric_limits<int>::min(), 1},  {-100, 1}, {0, 1}, {8, 2}, {126, 18},
      {std::numeric_limits<int>::max(), 18},
  };
  for (const auto& c : cases) {
    for (const std::string_view difficult : {"Normal", "Hard", "Hell"})
      CacheGame::SetMaxLevel(difficult, c.highest);
    EXPECT_EQ(CacheGame::GetCurrentWorld(), c.world) << c.highest;
  }
}

// A count of uses that a limit is measured against comes from the saved game, a file's or the server's copy,
// and is never stored below nothing, which would add uses to the limit.
TEST_F(StoresTest, CountsOfUsesAgainstALimitAreNeverStoredBelowNothing) {
  const struct {
    std::string_view name;
    std::function<void(int)> set;
    std::function<int()> get;
  } counts[] = {
      {"exchange",
       [](int uses) { SornCacheGame::SetExchangeUsedTimesOfEvent("Accumulated_2_2020", 2, uses); },
       [] { return SornCacheGame::GetExchangeUsedTimesOfEvent("Accumulated_2_2020", 2); }},
      {"video", CacheGame::SetNumUseHourlyRewardOneDay, CacheGame::GetNumUseHourlyRewardOneDay},
      {"gold video", CacheGame::SetNumUseHourlyGoldRewardOneDay, CacheGame::GetNumUseHourlyGoldRewardOneDay},
      {"gem video", CacheGame::SetNumUseHourlyGemRewardOneDay, CacheGame::GetNumUseHourlyGemRewardOneDay},
      {"card video", CacheGame::SetNumUseHourlyCardRewardOneDay, CacheGame::GetNumUseHourlyCardRewardOneDay},
      {"energy video", CacheGame::SetNumUseHourlyEnergyRewardOneDay,
       CacheGame::GetNumUseHourlyEnergyRewardOneDay},
      {"level's end video", CacheGame::SetNumUseVideoEndGameOneDay, CacheGame::GetNumUseVideoEndGameOneDay},
      {"energy dropped", CacheGame::SetNumEnergyGetToday, CacheGame::GetNumEnergyGetToday},
      {"gems dropped", CacheGame::SetNumGemGetToday, CacheGame::GetNumGemGetToday},
      {"cards dropped", CacheGame::SetNumCardGetToday, CacheGame::GetNumCardGetToday},
  };
  for (const auto& count : counts) {
    count.set(2);
    EXPECT_EQ(count.get(), 2) << count.name;
    count.set(-5);
    EXPECT_EQ(count.get(), 0) << count.name;
  }
}

// Each look at a rotating mission's progress, and each reset with the progress read back, is a debug-log
// error line.
TEST_F(StoresTest, TheRotatingMissionsTellTheDebugLogTheirProgress) {
  Sorn::SetRotateEventMissionProgress(RotateEventMissionType::Open_Chest, 8);
  std::vector<std::string> errors;
  engine::Log::SetObserver([&](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Error) errors.emplace_back(line);
  });
  EXPECT_EQ(Sorn::GetRotateEventMissionRemainProgress(RotateEventMissionType::Open_Chest), 2);
  Sorn::ResetAllRotateEventMissionProgress();
  engine::Log::SetObserver(nullptr);
  EXPECT_THAT(errors, ElementsAre("GetRotateEventMissionRemainProgress: Open_Chest * 8",
                                  "ResetRotateEventMissionProgress: Campaign * 0",
                                  "ResetRotateEventMissionProgress: OnlineMode * 0",
                                  "ResetRotateEventMissionProgress: Open_Chest * 0"));
}

// The endless waits are set and counted by the device's clock, and too far ahead of it are ignored; the
// server's time at a login weeks before, as offline play leaves it, ends none of them.
TEST_F(StoresTest, DatesTooFarAheadOfTheirClockAreIgnored) {
  ServerClock::Set(Calendar::Now().AddDays(-30).Format());
  const DateTime device = Calendar::Now();
  Vell::SetNextTimeQuest(1, device.AddDays(19));
  Vell::SetNextTimeQuest(2, device.AddDays(21));
  Storage::Values().SetString("N_NextTimeQuest3", "31/02/2021 00:00:00");
  Vell::SetNextTimeAircraft(7, device.AddHours(8));
  EXPECT_EQ(Vell::GetNextTimeQuest(1), device.AddDays(19));
  EXPECT_EQ(Vell::GetNextTimeQuest(2), device);
  EXPECT_EQ(Vell::GetNextTimeQuest(3), device.AddDays(1));
  EXPECT_EQ(Vell::GetNextTimeAircraft(7), device.AddHours(8));

  ServerClock::Set("01/02/2021 08:00:00");
  const DateTime now = ServerClock::Now();
  Sorn::SetEngine3PackExpiredDate(now.AddDays(2));
  EXPECT_EQ(Sorn::GetEngine3PackExpiredDate(), now.AddDays(1));
  EXPECT_EQ(Sorn::GetEngine3PackStartDate(), now.AddDays(3));
}

// The waits that the device's clock sets end at the same instant whatever its zone: summer time's hour, or a
// journey across zones, neither ends nor lengthens one. A wait stored in the older form, the device's time
// alone, keeps the meaning that it had.
TEST_F(StoresTest, DeviceWaitsEndAtTheSameInstantAcrossZones) {
  // What each wait is, how it is read, and how it starts, to the length that it lasts.
  using Get = std::function<DateTime()>;
  using Start = std::function<TimeSpan()>;
  const TimeSpan hours = TimeSpan::FromHours(3);
  const auto lasting = [hours](std::function<void(DateTime)> set) {
    return [hours, set] { return set(Calendar::Now() + hours), hours; };
  };
  const std::vector<std::tuple<const char*, Get, Start>> waits = {
      {"quest", [] { return Vell::GetNextTimeQuest(1); },
       lasting([](DateTime end) { Vell::SetNextTimeQuest(1, end); })},
      {"replacement", Vell::GetNextTimeReplace, lasting(Vell::SetNextTimeReplace)},
      {"rest", [] { return Vell::GetNextTimeAircraft(7); },
       lasting([](DateTime end) { Vell::SetNextTimeAircraft(7, end); })},
      {"video gift", Sorn::GetNextTimeRewardGold, lasting(Sorn::SetNextTimeRewardGold)},
      {"card sale", Sorn::GetTimeFinishSaleCardPack,
       [] { return Sorn::SetTimeFinishSaleCardPack(), TimeSpan::FromDays(1); }},
  };
  std::vector<TimeSpan> left;
  for (const auto& [what, get, start] : waits)
    left.push_back(start());
  const DateTime older = Calendar::Now().AddHours(2);
  Storage::Values().SetString("N_NextTimeQuest2", older.Format());
  for (const double moving : {1.0, -1.0, 9.5, -9.5}) {
    const TimeSpan moved = TimeSpan::FromHours(moving);
    Calendar::Set(Calendar::Now() + moved);
    Calendar::SetUtcOffset(Calendar::UtcOffset() + moved);
    for (size_t at = 0; at < waits.size(); ++at) {
      const auto& [what, get, start] = waits[at];
      EXPECT_EQ((get() - Calendar::Now()).TotalMilliseconds(), left[at].TotalMilliseconds())
          << what << " " << moving;
    }
    Calendar::Set(Calendar::Now() - moved);
    Calendar::SetUtcOffset(Calendar::UtcOffset() - moved);
  }
  EXPECT_EQ(Vell::GetNextTimeQuest(2), older);
}

// The premium pack's days go by the server's time, which the device's clock moves neither way; an end more
// than its days ahead, as a clock that ran ahead at an offline purchase leaves, is brought back to them.
TEST_F(StoresTest, ThePremiumPacksDaysGoByTheServersTime) {
  ServerClock::Set("01/02/2021 08:00:00");
  Sorn::SetAlreadyPurchasePremiumPack();
  Sorn::StartPremiumPack();
  for (const int days : {8, -30}) {
    Calendar::Move(TimeSpan::FromDays(days));
    EXPECT_EQ(Sorn::PremiumPackLeft(), TimeSpan::FromDays(7)) << days;
  }
  Sorn::SetPremiumPackExpiredTime(ServerClock::Now().AddDays(40));
  EXPECT_EQ(Sorn::PremiumPackLeft(), TimeSpan::FromDays(7));
  EXPECT_FALSE(Sorn::IsPremiumPackOver());
  ServerClock::Set("08/02/2021 08:00:00");
  EXPECT_TRUE(Sorn::IsPremiumPackOver());
}

// Offline, the premium pack's days run on by the time that each run counts, from where the run before left
// them: each start counted them again from the last login, so that runs shorter than the days kept it
// forever.
TEST_F(StoresTest, ThePremiumPacksDaysRunOnAcrossOfflineStarts) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  ServerClock::Set("01/02/2021 08:00:00");
  Sorn::SetAlreadyPurchasePremiumPack();
  Sorn::StartPremiumPack();
  // Each start shows what is left, and so does the home screen once the run has gone on for four days.
  for (const int daysLeft : {7, 3}) {
    EXPECT_EQ(Sorn::PremiumPackLeft(), TimeSpan::FromDays(daysLeft));
    Countdown::Skip(4 * 24 * 3600);
    EXPECT_EQ(Sorn::PremiumPackLeft(), TimeSpan::FromDays(daysLeft - 4));
    Restart({.dataFolder = folder.Path()});
  }
  EXPECT_TRUE(Sorn::IsPremiumPackOver());
}

// What a run counts is kept as it goes, not only where something reads the clock: a run that ends in a
// battle, closed or killed, where nothing reads it, had kept nothing since the home screen did, and its next
// start gave back the pack's days that it had counted.
TEST_F(StoresTest, ARunKeepsTheTimeThatItCountedWhereverItEnds) {
  for (const bool isKilled : {false, true}) {
    const support::TemporaryFolder folder;
    Restart({.dataFolder = folder.Path()});
    ServerClock::Set("01/02/2021 08:00:00");
    Sorn::SetAlreadyPurchasePremiumPack();
    Sorn::StartPremiumPack();
    EXPECT_EQ(Sorn::PremiumPackLeft(), TimeSpan::FromDays(7));
    Countdown::Skip(3 * 24 * 3600);
    Step(2);
    if (isKilled) run->Kill();
    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(Sorn::PremiumPackLeft(), TimeSpan::FromDays(4)) << (isKilled ? "killed" : "closed");
  }
}

TEST_F(StoresTest, AListFromTheServerReplacesTheLoadedOneAndMayHoldRubbish) {
  Hask::AddAicraftUsed(9);
  Hask::SetListAircraftUsedString("2;x;;3;99999999999");
  Hask::AddAicraftUsed(7);
  Hask::AddAicraftUsed(7);
  EXPECT_EQ(Hask::GetListAircraftUsedString(), "2;3;7");

  Vell::AddDroneUsed(9);
  Vell::SetListDroneUsedString("1");
  Vell::AddDroneUsed(2);
  EXPECT_THAT(Vell::GetListDroneUsed(), ElementsAre(1, 2));
}

TEST_F(StoresTest, TheDaysAircraftAreDrawnOnce) {
  for (int day = 0; day < 50; ++day) {
    Hask::ClearDataBossAssault();
    const std::vector<int> allowed = Hask::GetListAircraftCanUse();
    EXPECT_EQ(std::set(allowed.begin(), allowed.end()).size(), 4u);
    EXPECT_EQ(allowed.front(), 1);
    EXPECT_THAT(allowed, Each(Not(AnyOf(4, 5, 11, 12))));
    EXPECT_EQ(Hask::GetListAircraftCanUse(), allowed);
  }
}

// A new extra-mode day draws the aircraft kind's mode, sets the drones' and forgets the four lists, whose
// allowed ones are drawn again at their first read.
TEST_F(StoresTest, TheExtraModesDayIsDrawnAnew) {
  Vell::AddAicraftUsed(7);
  Vell::AddDroneUsed(3);
  for (int day = 0; day < 50; ++day) {
    Vell::ClearDataModeExtra();
    EXPECT_THAT(Vell::GetTypeModeExtraAircraft(), AnyOf(Mode_Extra::Rescue, Mode_Extra::Timer));
    EXPECT_EQ(Vell::GetTypeModeExtraDrone(), Mode_Extra::Survive);
    for (const std::string& text : {Vell::GetListAircraftUsedString(), Vell::GetListDroneUsedString(),
                                    Vell::GetListAircraftCanUseString(), Vell::GetListDroneCanUseString()})
      EXPECT_EQ(text, "");
    EXPECT_THAT(Vell::GetListDroneCanUse(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(Vell::GetListDroneCanUseString(), "1;2;3;4;5;6;7;8;9");
    const std::vector<int> allowed = Vell::GetListAircraftCanUse();
    EXPECT_EQ(std::set(allowed.begin(), allowed.end()).size(), 4u);
    EXPECT_EQ(allowed.front(), 1);
    EXPECT_THAT(allowed, Each(Not(AnyOf(4, 5, 12))));
    EXPECT_EQ(Vell::GetListAircraftCanUse(), allowed);
  }
}

TEST_F(StoresTest, AssaultRewardsFollowTheirOrderAndAreKept) {
  Hask::SetRewardResultBossAssault("not JSON");
  const ItemVolumeKorvaneMail gold = Hask::GetNextRewardResult();
  EXPECT_EQ(gold.value % 100, 0);
  EXPECT_EQ(Hask::GetRewardResultBossAssault(),
            fmt::format(R"({{"listRewards":[{{"key":1,"value":{}}}]}})", gold.value));
  for (int more = 0; more < 5; ++more) {
    Hask::GetNextRewardResult();
  }
  const std::vector<ItemVolumeKorvaneMail> won = Hask::GetListRewardResult().listRewards;
  EXPECT_EQ(won.at(4).key, RewardKey::ITEM_GEM);
  EXPECT_EQ(won.at(5), ItemVolumeKorvaneMail());
}

TEST_F(StoresTest, EachEndlessQuestResetsItsOwnCounter) {
  EXPECT_EQ(Vell::GetEndlessQuestNames().size(), 52u);
  Hask::SetWavePassedLevelEndless(7, false);
  Hask::SetNumberKill(Hask::EnemyEnum::Boss_world_4, 3);
  Hask::SetNumberDroneUsed(3, WingmanTypeEnum::Lazer);
  Hask::SetNumberAirCraftUsed(3, AircraftTypeEnum::FuryOfAres);
  for (const char* quest : {"reach_new_wave", "kill_boss_world_4", "use_lazer", "unknown"}) {
    Vell::ResetCountForQuest(quest);
  }
  EXPECT_EQ(Hask::GetWavePassedLevelEndless(), 0);
  EXPECT_EQ(Hask::GetNumberKill(Hask::EnemyEnum::Boss_world_4), 0);
  EXPECT_EQ(Hask::GetNumberDroneUsed(3), 0);
  EXPECT_EQ(Hask::GetNumberAirCraftUsed(3), 3);
}

TEST_F(StoresTest, TheDailyResetRunsOnceADay) {
  CacheGame::SetMaxLevel("Normal", INT32_MAX);
  ServerClock::Set("10/03/2026 08:00:00");
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  CacheGame::SetTotalPlayEndless(2);
  Hask::SetTimePlayLevel(5, "Normal", 3);
  // The same day of the next month is another day.
  ServerClock::Set("10/04/2026 08:00:00");
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  EXPECT_EQ(CacheGame::GetTotalPlayEndless(), 10);
  EXPECT_EQ(Hask::GetTimePlayLevel(5, "Normal"), 0);
  EXPECT_EQ(Sorn::GetAircraftUsedTimePerDay(6), 0);
  EXPECT_EQ(CacheGame::GetLastDayOpenGame(), 10);
  EXPECT_EQ(CacheGame::GetLastDateOpenGame(), 20260410);
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  ServerClock::Set("11/04/2026 08:00:00");
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
}

// A new day gives back each day's offers and takes, and draws which end-of-level video comes first.
TEST_F(StoresTest, TheDailyResetGivesBackTheDaysOffersAndTakes) {
  using Get = int (*)();
  using Set = void (*)(int);
  const struct {
    Get get;
    Set set;
    int reset;
  } values[] = {
      {CacheGame::GetTotalShowX4CoinWin, CacheGame::SetTotalShowX4CoinWin, 0},
      {CacheGame::GetTotalShowX4CoinLose, CacheGame::SetTotalShowX4CoinLose, 0},
      {CacheGame::GetNumUseHourlyRewardOneDay, CacheGame::SetNumUseHourlyRewardOneDay, 0},
      {CacheGame::GetNumUseHourlyGoldRewardOneDay, CacheGame::SetNumUseHourlyGoldRewardOneDay, 0},
      {CacheGame::GetNumUseHourlyGemRewardOneDay, CacheGame::SetNumUseHourlyGemRewardOneDay, 0},
      {CacheGame::GetNumUseHourlyCardRewardOneDay, CacheGame::SetNumUseHourlyCardRewardOneDay, 0},
      {CacheGame::GetNumUseHourlyEnergyRewardOneDay, CacheGame::SetNumUseHourlyEnergyRewardOneDay, 0},
      {CacheGame::GetNumShowStarterPackInLose, CacheGame::SetNumShowStarterPackInLose, 0},
      {CacheGame::GetRemainWatchAdsToGetPackToday, CacheGame::SetRemainWatchAdsToGetPackToday, 5},
      {CacheGame::GetNumGemGetToday, CacheGame::SetNumGemGetToday, 0},
      {CacheGame::GetNumCardGetToday, CacheGame::SetNumCardGetToday, 0},
      {CacheGame::GetNumUseVideoEndGameOneDay, CacheGame::SetNumUseVideoEndGameOneDay, 0},
      {CacheGame::GetNumItemEvent, CacheGame::SetNumItemEvent, 0},
      {CacheGame::GetNumberEngineToDay, CacheGame::SetNumEngineToDay, 0},
      {CacheGame::GetTotalPlayEndless, CacheGame::SetTotalPlayEndless, 10},
  };
  EXPECT_EQ(CacheGame::GetIndexRandomVideoEndGameFirst(), 1) << "before the first reset";
  EXPECT_EQ(CacheGame::GetRemainWatchAdsToGetPackToday(), 5);
  ServerClock::Set("10/03/2026 08:00:00");
  for (const auto& value : values)
    value.set(3);
  CacheGame::SetNumberWatchAdsToGetPack(3);
  CacheGame::SetNumEnergyGetToday(3);
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(values[i].get(), values[i].reset) << "value " << i;
  EXPECT_EQ(CacheGame::GetNumberWatchAdsToGetPack(), 3) << "collected over all days";
  EXPECT_EQ(CacheGame::GetNumEnergyGetToday(), 3) << "kept for the profile";
  EXPECT_GE(CacheGame::GetIndexRandomVideoEndGameFirst(), 1);
  EXPECT_LE(CacheGame::GetIndexRandomVideoEndGameFirst(), 5);
}

// The server's day counts on from the login by the game's own time, so that a game that runs on past
// midnight begins the new day of each daily count; the device's clock put a day ahead does not move it.
TEST_F(StoresTest, TheServersDayTurnsAsTheGameRunsOn) {
  CacheGame::SetMaxLevel("Normal", INT32_MAX);
  ServerClock::Set("10/03/2026 23:59:58");
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  CacheGame::SetDailyQuestDayToday();
  EXPECT_TRUE(ServerClock::IsToday(20260310));
  Calendar::Move(TimeSpan::FromDays(1));
  EXPECT_EQ(ServerClock::Today(), 20260310);
  StepSeconds(3);
  EXPECT_EQ(ServerClock::Today(), 20260311);
  EXPECT_TRUE(ServerClock::IsToday(20260311));
  EXPECT_TRUE(ServerClock::IsToday(11));
  EXPECT_FALSE(ServerClock::IsToday(20260310));
  EXPECT_TRUE(CacheGame::IsNewDailyQuestDay());
  CacheGame::SetDailyQuestDayToday();
  EXPECT_EQ(CacheGame::GetDateOpenDailyQuest(), 11);
  EXPECT_EQ(CacheGame::GetFullDateOpenDailyQuest(), 20260311);
  EXPECT_FALSE(CacheGame::IsNewDailyQuestDay());
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  EXPECT_EQ(CacheGame::GetLastDateOpenGame(), 20260311);
  // The next login that day begins none again.
  ServerClock::Set("11/03/2026 00:00:05");
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  EXPECT_FALSE(CacheGame::IsNewDailyQuestDay());
}

// A reconnection's answer, of the server's whole second and come by a slower way than the login's, names a
// time a beat before the one that the game counted on to: the day that has turned turns neither back nor
// again, and the day's resets come once.
TEST_F(StoresTest, AnAnswerABeatBehindTheCountedTimeTurnsNoDayBack) {
  CacheGame::SetMaxLevel("Normal", INT32_MAX);
  ServerClock::Set("10/03/2026 23:59:58");
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  StepSeconds(2.5f);
  EXPECT_EQ(ServerClock::Today(), 20260311);
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  ServerClock::Set("10/03/2026 23:59:59");
  EXPECT_EQ(ServerClock::Today(), 20260311);
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  StepSeconds(2);
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  EXPECT_EQ(CacheGame::GetLastDateOpenGame(), 20260311);
  // A server's time that is truly earlier is followed, as after the operator sets its calendar back.
  ServerClock::Set("10/03/2026 08:00:00");
  EXPECT_EQ(ServerClock::Today(), 20260310);
}

// The next run's login names the server's time a beat before midnight, where the run before counted on past
// it and began the new day: the day stays turned, neither the counted time nor the day goes back, and the
// day's resets do not come again as the run counts on through midnight once more.
TEST_F(StoresTest, ALoginABeatBeforeMidnightInTheNextRunTurnsNoDayBack) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  CacheGame::SetMaxLevel("Normal", INT32_MAX);
  ServerClock::Set("10/03/2026 23:59:57");
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  StepSeconds(4);
  EXPECT_EQ(ServerClock::Today(), 20260311);
  EXPECT_TRUE(CacheGame::ResetIfNewDay());
  const DateTime counted = ServerClock::Counted();
  Restart({.dataFolder = folder.Path()});
  ServerClock::Set("10/03/2026 23:59:59");
  EXPECT_EQ(ServerClock::Today(), 20260311);
  EXPECT_GE(ServerClock::Counted(), counted);
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  StepSeconds(3);
  EXPECT_FALSE(CacheGame::ResetIfNewDay());
  EXPECT_EQ(CacheGame::GetLastDateOpenGame(), 20260311);
}

// A save or copy of an older game holds the day of the month alone, or beside a date that it no longer
// matches.
TEST_F(StoresTest, TheDailyResetReadsAnOlderGamesDayOfTheMonth) {
  struct Case {
    int day, date;
    bool isNewDay;
  };
  const Case cases[] = {
      {0, 0, true},          // A fresh install.
      {10, 0, false},        // An older game's, on the same day of the month.
      {9, 0, true},          // An older game's, on another.
      {10, 20260310, true},  // A month ago.
      {10, 20260410, false},
      {10, 20260409, false},  // An older game opened on the 10th since this one wrote the 9th.
      {11, 20260410, true},
  };
  ServerClock::Set("10/04/2026 08:00:00");
  for (const Case& c : cases) {
    CacheGame::SetLastDayOpenGame(c.day);
    CacheGame::SetLastDateOpenGame(c.date);
    EXPECT_EQ(CacheGame::ResetIfNewDay(), c.isNewDay) << c.day << " " << c.date;
    EXPECT_EQ(CacheGame::GetLastDayOpenGame(), 10);
    EXPECT_EQ(CacheGame::GetLastDateOpenGame(), c.isNewDay ? 20260410 : c.date);
  }
}

// A share of 5 March is not one of 5 April.
TEST_F(StoresTest, TheDailyShareIsTakenOnceADate) {
  ServerClock::Set("05/03/2026 08:00:00");
  EXPECT_FALSE(Sorn::IsFacebookSharedToday());
  Sorn::SetFacebookShareDate(ServerClock::Now());
  ServerClock::Set("05/03/2026 23:59:00");
  EXPECT_TRUE(Sorn::IsFacebookSharedToday());
  for (const char* later : {"06/03/2026 00:00:00", "05/04/2026 08:00:00", "05/03/2027 08:00:00"}) {
    ServerClock::Set(later);
    EXPECT_FALSE(Sorn::IsFacebookSharedToday()) << later;
  }
  // A game that runs on past midnight may share again.
  ServerClock::Set("06/03/2026 23:59:58");
  Sorn::SetFacebookShareDate(ServerClock::Reached());
  EXPECT_TRUE(Sorn::IsFacebookSharedToday());
  StepSeconds(3);
  EXPECT_FALSE(Sorn::IsFacebookSharedToday());
}

// The daily quests are drawn anew on another date, and read an older game's day of the month as before.
TEST_F(StoresTest, TheDailyQuestsAreDrawnOnceADay) {
  ServerClock::Set("05/03/2026 08:00:00");
  EXPECT_TRUE(CacheGame::IsNewDailyQuestDay());
  CacheGame::SetDailyQuestDayToday();
  EXPECT_FALSE(CacheGame::IsNewDailyQuestDay());
  ServerClock::Set("05/04/2026 08:00:00");
  EXPECT_TRUE(CacheGame::IsNewDailyQuestDay());
  CacheGame::SetDailyQuestDayToday();
  EXPECT_EQ(CacheGame::GetDateOpenDailyQuest(), 5);
  EXPECT_EQ(CacheGame::GetFullDateOpenDailyQuest(), 20260405);
  EXPECT_FALSE(CacheGame::IsNewDailyQuestDay());
  // An older game's: the day alone, or beside a date of another day that it left.
  for (const int date : {0, 20260404}) {
    CacheGame::SetFullDateOpenDailyQuest(date);
    EXPECT_FALSE(CacheGame::IsNewDailyQuestDay()) << date;
  }
  ServerClock::Set("06/04/2026 08:00:00");
  EXPECT_TRUE(CacheGame::IsNewDailyQuestDay());
}

TEST_F(StoresTest, ATrialFlightCountsForNoQuest) {
  SceneChange::Rename("LevelTryPlane");
  CacheGame::SetMaxLevel("Normal", 4);
  CacheGame::SetNumberAchievementAchieved("KillEnemy", 5);
  CacheGame::SetNumberDailyQuestAchieved("KillEnemyEasy", 5);
  EXPECT_EQ(CacheGame::GetNumberAchievementAchieved("KillEnemy"), 0);
  EXPECT_EQ(CacheGame::GetNumberDailyQuestAchieved("KillEnemyEasy"), 0);
  EXPECT_THAT(requests, IsEmpty());
}

TEST_F(StoresTest, AQuestsTargetFollowsTheLevelAtWhichItWasTaken) {
  const DataEndlessRow& row = DataEndlessSheet::Get("destroy_enemy");
  Hask::SetNumberEnemyKilled(INT32_MAX);
  Vell::SetMaxLevel(2, 126);
  EXPECT_EQ(Vell::GetMaxCurrentQuest("destroy_enemy"), row.Level1);
  Vell::SetEndlessQuest(2, "destroy_enemy");
  const std::pair<int, int> cases[] = {
      {20, row.Level1}, {21, row.Level2}, {55, row.Level3}, {56, row.Level4}, {70, row.Level5}};
  for (const auto& [level, target] : cases) {
    Vell::SetMaxLevel(2, level);
    EXPECT_EQ(Vell::GetCurrentQuest("destroy_enemy"), target) << level;
  }
}

TEST_F(StoresTest, AnExtraModePaysOneRewardForEachStepReached) {
  EXPECT_THAT(Vell::GetRewardResultModeExtra(-1), IsEmpty());
  std::vector<int> keys;
  for (const ItemVolumeKorvaneMail& reward : Vell::GetRewardResultModeExtra(5))
    keys.push_back(reward.key);
  EXPECT_THAT(keys,
              ElementsAre(1, AnyOf(3, 4, 5), AnyOf(9, 10, 11, 12, 13, 14, 24, 25, 38, 48, 52),
                          AnyOf(15, 16, 17, 18, 19, 20, 32, 39, 50, 51), AnyOf(28, 29, 30, 37, 44, 49), 2));
}

}  // namespace
}  // namespace korvane
