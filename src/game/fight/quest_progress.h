// Counts something done in battle towards an achievement or the daily quests.
#pragma once

#include <initializer_list>

#include "core/game_context.h"

namespace korvane {

void AddProgress(GameContext::TypeItemAchievements achievement, int amount);
// Quests come in an easy and a hard form that count the same thing.
void AddProgress(std::initializer_list<GameContext::TypeItemDailyQuest> quests, int amount);

}  // namespace korvane
