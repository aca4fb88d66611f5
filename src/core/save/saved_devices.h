// The values that every aircraft, wingman and wing has. The stores name them per kind and for any Device.
#pragma once

#include "core/device_types.h"
#include "core/save/stored_value.h"

namespace korvane::save {

// The first aircraft and the first wingman always read as unlocked.
StoredInt UnlockOf(Device device);
StoredInt LevelOf(Device device);
// Until one is stored, the first rank that the device's table gives it.
StoredInt RankOf(Device device);
StoredInt CardsOf(Device device);
StoredInt GeneralCardsOf(DeviceKind kind);
// Endless runs flown with the device, for the quests.
StoredInt EndlessUsesOf(Device device);

}  // namespace korvane::save
