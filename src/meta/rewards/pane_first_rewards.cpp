/*
 * Fills the pane's cells with the current level's first-clear gifts and, in the win popup, pays
 * them out in the same pass. The level and difficulty come from the shared game state as the pane
 * is enabled, so both must be set before that. The content check runs the gift tables of the
 * normal and extra levels against the reward catalog, which the cells and the granting rely on.
 */
#include "meta/rewards/pane_first_rewards.h"

#include <array>

#include "core/save/cache_game.h"
#include "core/save/first_rewards.h"
#include "core/tables/level_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/element_item_info.h"

namespace korvane {
namespace {

using Mode = GameContext::LevelCampaignMode;

using FirstRewards::Gift;
using FirstRewards::GiftsOf;

// A gift fails on a type that the catalog does not find or on an amount below 1, so 0 is a fault
// too.
void CheckGifts(int level, Mode mode) {
  for (const Gift& gift : GiftsOf(level, mode)) {
    if (!RewardCatalog::FindGift(gift.type) || gift.amount < 1)
      Log::Fault("Level {} has the first-clear gift {} x \"{}\"", level, gift.amount, gift.type);
  }
}

}  // namespace

// A misspelt gift would silently grant nothing.
CONTENT_CHECK {
  for (int level = 1; level <= GameContext::TOTAL_LEVEL; ++level)
    CheckGifts(level, Mode::Normal);
  for (const auto& extra : ExtraLevelRequirementSheet::GetDictionary())
    CheckGifts(extra.level, Mode::Extra);
}

void FirstRewardCell::Describe(Schema<FirstRewardCell>& s) {
  s.Base<Component>().Fields(FIELD(sGift).Required(), FIELD(lNumGift).Required(),
                             FIELD(sGiftDone).Required());
}
REGISTER_COMPONENT(FirstRewardCell);

// The cell's own object must also carry an ElementItemInfo, which gets the same type and amount as
// the cell shows.
void FirstRewardCell::ShowGift(std::string_view giftType, int amount, bool isReceived) {
  const Reward* reward = RewardCatalog::FindGift(giftType);
  sGift->SetSprite(reward ? reward->GiftIcon() : "");
  lNumGift->SetText(GameContext::FormatNumber(amount));
  sGiftDone->SetActive(isReceived);
  GetComponent<ElementItemInfo>()->CreateItem(giftType, amount);
}

void PaneFirstRewards::Describe(Schema<PaneFirstRewards>& s) {
  s.Base<Component>().Fields(FIELD(cells).Required(), FIELD(typeShow));
}
REGISTER_COMPONENT(PaneFirstRewards);

bool PaneFirstRewards::isReceivedFirstRewards() {
  return FirstRewards::AreReceived();
}

// In the win popup nothing here asks whether the gifts were received before: each enabling grants
// them, so whoever enables the pane decides that.
void PaneFirstRewards::OnEnabled() {
  const bool grants = typeShow == TypeShowPaneFirstRewards::PopupGameComplete;
  const auto gifts = GiftsOf(CacheGame::GetCurrentLevel(), GameContext::levelCampaignMode);
  for (size_t i = 0; i < gifts.size(); ++i) {
    const auto [type, amount] = gifts[i];
    // The win popup ticks its gifts without asking the save, as they are granted just below.
    cells.at(i)->ShowGift(type, amount, grants || isReceivedFirstRewards());
    if (!grants) continue;
    GameContext::AddGiftToPlayer(type, amount, /*displayImmediately=*/true,
                                 Why_SourceSink::FirstRewardEndGame, Where_SourceSink::FirstEndGame);
  }
}

}  // namespace korvane
