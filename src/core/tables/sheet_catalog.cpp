/*
 * Gives every listed sheet the same set of function pointers, so that code without the row types
 * can fill, check, clear or load it. SheetAccess makes them from each sheet's static table and
 * loaded flag. The first read of an unfilled sheet goes from GetDictionary to LoadPackagedSheet,
 * which finds the entry by name, reads the file against a blank row and fills the table. The flag
 * set there lets later reads go straight to the rows.
 */
#include "core/tables/sheet_catalog.h"

#include <algorithm>
#include <stdexcept>

#include "core/prelude.h"
#include "core/tables/device_sheets.h"
#include "core/tables/engine_sheets.h"
#include "core/tables/event_sheets.h"
#include "core/tables/level_sheets.h"
#include "core/tables/reward_sheets.h"
#include "core/tables/sheet_file.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"

namespace korvane {

// The only code that writes a table.
struct SheetAccess {
  template <class Row>
  static std::vector<Row> ReadRows(const Value& list, Reader reader) {
    std::vector<Row> rows;
    rows.reserve(list.Items().size());
    for (const Value& item : list.Items()) {
      Row row;
      ReadValue(row, item, reader);
      // The first row whose key is not smaller is both where a duplicate would sit and where the
      // new row keeps the list sorted, which the binary search in Table::Find relies on. With 1
      // and 3 read, a 2 goes in before the 3, and a second 3 is refused.
      const auto place = std::ranges::lower_bound(rows, row.Key(), {}, &Row::Key);
      if (place != rows.end() && place->Key() == row.Key())
        throw ContentError(item, fmt::format("the key {} is repeated", row.Key()));
      rows.insert(place, std::move(row));
    }
    return rows;
  }

  template <class Sheet>
  static SheetEntry EntryOf() {
    using Row = Sheet::Row;
    return {
        .name = Sheet::table.name,
        .blankRow = [] { return WriteValue(Row()); },
        .fill =
            [](const Value& rows, Reader::Format format) {
              // The new list is complete before it is assigned, so a throw leaves the old rows and
              // the flag alone. Success frees the old rows, and references to them dangle.
              Sheet::table.rows = ReadRows<Row>(rows, {format});
              Sheet::isLoaded = true;
            },
        .check = [](const Value& rows, Reader::Format format) { ReadRows<Row>(rows, {format}); },
        .clear =
            [] {
              // Rows and flag must go together: with the flag still set, GetDictionary would hand
              // out an empty table instead of reading the file again.
              Sheet::table.rows.clear();
              Sheet::isLoaded = false;
            },
        .load = [] { Sheet::GetDictionary(); },
    };
  }

  template <class... Sheets>
  static std::vector<SheetEntry> EntriesOf() {
    return {EntryOf<Sheets>()...};
  }
};

const std::vector<SheetEntry>& AllSheets() {
  // Built once, at the first call, so references and iterators into it last. A sheet that is not
  // named here cannot load its file, since LoadPackagedSheet looks it up in this list and throws.
  static const std::vector<SheetEntry> sheets = SheetAccess::EntriesOf<
      AchievementDataSheet, DailyLoginSheet, DailyQuestSheet, DailyQuestGiftSheet, DamageBulletItemSheet,
      DataEnemySheet, LuckyWheelSheet, RankSheet, ShopUpgradeSheet, SkillsSheet, AirC10ThunderBoltSheet,
      AirC11AtomicBlasterSheet, AirC12SawBladeSheet, AirC1BataFDSheet, AirC1BataFDbSheet, AirC2SkyWraithSheet,
      AirC3FuryOfAresSheet, AirC6MacBirdSheet, AirC7TwilightXSheet, AirC8StarbombSheet, AirC9IceShardSheet,
      AirCConvertPowerSheet, AircraftSheet, AirCUpgradeCostSheet, DailyLogin30Sheet, EndGameVideoRewardSheet,
      ExtraLevelRequirementSheet, LevelClearRewardSheet, LuckyBoxEngineSheet, LuckyBoxGemSheet,
      LuckyBoxGoldSheet, NextWaveCoinEnlessSheet, NextWaveResourcesEventSheet, RateCardBoxSheet,
      StarChestSheet, EngineRankUpSheet, EngineRarityStatSheet, EngineRarityUpgradeSheet, EnginesSheet,
      EngineStarStatSheet, SellEnginesSheet, EventAccumulatedSheet, EventAccumulatedExchangeSheet,
      MissionEvent_Box1Sheet, MissionEvent_Box2Sheet, MissionEvent_Box3Sheet, RE_Accumulated_ASheet,
      RE_Accumulated_DSheet, RE_Accumulated_WSheet, DataEndlessSheet, WingSheet, WingOfDestruction4Sheet,
      WingOfGrace5Sheet, WingOfJustice1Sheet, WingOfRedemption2Sheet, WingOfResolution3Sheet,
      WingUpgradeCostSheet, WingM1GaltingSheet, WingM2AutoGaltingSheet, WingM3LazerSheet,
      WingM4DoubleGaltingSheet, WingM5HomingMissileSheet, WingM6SplasherSheet, WingM7LightningBladeSheet,
      WingM8CalamitySheet, WingM9CalamitySheet, WingmanSheet, WingMConvertPowerSheet,
      WingMUpgradeCostSheet>();
  return sheets;
}

void ClearSheets() {
  for (const SheetEntry& sheet : AllSheets())
    sheet.clear();
}

ON_RUN_END {
  ClearSheets();
}

void LoadPackagedSheet(std::string_view name) {
  const auto sheet = std::ranges::find(AllSheets(), name, &SheetEntry::name);
  if (sheet == AllSheets().end())
    throw std::logic_error(fmt::format("{}Sheet is not in the catalogue", name));
  // A sheet without a file is filled with an empty list and still counts as loaded, so the folder
  // is not searched again at each read.
  sheet->fill(ReadSheetFile(name, sheet->blankRow()), Reader::Format::Content);
}

void ThrowMissingRow(std::string_view sheet, int key) {
  ThrowMissingRow(sheet, std::to_string(key));
}

void ThrowMissingRow(std::string_view sheet, std::string_view key) {
  throw std::out_of_range(fmt::format("{}Sheet has no row \"{}\"", sheet, key));
}

}  // namespace korvane
