// The sprite of a gift on the daily login's days and the achievements' buttons: empty for a gift they do
// not show with an icon of its own.
#pragma once

#include <string_view>

namespace korvane {

std::string_view DailyGiftIcon(std::string_view gift);

}  // namespace korvane
