/*
 * Derives the names, sprites and description terms of devices from one table, keyed by the kind of
 * device. The table also decides which devices exist: a type with an empty or absent description
 * counts as missing, and Name then falls back to fixed texts. A content check compares the table's
 * terms with the assets.
 */
#include "core/device_looks.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"

namespace korvane {
namespace {

// A description's place in its list is its device's type, counted from 1. The empty aircraft
// entries hold places 4 and 5, and removing them would give every later ship the wrong text.
const std::map<DeviceKind, DeviceLooks::Kind> kKinds = {
    {DeviceKind::Aircraft,
     {"aircraft",
      'A',
      "item_name_uni_aircraft_card",
      {"msg_aircraft_BataFD01", "msg_aircraft_SkyWraith", "msg_aircraft_FuryOfAres", "", "",
       "msg_aircraft_mac_bird", "msg_aircraft_twilight_x", "msg_aircraft_starbomb", "msg_aircraft_ice_shard",
       "msg_aircraft_thunder_bolt", "msg_aircraft_atomic_blaster", "aircraft12_des"}}},
    {DeviceKind::Wingman,
     {"wingman",
      'D',
      "item_name_uni_drone_card",
      {"msg_wingman_gatling_gun", "msg_wingman_auto_galting_gun", "msg_wingman_lazer",
       "msg_wingman_double_galting", "msg_wingman_homing_missile", "msg_wingman_splasher",
       "msg_wingman_lightning_blade", "msg_wingman_calamity", "msg_wingman_salvation"}}},
    {DeviceKind::Wing,
     {"wing",
      'W',
      "item_name_uni_wing_card",
      {"des_wing_of_justice", "des_wing_of_redemption", "des_wing_of_resolution", "des_wing_of_destruction",
       "des_wing_of_grace"}}},
};

// The terms of the table above, which screens show through it.
CONTENT_CHECK {
  for (const auto& [kind, looks] : kKinds) {
    // Empty terms mark types without a device, so they are passed over and not reported.
    for (const std::string_view term : looks.descriptionTerms) {
      if (!term.empty() && !Assets::Exists("term", term))
        Log::Fault("The {} devices have no term \"{}\"", looks.prefix, term);
    }
    if (!Assets::Exists("term", looks.generalCardTerm))
      Log::Fault("The {} devices have no term \"{}\"", looks.prefix, looks.generalCardTerm);
  }
}

}  // namespace

// A kind that is not in the table makes at() throw, so a new kind needs a row before any screen
// asks for it.
const DeviceLooks::Kind& DeviceLooks::Of(DeviceKind kind) {
  return kKinds.at(kind);
}

std::string_view DeviceLooks::DescriptionTerm(Device device) {
  const auto& terms = Of(device.kind).descriptionTerms;
  // Aircraft 12 reads terms[11]. Types 0 and 13 fall outside the list and give an empty text, the
  // same answer as the gap at type 4.
  return device.type >= 1 && device.type <= std::ssize(terms) ? terms[device.type - 1] : "";
}

std::string DeviceLooks::Name(Device device) {
  // The term is made of prefix and type, such as "wing2_name", so each device in the table needs a
  // name term of that form.
  if (Exists(device)) return Localize(fmt::format("{}{}_name", Of(device.kind).prefix, device.type));
  if (device == AircraftTypeEnum::CandyPine) return "The name CandyPine is not defined";
  if (device == AircraftTypeEnum::RadiantStar) return "The name RadianStar is not defined";
  return device == WingTypeEnum::None ? "None Name" : "The name is not defined";
}

engine::TermArgument DeviceLooks::NameArgument(std::string_view name, Device device) {
  // A missing device has no term to look up again, so its fixed text is passed as a plain value.
  if (!Exists(device)) return {name, Name(device)};
  return engine::TermArgument::Noun(name, fmt::format("{}{}_name", Of(device.kind).prefix, device.type));
}

std::string DeviceLooks::IconSprite(Device device, int rank) {
  // Only ships are capped at rank X; wingmen and wings use the rank as given. Wing 2 at rank 3
  // gives "wing2_e3_idle_0".
  const int look = device.kind == DeviceKind::Aircraft ? std::min(rank, ToInt(Rank::X)) : rank;
  return fmt::format("{}{}_e{}_idle_0", Of(device.kind).prefix, device.type, look);
}

std::string DeviceLooks::RankSprite(Rank rank) {
  // Ranks above X take their sprites from a second set with its own prefix; X itself still belongs
  // to the first.
  return (rank > Rank::X ? "hangar_rank_new_" : "hangar_rank_") + EnumName(rank);
}

}  // namespace korvane
