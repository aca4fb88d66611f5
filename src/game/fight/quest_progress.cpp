/*
 * Adds to counters that CacheGame keeps by name: each call reads the old count, adds through
 * BoundedSum and writes the result back.
 */
#include "game/fight/quest_progress.h"

#include "core/save/bounded_sum.h"

#include "core/save/cache_game.h"

namespace korvane {

void AddProgress(GameContext::TypeItemAchievements achievement, int amount) {
  // The constant's own name is the key, so renaming a constant would start a new count.
  const std::string name(engine::EnumName(achievement));
  CacheGame::SetNumberAchievementAchieved(name,
                                          BoundedSum(CacheGame::GetNumberAchievementAchieved(name), amount));
}

void AddProgress(std::initializer_list<GameContext::TypeItemDailyQuest> quests, int amount) {
  for (const GameContext::TypeItemDailyQuest quest : quests) {
    const std::string name(engine::EnumName(quest));
    CacheGame::SetNumberDailyQuestAchieved(name,
                                           BoundedSum(CacheGame::GetNumberDailyQuestAchieved(name), amount));
  }
}

}  // namespace korvane
