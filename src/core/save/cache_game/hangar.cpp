/*
 * Builds the two hangar entries that carry their own report: the chosen ship reports the
 * selection, a secondary weapon's unlock the profile.
 */
#include "core/save/cache_game/hangar.h"

#include "core/save/save_reports.h"

namespace korvane::save {

StoredInt Hangar::SelectedShip() {
  return Scaled("MayBayMangVaoChoi", "SpaceShipUserSelected", 1).Reported([](int) { Report().Selection(); });
}

StoredInt Hangar::SecondaryWeaponUnlock(int weapon) {
  return Scaled({"VuKhiThu2MoKhoa", weapon, "HayChua"}, {"SetSecondaryWeaponIsUnlocked", weapon})
      .Reported([](int) { Report().Profile("SetSecondaryWeaponIsUnlocked"); });
}

}  // namespace korvane::save
