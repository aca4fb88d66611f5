/*
 * Turns a named entry of the loadouts file into devices with a level and rank, and writes them to
 * the saved game. Each slot's level comes from its curve at the campaign level, and its rank
 * follows from that level.
 */
#include "support/loadout.h"

#include <cmath>

#include <fmt/core.h>

#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/saved_devices.h"
#include "core/tables/device_sheets.h"
#include "core/tables/level_curve.h"
#include "engine/base/folders.h"

namespace support {
namespace {

using namespace korvane;
using Slot = Loadout::Slot;

std::optional<Slot> ReadSlot(const Value& slot, DeviceKind kind, int campaignLevel) {
  if (slot.IsNull()) return std::nullopt;
  const LevelCurve curve(slot["level"]);
  // A slot stays empty until the campaign reaches the start of its curve.
  if (campaignLevel < curve.FirstLevel()) return std::nullopt;

  const Device device(kind, static_cast<int>(slot["type"].AsInt()));
  return Loadout::AtLevel(device, static_cast<int>(std::lround(curve.Line(campaignLevel))));
}

// Gives the type to select, which is 0 for an empty slot.
int Acquire(const std::optional<Slot>& slot) {
  if (!slot) return 0;
  save::UnlockOf(slot->device).SetLocal(1);
  save::LevelOf(slot->device).SetLocal(slot->level);
  save::RankOf(slot->device).SetLocal(ToInt(slot->rank));
  return slot->device.type;
}

}  // namespace

Loadout Loadout::Named(std::string_view name, int campaignLevel) {
  const Value file = LoadYaml(Folders::Content() + "/settings/loadouts.yaml");
  const Value& loadout = file[name];
  const std::optional<Slot> ship = ReadSlot(loadout["ship"], DeviceKind::Aircraft, campaignLevel);
  // This also throws for a known loadout whose ship has a curve that starts after this campaign
  // level.
  if (!ship) throw ContentError(file, "no loadout with a ship is called " + std::string(name));
  return {*ship, ReadSlot(loadout["leftWingman"], DeviceKind::Wingman, campaignLevel),
          ReadSlot(loadout["rightWingman"], DeviceKind::Wingman, campaignLevel),
          ReadSlot(loadout["wing"], DeviceKind::Wing, campaignLevel)};
}

// The first row that reaches the level wins, so the rows must come in ascending order: with maxima
// of 10 and 20, level 11 takes the second.
Slot Loadout::AtLevel(Device device, int level) {
  for (const RankRow& rank : RankSheet::GetDictionary()) {
    if (level <= rank.max_level) return Slot{device, level, Rank(rank.index)};
  }
  throw ContentError(fmt::format("no rank admits level {}", level));
}

// Acquire runs before each setter, so a device is unlocked and levelled before it is selected. Its
// level and rank are set without regard to what the save holds, even if that is higher. Two
// wingmen of the same type share one entry, where the right one's level is written last.
void Loadout::Equip() const {
  CacheGame::SetSpaceShipUserSelectedVellQO(Acquire(ship));
  CacheGame::SetSpaceShipUserSelectedExtraLevel(ship.device.type);
  CacheGame::SetWingManLeftUserSelected(Acquire(leftWingman));
  CacheGame::SetWingManRightUserSelected(Acquire(rightWingman));
  CacheGame::SetWingUserSelected(Acquire(wing));
}

}  // namespace support
