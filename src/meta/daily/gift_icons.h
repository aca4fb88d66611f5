// The sprite and the name of a gift on the daily login's days and the achievements' buttons: empty for a gift
// they do not show with an icon or name of its own.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

std::string_view DailyGiftIcon(std::string_view gift);
// "1.000 gold", "2 Power-ups": the amount and the gift's name in the player's language, as a toast says it.
std::string DailyGiftAmount(std::string_view gift, int amount);

}  // namespace korvane
