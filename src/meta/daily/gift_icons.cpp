#include "meta/daily/gift_icons.h"

#include <array>
#include <utility>

#include "engine/content/assets.h"

namespace korvane {

USES_ASSETS("sprite", "icon_coin", "icon_dailyquest_powerup", "icon_dailyquest_time", "icon_life",
            "icon_daily_quest_gem");

std::string_view DailyGiftIcon(std::string_view gift) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kIcons = {{
      {"Gold", "icon_coin"},
      {"PowerUp", "icon_dailyquest_powerup"},
      {"EMP", "icon_dailyquest_time"},
      {"Life", "icon_life"},
      {"Gem", "icon_daily_quest_gem"},
  }};
  for (const auto& [name, icon] : kIcons)
    if (name == gift) return icon;
  return "";
}

}  // namespace korvane
