// The code by which the server knows the player, kept in the saved game. The login sets it; the analytics
// name the player by it.
#pragma once

#include <string>
#include <string_view>

namespace korvane::save {

std::string PlayerCode();
void SetPlayerCode(std::string_view code);
void ForgetPlayerCode();

}  // namespace korvane::save
