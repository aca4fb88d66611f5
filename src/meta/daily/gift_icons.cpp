/*
 * Looks a gift up by name in one constant table and answers with its sprite or with a worded
 * amount. Both functions share the same lookup, so a gift added to the table is known to both.
 */
#include "meta/daily/gift_icons.h"

#include <fmt/core.h>

#include <array>

#include "core/game_context.h"
#include "engine/content/assets.h"

namespace korvane {
namespace {

struct Gift {
  std::string_view name;
  std::string_view icon;
  std::string_view term;
};

constexpr std::array<Gift, 5> kGifts = {{
    {"Gold", "icon_coin", "gold"},
    {"PowerUp", "icon_dailyquest_powerup", "power_up"},
    {"EMP", "icon_dailyquest_time", "ActiveSkill"},
    {"Life", "icon_life", "life"},
    {"Gem", "icon_daily_quest_gem", "gem"},
}};

// Names must match exactly, including case. Returns null for an unknown gift, which both callers
// turn into a fallback.
const Gift* Find(std::string_view gift) {
  const auto found = std::ranges::find(kGifts, gift, &Gift::name);
  return found == kGifts.end() ? nullptr : &*found;
}

}  // namespace

// Kept in step with kGifts by hand, like the terms below.
USES_ASSETS("sprite", "icon_coin", "icon_dailyquest_powerup", "icon_dailyquest_time", "icon_life",
            "icon_daily_quest_gem");
USES_ASSETS("term", "gold", "power_up", "ActiveSkill", "life", "gem");

std::string_view DailyGiftIcon(std::string_view gift) {
  const Gift* found = Find(gift);
  return found ? found->icon : "";
}

std::string DailyGiftAmount(std::string_view gift, int amount) {
  const Gift* found = Find(gift);
  // A gift missing from the table is shown by its raw name, so 5 of "Foo" reads "5 Foo".
  return found ? GameContext::AmountOf(amount, found->term)
               : fmt::format("{} {}", GameContext::FormatNumber(amount), gift);
}

}  // namespace korvane
