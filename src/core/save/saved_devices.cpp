/*
 * Builds the stored value for each trait of a device, with the keys that kKinds lists for the
 * device's kind. The key is made of affixes around the device's number for the unlock, and around
 * its name for level, rank and cards. Unlock, level and rank also carry a reporter, which passes a
 * value on to Report(); the cards and the uses are given none here.
 */
#include "core/save/saved_devices.h"

#include <array>

#include "core/save/save_reports.h"
#include "core/tables/device_sheets.h"

namespace korvane::save {
namespace {

// What stands before and after the device's name or number in a key.
struct Affixes {
  std::string_view prefix;
  std::string_view suffix;

  // For the unlock of aircraft 3 the pieces are MoKhoa, 3 and 1MayBay.
  Key Around(Key::Piece middle) const { return {prefix, middle, suffix}; }
};

struct KindKeys {
  Affixes unlock;
  std::string_view olderUnlock;  // Wings are newer than the scaled form, and have none.
  Affixes level;
  Affixes rank;
  Affixes cards;
  std::string_view generalCards;
  std::string_view endlessUses;
  bool firstIsFree;
  // A plain function pointer, which a lambda without captures turns into, lets the table be
  // constexpr.
  int (*beginRank)(int type);
};

constexpr std::array<KindKeys, 3> kKinds = {{
    {.unlock = {"MoKhoa", "1MayBay"},
     .olderUnlock = "SpaceShipIsUnlocked_",
     .level = {"", "_Aicraft_Level"},
     .rank = {"1maybayrank", "capdonangcap"},
     .cards = {"sothecuamoi", "conphithuyenspace"},
     .generalCards = "tongthechungcuaphithuyen",
     .endlessUses = "NumberAirCraftUsed_",
     .firstIsFree = true,
     .beginRank = [](int type) { return AircraftSheet::Get(type).begin_rank; }},
    {.unlock = {"DaMoKhoaMayBayPhu", "HayChua"},
     .olderUnlock = "SetWingManIsUnlocked_",
     .level = {"", "_Wingman_Level"},
     .rank = {"", "_Wingman_Rank"},
     .cards = {"sothecuamoimaybayphu", "conwingmanphithuyen"},
     .generalCards = "tongthechungcuamaybayphu",
     .endlessUses = "NumberDroneUsed_",
     .firstIsFree = true,
     .beginRank = [](int type) { return WingmanSheet::Get(type).begin_rank; }},
    {.unlock = {"UnlockWing_", ""},
     .olderUnlock = "",
     .level = {"WingLevel_", ""},
     .rank = {"WingRank_", ""},
     .cards = {"WingCard_", ""},
     .generalCards = "WingGeneralCards",
     .endlessUses = "NumberWingUsed_",
     .firstIsFree = false,
     .beginRank = [](int type) { return WingSheet::Get(type).begin_rank; }},
}};

const KindKeys& KeysOf(DeviceKind kind) {
  // Kinds count from 1 and the table from 0; at() throws for a kind outside 1 to 3.
  return kKinds.at(engine::ToInt(kind) - 1);
}

// The lambda holds copies, as it outlives this call, and looks up Report() only when it runs: a
// value can be built before the session has said how to report.
auto Reporting(Device device, DeviceChange change) {
  return [=](int value) { Report().DeviceChanged(device, change, value); };
}

}  // namespace

StoredInt UnlockOf(Device device) {
  const KindKeys& keys = KeysOf(device.kind);
  const Key key = keys.unlock.Around(device.type);
  StoredInt unlock = keys.olderUnlock.empty() ? Guarded(key) : Scaled(key, {keys.olderUnlock, device.type});
  // Wing 1 reads what is stored, as its kind has no free first device.
  if (keys.firstIsFree && device.type == 1) unlock.alwaysReads = 1;
  return unlock.Reported(Reporting(device, DeviceChange::Unlock));
}

StoredInt LevelOf(Device device) {
  return Guarded(KeysOf(device.kind).level.Around(device.Name()))
      .Reported(Reporting(device, DeviceChange::LevelUp));
}

StoredInt RankOf(Device device) {
  return Guarded(KeysOf(device.kind).rank.Around(device.Name()))
      .DefaultFrom([=] { return KeysOf(device.kind).beginRank(device.type); })
      .Reported(Reporting(device, DeviceChange::RankUp));
}

StoredInt CardsOf(Device device) {
  return Guarded(KeysOf(device.kind).cards.Around(device.Name()));
}

StoredInt GeneralCardsOf(DeviceKind kind) {
  return Guarded(KeysOf(kind).generalCards);
}

StoredInt EndlessUsesOf(Device device) {
  return Int({KeysOf(device.kind).endlessUses, device.type});
}

}  // namespace korvane::save
