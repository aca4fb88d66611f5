// The content check of the tables: every file is read, and must hold what its readers take for granted.
#include <algorithm>
#include <cmath>

#include "core/constant.h"
#include "core/prelude.h"
#include "core/tables/device_sheets.h"
#include "core/tables/engine_sheets.h"
#include "core/tables/event_sheets.h"
#include "core/tables/reward_sheets.h"
#include "core/tables/sheet_catalog.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

// The engine ids run from 1 to this number, and each needs a row in both tables that CheckEngines
// reads.
constexpr int kEngineCount = 18;
constexpr int kTopStar = 10;

template <class Row>
void Require(bool holds, const Table<Row>& table, std::string_view rule) {
  // The callers are written to carry on after a fault, so they guard any row they use after
  // requiring it.
  if (!holds) Log::Fault("content/tables/{}Sheet.yaml: {}", table.Name(), rule);
}

template <class Row>
void RequireKeys(const Table<Row>& table, int first, int last) {
  // Only the keys in the range are looked for, and others are let through. When the range is 1 to
  // the table's size, though, no other key can be there, since keys are unique: three rows holding
  // 1, 2 and 3 leave no room for a 4.
  for (int key = first; key <= last; ++key)
    Require(table.contains(key), table, fmt::format("row {} is missing", key));
}

template <class Row, class Threshold>
void RequireDrawable(const Table<Row>& box, Threshold threshold) {
  // An empty box passes, and must leave here because it has no last row to take the total from.
  if (box.size() == 0) return;
  constexpr float kTolerance = 0.001f;
  RequireKeys(box, 1, box.size());
  // Each row holds the sum of the chances up to it, so totals of 20, 50 and 100 mean chances of
  // 20, 30 and 50. A total may repeat, which gives that row no chance, but a fall would make a
  // chance negative.
  Require(std::ranges::is_sorted(box, {}, threshold), box, "a running total falls");
  const float total = std::invoke(threshold, *std::prev(box.end()));
  Require(std::abs(total - 100) < kTolerance, box, "a running total does not end at 100");
}

template <class... Sheets>
void RequireDrawableByPercent() {
  (RequireDrawable(Sheets::GetDictionary(), &Sheets::Row::total_percent), ...);
}

template <class Type>
void CheckWeaponLevels(std::initializer_list<Type> withoutDevice) {
  for (const Type type : EnumValues<Type>()) {
    // WeaponLevelsOf throws for a type without a device, so these must be skipped before the call.
    if (std::ranges::find(withoutDevice, type) != withoutDevice.end()) continue;
    const auto& levels = WeaponLevelsOf(type);
    // With 21 rows the levels must be exactly 0 to 20. An empty table is still asked for level 0,
    // and so fails instead of passing with nothing to check.
    RequireKeys(levels, 0, std::max(levels.size() - 1, 0));
  }
}

void CheckDevices() {
  RequireKeys(AircraftSheet::GetDictionary(), 1, Device::Count(DeviceKind::Aircraft));
  RequireKeys(WingmanSheet::GetDictionary(), 1, Device::Count(DeviceKind::Wingman));
  RequireKeys(WingSheet::GetDictionary(), 1, Device::Count(DeviceKind::Wing));
  for (const AircraftRow& ship : AircraftSheet::GetDictionary())
    Require(ship.using_skill_time > 0, AircraftSheet::GetDictionary(), "a skill must last some time");

  CheckWeaponLevels({AircraftTypeEnum::CandyPine, AircraftTypeEnum::RadiantStar});
  CheckWeaponLevels({WingmanTypeEnum::None});
  CheckWeaponLevels({WingTypeEnum::None});
  const auto& calamity = WingM8CalamitySheet::GetDictionary();
  // The wingman pass above has required both tables to count up from 0 without a gap, so equal
  // sizes mean equal levels.
  Require(calamity.size() == WingM9CalamitySheet::GetDictionary().size(), calamity,
          "must hold the same levels as its partner's table");
}

void CheckRanksAndCosts() {
  const auto& ranks = RankSheet::GetDictionary();
  RequireKeys(ranks, 1, ToInt(Constant::MAX_RANK_AIRCRAFT_APPLY));
  // Rank 1 is excused from the price in cards.
  for (const RankRow& rank : ranks)
    Require(rank.index == 1 || rank.card_evolve > 0, ranks, "an evolve needs cards");

  // The highest level at a rank decides how far a cost table must reach: with a max_level of 80,
  // rows 1 to 80 are required. Get throws if the rank has no row, so the ranks are checked first.
  const auto cap = [](Rank rank) { return RankSheet::Get(rank).max_level; };
  RequireKeys(AirCUpgradeCostSheet::GetDictionary(), 1, cap(Constant::MAX_RANK_AIRCRAFT_APPLY));
  RequireKeys(WingMUpgradeCostSheet::GetDictionary(), 1, cap(Constant::MAX_RANK_DRONE_APPLY));
  RequireKeys(WingUpgradeCostSheet::GetDictionary(), 1, cap(Constant::MAX_RANK_WING_APPLY));
}

void CheckEngines() {
  for (int id = 1; id <= kEngineCount; ++id) {
    // Called only for its throw when the row is missing. These two tables are keyed by text, so
    // the id is turned into a string.
    EnginesSheet::Get(std::to_string(id));
    EngineRarityStatSheet::Get(std::to_string(id));
  }
  for (const EngineTypeEnum type : EnumValues<EngineTypeEnum>()) {
    const size_t values = type == EngineTypeEnum::ItemDropChance ? 2 : 1;
    for (int star = 1; star <= kTopStar; ++star) {
      Require(EngineStarStatSheet::Get(type).AtStar(star).size() == values,
              EngineStarStatSheet::GetDictionary(), "each star has one value, or two for type 5");
    }
  }

  const auto& stars = EngineRankUpSheet::GetDictionary();
  RequireKeys(stars, 1, stars.size());
  // The number of star rows sets the range here too, so adding a star to one table calls for a row
  // in the other.
  RequireKeys(SellEnginesSheet::GetDictionary(), 1, stars.size());
  for (const EngineRankUpRow& star : stars) {
    // The first star needs no points or price to reach, while each later one needs points and at
    // least one of gold and gem. The star_point value must be above 0 for all of them, the first
    // included.
    const bool isReachable = star.star_level == 1 || (star.required_point > 0 && star.gold + star.gem > 0);
    Require(isReachable && star.star_point > 0, stars, "a star lacks its points or its price");
  }
  const auto& fusions = EngineRarityUpgradeSheet::GetDictionary();
  // Begins at Uncommon, so no row is asked for the rarity below it.
  RequireKeys(fusions, ToInt(EngineRarity::Uncommon), ToInt(EngineRarity::Legendary));
  for (const auto& fusion : fusions)
    Require(fusion.gold + fusion.gem > 0, fusions, "a fusion lacks its price");
}

void CheckBoxes() {
  RequireDrawableByPercent<LuckyBoxGoldSheet, LuckyBoxGemSheet, LuckyBoxEngineSheet, MissionEvent_Box1Sheet,
                           MissionEvent_Box2Sheet, MissionEvent_Box3Sheet>();
  using Row = RateCardBoxRow;
  // One table serves four boxes, each with its own column of running totals, so the same rows are
  // checked four times.
  for (const auto threshold : {&Row::BoxCard1, &Row::BoxCard2, &Row::BoxCard3, &Row::BoxCard4})
    RequireDrawable(RateCardBoxSheet::GetDictionary(), threshold);
}

template <class Row>
void RequireNamed(const Table<Row>& table, std::string_view key) {
  Require(table.contains(key), table, fmt::format("row {} is missing", key));
}

void CheckLogins() {
  const auto& week = DailyLoginSheet::GetDictionary();
  // The count and the names work together: seven rows that include Day1 to Day7 leave no room for
  // a stray key.
  Require(week.size() == 7, week, "holds one row for each of seven days");
  for (int day = 1; day <= 7; ++day)
    RequireNamed(week, fmt::format("Day{}", day));
  const auto& month = DailyLogin30Sheet::GetDictionary();
  Require(month.size() == 30, month, "holds one row for each of thirty days");
  RequireKeys(month, 1, 30);
}

void CheckWheel() {
  const auto& wheel = LuckyWheelSheet::GetDictionary();
  Require(wheel.size() > 1, wheel, "a wheel needs slots");
  int total = 0;
  // The slots must be numbered from 1 without a gap. With five rows, a Slot6 in place of Slot5 is
  // caught by the missing Slot5.
  for (int slot = 1; slot <= wheel.size(); ++slot) {
    RequireNamed(wheel, fmt::format("Slot{}", slot));
    // Looks the row up again without throwing, since it may be the one just found missing.
    if (const LuckyWheelRow* row = wheel.Find(fmt::format("Slot{}", slot))) total += row->rate;
  }
  // The rates are weights with no fixed sum, and a single slot may have 0 as long as the total is
  // positive.
  Require(total > 0, wheel, "no slot can be won");
}

void CheckStarChests() {
  const auto& chests = StarChestSheet::GetDictionary();
  constexpr int kWorlds = 18;
  // That is 3 x 18 x 4 = 216 rows. With each of the 216 names required below, no other row fits.
  Require(chests.size() == 3 * kWorlds * 4, chests, "holds four chests for each difficulty and world");
  for (const std::string_view difficulty : {"Normal", "Hard", "Hell"}) {
    for (int world = 1; world <= kWorlds; ++world) {
      for (const std::string_view chest : {"1", "2", "3", "Extra"})
        RequireNamed(chests, fmt::format("{}_World{}_{}", difficulty, world, chest));
    }
  }
  // One gift of the three is enough.
  for (const StarChestRow& row : chests)
    Require(!row.TypeGift1.empty() || !row.TypeGift2.empty() || !row.TypeGift3.empty(), chests,
            fmt::format("{} gives nothing", row.level));
}

// Whatever two hard quests come first, three easy ones of other groups remain, even without the rate quest.
void CheckDailyQuests() {
  const auto& quests = DailyQuestSheet::GetDictionary();
  std::vector<unsigned> hard;
  std::vector<unsigned> easy;
  for (const DailyQuestRow& quest : quests) {
    Require(quest.typeQuest == "Hard" || quest.typeQuest == "Easy", quests,
            fmt::format("{} is neither Hard nor Easy", quest.NAME_ID));
    Require(quest.valueQuest > 0, quests, fmt::format("{} has no target", quest.NAME_ID));
    auto& pool = quest.typeQuest == "Hard" ? hard : easy;
    // The pools hold each group once, however many quests share it, because the rule below counts
    // groups. RateGame is left out so that the rule holds without it.
    if (quest.NAME_ID != "RateGame" && std::ranges::find(pool, quest.levelQuest) == pool.end())
      pool.push_back(quest.levelQuest);
  }
  Require(hard.size() >= 2, quests, "the hard quests need two groups");
  for (const unsigned first : hard) {
    for (const unsigned second : hard) {
      if (first == second) continue;
      // With easy groups 1 to 5 and hard groups 1 and 2, the groups 3, 4 and 5 are left, which is
      // just enough. Without group 5 only two would be left, and the check fails.
      const auto left =
          std::ranges::count_if(easy, [&](unsigned group) { return group != first && group != second; });
      Require(left >= 3, quests, "the easy quests need three groups besides any two hard ones");
    }
  }
  const auto& boxes = DailyQuestGiftSheet::GetDictionary();
  for (int world = 1; world <= 18; ++world) {
    // There is no box 4, so each world needs four rows, such as Level5World18.
    for (const int box : {1, 2, 3, 5}) {
      const std::string key = fmt::format("Level{}World{}", box, world);
      const GiftListRow* row = boxes.Find(key);
      // Gifts and amounts are parallel lists, matched by position, so their lengths must agree.
      // The null test comes first because the rest reads the row.
      Require(row && !row->typeGiftList.empty() && row->typeGiftList.size() == row->numGiftList.size(), boxes,
              fmt::format("{} needs its gifts and as many amounts", key));
    }
  }
}

void CheckAchievements() {
  const auto& ladders = AchievementDataSheet::GetDictionary();
  for (const std::string_view achievement :
       {"GetGold", "GetUpgrade", "KillEnemy", "KillBoss", "CollectItem", "UseTimeSphere"}) {
    const auto* targets = ladders.Find(fmt::format("{}Value", achievement));
    const auto* gifts = ladders.Find(fmt::format("{}TypeGift", achievement));
    const auto* amounts = ladders.Find(fmt::format("{}NumGift", achievement));
    if (!targets || !gifts || !amounts) {
      Require(false, ladders, fmt::format("{} needs its three rows", achievement));
      // The checks below read all three rows, so a ladder that lacks one is passed over once it is
      // reported.
      continue;
    }
    // The amounts serve as the measure for the other two lists, so one comparison with each is
    // enough to make all three equal.
    const size_t levels = amounts->list_Value.size();
    Require(levels > 0 && levels <= 8 && targets->list_Value.size() == levels &&
                gifts->list_Value.size() == levels,
            ladders, fmt::format("{} needs from one to eight levels in each row", achievement));
    long previous = 0;
    for (const std::string& target : targets->list_Value) {
      const long value = std::atol(target.c_str());
      // Starting from 0 makes the first target positive, and an equal target fails too: 100, 200,
      // 200 stops at the third. Text that does not begin with a number reads as 0 and so fails as
      // well.
      Require(value > previous, ladders, fmt::format("the targets of {} must rise", achievement));
      previous = value;
    }
  }
}

bool IsSheetFile(std::string_view file) {
  return std::ranges::any_of(
      AllSheets(), [&](const SheetEntry& sheet) { return file == fmt::format("{}Sheet", sheet.name); });
}

}  // namespace

CONTENT_CHECK {
  for (const std::string& file : ListFiles(Folders::Content() + "/tables", ".yaml")) {
    // A misspelt file name would otherwise go unnoticed, because a sheet that finds no file is
    // simply empty.
    if (!IsSheetFile(file)) Log::Fault("content/tables/{}.yaml: there is no such sheet", file);
  }
  for (const SheetEntry& sheet : AllSheets())
    sheet.load();
  CheckDevices();
  CheckRanksAndCosts();
  CheckEngines();
  CheckBoxes();
  CheckLogins();
  CheckWheel();
  CheckStarChests();
  CheckDailyQuests();
  CheckAchievements();
}

}  // namespace korvane
