// What a device is called and how it looks, for every screen and for the battle, which shows a ship's hull
// and names what it lends. Texts are in the current language; a type that does not exist gives a fixed
// English text, not an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/device_types.h"
#include "engine/text/localization.h"

namespace korvane {

struct DeviceLooks {
  // The backgrounds of a row in the selection popups.
  static constexpr std::string_view kNormalBG = "hangar_item_BG";
  static constexpr std::string_view kSelectedBG = "hangar_item_BG3";
  static constexpr std::string_view kDisableBG = "hangar_item_BG_off";

  struct Kind {
    std::string_view prefix;  // Of its name terms and sprites.
    char cardLetter;
    std::string_view generalCardTerm;
    std::vector<std::string_view> descriptionTerms;  // By type, from 1. Empty where the type has no device.
  };
  static const Kind& Of(DeviceKind kind);
  // Empty where the type has no device.
  static std::string_view DescriptionTerm(Device device);
  static bool Exists(Device device) { return !DescriptionTerm(device).empty(); }

  static std::string Name(Device device);
  // The name as a term's argument `name`, which a label that shows the term writes anew in each language
  // that it switches to, as it does the term.
  static engine::TermArgument NameArgument(std::string_view name, Device device);
  // A ship keeps the look of rank X at the ranks above it.
  static std::string IconSprite(Device device, int rank);
  static std::string RankSprite(Rank rank);
};

}  // namespace korvane
