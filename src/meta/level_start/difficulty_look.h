// How the map and its popups show each of the campaign's three difficulties.
#pragma once

#include <string_view>

#include "core/game_context.h"
#include "engine/base/color.h"

namespace korvane {

struct DifficultyLook {
  static constexpr std::string_view kExtraStar = "icon_viostar_ingame";
  static constexpr std::string_view kMissingStar = "icon_blackstar_ingame";

  // Of the stored difficulty. A text that is none of the three looks like Normal.
  static const DifficultyLook& Current();

  // Whether star 1, 2 or 3 of a level is earned in the stored difficulty, and the sprite that shows it.
  static bool HasStar(int level, int star, GameContext::LevelCampaignMode mode);
  static std::string_view StarSprite(int level, int star, GameContext::LevelCampaignMode mode);

  std::string_view name;
  std::string_view star;
  std::string_view node;
  engine::Color route;
  engine::Color cloud;
};

}  // namespace korvane
