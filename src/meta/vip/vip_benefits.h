// The VIP levels as the screens describe them, and the points that purchases bring. What a level really
// changes is in vip_bonus_value.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Levels count from 1.
std::string VipIconName(int level);
// What the level adds to those below it, in the current language.
std::vector<std::string> VipBenefitTexts(int level);
std::string VipSystemDescription(std::string_view key);

// 0 for a product that brings none.
int VipPointsOfProduct(std::string_view productId);

}  // namespace korvane
