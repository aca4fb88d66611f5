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

constexpr int kEngineCount = 18;
constexpr int kTopStar = 10;

template <class Row>
void Require(bool holds, const Table<Row>& table, std::string_view rule) {
  if (!holds) Log::Fault("content/tables/{}Sheet.yaml: {}", table.Name(), rule);
}

template <class Row>
void RequireKeys(const Table<Row>& table, int first, int last) {
  for (int key = first; key <= last; ++key)
    Require(table.contains(key), table, fmt::format("row {} is missing", key));
}

template <class Row, class Threshold>
void RequireDrawable(const Table<Row>& box, Threshold threshold) {
  if (box.size() == 0) return;
  constexpr float kTolerance = 0.001f;
  RequireKeys(box, 1, box.size());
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
    if (std::ranges::find(withoutDevice, type) != withoutDevice.end()) continue;
    const auto& levels = WeaponLevelsOf(type);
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
  Require(calamity.size() == WingM9CalamitySheet::GetDictionary().size(), calamity,
          "must hold the same levels as its partner's table");
}

void CheckRanksAndCosts() {
  const auto& ranks = RankSheet::GetDictionary();
  RequireKeys(ranks, 1, ToInt(Constant::MAX_RANK_AIRCRAFT_APPLY));
  for (const RankRow& rank : ranks)
    Require(rank.index == 1 || rank.card_evolve > 0, ranks, "an evolve needs cards");

  const auto cap = [](Rank rank) { return RankSheet::Get(rank).max_level; };
  RequireKeys(AirCUpgradeCostSheet::GetDictionary(), 1, cap(Constant::MAX_RANK_AIRCRAFT_APPLY));
  RequireKeys(WingMUpgradeCostSheet::GetDictionary(), 1, cap(Constant::MAX_RANK_DRONE_APPLY));
  RequireKeys(WingUpgradeCostSheet::GetDictionary(), 1, cap(Constant::MAX_RANK_WING_APPLY));
}

void CheckEngines() {
  for (int id = 1; id <= kEngineCount; ++id) {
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
  RequireKeys(SellEnginesSheet::GetDictionary(), 1, stars.size());
  for (const EngineRankUpRow& star : stars) {
    const bool isReachable = star.star_level == 1 || (star.required_point > 0 && star.gold + star.gem > 0);
    Require(isReachable && star.star_point > 0, stars, "a star lacks its points or its price");
  }
  const auto& fusions = EngineRarityUpgradeSheet::GetDictionary();
  RequireKeys(fusions, ToInt(EngineRarity::Uncommon), ToInt(EngineRarity::Legendary));
  for (const auto& fusion : fusions)
    Require(fusion.gold + fusion.gem > 0, fusions, "a fusion lacks its price");
}

void CheckBoxes() {
  RequireDrawableByPercent<LuckyBoxGoldSheet, LuckyBoxGemSheet, LuckyBoxEngineSheet, MissionEvent_Box1Sheet,
                           MissionEvent_Box2Sheet, MissionEvent_Box3Sheet>();
  using Row = RateCardBoxRow;
  for (const auto threshold : {&Row::BoxCard1, &Row::BoxCard2, &Row::BoxCard3, &Row::BoxCard4})
    RequireDrawable(RateCardBoxSheet::GetDictionary(), threshold);
}

bool IsSheetFile(std::string_view file) {
  return std::ranges::any_of(
      AllSheets(), [&](const SheetEntry& sheet) { return file == fmt::format("{}Sheet", sheet.name); });
}

}  // namespace

CONTENT_CHECK {
  for (const std::string& file : ListFiles(Folders::Content() + "/tables", ".yaml")) {
    if (!IsSheetFile(file)) Log::Fault("content/tables/{}.yaml: there is no such sheet", file);
  }
  for (const SheetEntry& sheet : AllSheets())
    sheet.load();
  CheckDevices();
  CheckRanksAndCosts();
  CheckEngines();
  CheckBoxes();
}

}  // namespace korvane
