#include "core/save/first_rewards.h"

#include "core/game_context.h"
#include "core/save/cache_game.h"

namespace korvane::FirstRewards {

bool AreReceived() {
  const int level = CacheGame::GetCurrentLevel();
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  if (GameContext::levelCampaignMode == GameContext::LevelCampaignMode::Normal)
    return level != CacheGame::GetMaxLevel(difficulty);
  return CacheGame::GetPassedLevelExtra(level, difficulty) == 1;
}

}  // namespace korvane::FirstRewards
