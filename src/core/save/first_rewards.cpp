#include "core/save/first_rewards.h"

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/profile/profile_fields.h"
#include "core/tables/level_sheets.h"

namespace korvane::FirstRewards {
namespace {

using Mode = GameContext::LevelCampaignMode;

void AddGifts(std::vector<Gift>& gifts, int level, Mode mode) {
  for (const Gift& gift : GiftsOf(level, mode))
    if (gift.amount > 0) gifts.push_back(gift);
}

}  // namespace

bool AreReceived() {
  const int level = CacheGame::GetCurrentLevel();
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  if (GameContext::levelCampaignMode == GameContext::LevelCampaignMode::Normal)
    return level != CacheGame::GetMaxLevel(difficulty);
  return CacheGame::GetPassedLevelExtra(level, difficulty) == 1;
}

std::array<Gift, 3> GiftsOf(int level, Mode mode) {
  const LevelClearRewardRow& row = LevelClearRewardSheet::Get(level);
  if (mode == Mode::Extra)
    return {
        {{row.TypeGift4, row.ValueGift4}, {row.TypeGift5, row.ValueGift5}, {row.TypeGift6, row.ValueGift6}}};
  return {
      {{row.TypeGift1, row.ValueGift1}, {row.TypeGift2, row.ValueGift2}, {row.TypeGift3, row.ValueGift3}}};
}

// A copy with no record of the levels won, as an older version writes, has won none of them: it takes them
// all from `own`, as a copy that has not won them does.
std::vector<Gift> WonOnlyIn(const PlayerProfileData& own, const PlayerProfileData& copy) {
  std::vector<Gift> gifts;
  // The first of each profile's highest levels is the Normal difficulty's, whose last win opened it.
  if (!own.currentLevel3Mode.empty()) {
    const int highest = std::min(own.currentLevel3Mode.front(), GameContext::TOTAL_LEVEL + 1);
    const int highestThere = copy.currentLevel3Mode.empty() ? 1 : copy.currentLevel3Mode.front();
    for (int level = std::max(highestThere, 1); level < highest; ++level)
      AddGifts(gifts, level, Mode::Normal);
  }
  const std::vector<int> extras = save::ExtraLevels();
  const std::vector<int>& passed = own.passedLevelExtraNormal;
  const std::vector<int>& passedThere = copy.passedLevelExtraNormal;
  for (size_t i = 0; i < std::min(extras.size(), passed.size()); ++i) {
    const bool isPassedThere = i < passedThere.size() && passedThere[i] == 1;
    if (passed[i] == 1 && !isPassedThere) AddGifts(gifts, extras[i], Mode::Extra);
  }
  return gifts;
}

}  // namespace korvane::FirstRewards
