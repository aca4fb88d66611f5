// The pages of the app store, where the game is rated and updated.
#pragma once

#include <string>

namespace korvane {

void OpenStorePage(const std::string& identifier);
void OpenOwnStorePage();
// Ends the prompts to rate the game, and completes that quest.
void MarkGameRated();

}  // namespace korvane
