/*
 * Shows how far one device has come and which action is open next: unlocking with cards, buying,
 * evolving or levelling up. Show first hides the optional parts, then picks a path by ownership
 * and unlock terms, and the helpers switch on what their path needs. It keeps no device between
 * calls, so it has to be called again after any change to the device, cards or currency.
 */
#include "meta/hangar/selection/device_progress.h"

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/hangar/device_views.h"

namespace korvane {
namespace {

constexpr char BUTTON_UPGRADE_ENABLE_SPRITE[] = "btn_upgrade_item_t";
// Where the gold and gem buy buttons stand when both are offered.
constexpr float BUTTON_GOLD_LEFT_X = -200;
constexpr float BUTTON_GEM_RIGHT_X = 200;
constexpr char BUTTON_UPGRADE_DISABLE_SPRITE[] = "btn_upgrade_item";
// The tutorial effect appears only while campaign progress is at or below this number.
constexpr int kLastHintedLevel = 3;

}  // namespace

USES_ASSETS("sprite", "btn_upgrade_item", "btn_upgrade_item_t", "card_0");
USES_ASSETS("term", "level_upgrade", "msg_unlock_by_card", "msg_unlock_level_to_purchase");

void DeviceProgress::Describe(Schema<DeviceProgress>& s) {
  s.Base<Component>().Fields(
      FIELD(btnCard).Required(), FIELD(cardBar).Required(), FIELD(btnEvolve).Required(),
      FIELD(sEvolveRedDot).Required(), FIELD(lUnlockMessage).Required(), FIELD(btnUnlock).Required(),
      FIELD(btnBuyGold).Required(), FIELD(lGoldPrice).Required(), FIELD(btnBuyGem).Required(),
      FIELD(lGemPrice).Required(), FIELD(upgradeSection).Required(), FIELD(lLevel).Required(),
      FIELD(levelBars).Required(), FIELD(btnUpgrade).Required(), FIELD(lUpgradeNumber).Required(),
      FIELD(sUpgradeIcon).Required(), FIELD(sUpgradeRedDot).Required(), FIELD(fxTutorialUpgrade),
      FIELD(sUpgradeSkillIcon));
}
REGISTER_COMPONENT(DeviceProgress);

void DeviceProgress::Show(Device device) {
  // The paths below mostly switch parts on, so without this reset a button from the device shown
  // before would remain.
  for (const Ref<Object>& part :
       {btnEvolve, Ref<Object>(lUnlockMessage->object), btnUnlock, btnBuyGold, btnBuyGem})
    part->SetActive(false);
  const bool isOwned = CacheGame::GetDeviceIsUnlocked(device);
  upgradeSection->SetActive(isOwned);
  sEvolveRedDot->SetActive(isOwned && DeviceUpgrade::CanEvolve(device));

  const DeviceUpgrade::UnlockTerms terms = DeviceUpgrade::UnlockTermsOf(device);
  // An unowned device with a card price stops here: the card bar counts towards the unlock, and
  // ShowEvolveProgress would overwrite it. Other devices show evolve progress even when not owned,
  // followed by the level row or the sale.
  if (!isOwned && terms.cards > 0) return ShowCardUnlock(device, terms.cards);
  ShowEvolveProgress(device);
  if (isOwned) return ShowLevel(device);
  if (terms.fromLevel > 0) ShowSale(device);
}

void DeviceProgress::ShowEvolveProgress(Device device) {
  btnCard->SetSprite("card_0");
  const std::optional<DeviceUpgrade::EvolveNeeds> needs = DeviceUpgrade::NeedsOfNextRank(device);
  // At the top rank the evolve button keeps the hidden state that Show gave it.
  if (!needs) return cardBar->ShowMax();
  cardBar->Show(needs->specificCards, needs->generalCards, needs->cards);
  btnEvolve->SetActive(true);
}

void DeviceProgress::ShowLevel(Device device) {
  const int level = CacheGame::GetDeviceLevel(device);
  lLevel->SetText(
      fmt::format("{}: {}/{}", Localize("level_upgrade"), level, DeviceUpgrade::LevelCap(device)));
  // A full row starts afresh with the next level.
  const int barCount = static_cast<int>(levelBars.size());
  // With five bars, level 5 gives 4 % 5 + 1 = 5 lit and level 6 gives 5 % 5 + 1 = 1. Level 0 is
  // handled apart and lights none.
  const int lit = level > 0 ? (level - 1) % barCount + 1 : 0;
  for (int i = 0; i < barCount; ++i)
    levelBars[i]->SetActive(i < lit);
  if (sUpgradeSkillIcon)
    sUpgradeSkillIcon->SetSprite(HangarValue::SkillSpriteName(DeviceUpgrade::SkillAt(device, Rank::C)));
  ShowLevelPrice(device);
}

void DeviceProgress::ShowLevelPrice(Device device) {
  const std::optional<DeviceUpgrade::Price> price = DeviceUpgrade::PriceOfNextLevel(device);
  // Without a price for a next level the button goes away altogether. At the cap of the present
  // rank a price may still exist, and then the button stays with its disabled sprite.
  btnUpgrade->object->SetActive(price.has_value());
  if (!price) return;
  lUpgradeNumber->SetNumber(price->amount);
  sUpgradeIcon->SetSprite(HangarValue::BuyResourceSpriteName(price->currency));

  const bool isCapped = CacheGame::GetDeviceLevel(device) >= DeviceUpgrade::LevelCap(device);
  btnUpgrade->SetSprite(isCapped ? BUTTON_UPGRADE_DISABLE_SPRITE : BUTTON_UPGRADE_ENABLE_SPRITE);
  const bool canBuy = DeviceUpgrade::CanLevelUp(device);
  sUpgradeRedDot->SetActive(canBuy);
  if (fxTutorialUpgrade)
    fxTutorialUpgrade->SetActive(canBuy && CacheGame::GetMaxLevel3Difficult() <= kLastHintedLevel);
}

void DeviceProgress::ShowCardUnlock(Device device, int needed) {
  const int held = SornCacheGame::GetDeviceCards(device);
  btnCard->SetSprite(HangarValue::CardSpriteName(device));
  // The middle argument is the general cards, given as 0 because only the device's own cards count
  // here. Holding 30 of 50 shows the message, and holding 50 shows the unlock button instead.
  cardBar->Show(held, 0, needed);
  btnUnlock->SetActive(held >= needed);
  lUnlockMessage->object->SetActive(held < needed);
  lUnlockMessage->SetTerm("msg_unlock_by_card");
}

void DeviceProgress::ShowSale(Device device) {
  const DeviceUpgrade::UnlockTerms terms = DeviceUpgrade::UnlockTermsOf(device);
  // Progress equal to fromLevel is enough to buy. Below it the method returns before any buy
  // button is switched on.
  if (CacheGame::GetMaxLevel3Difficult() < terms.fromLevel) {
    lUnlockMessage->object->SetActive(true);
    return lUnlockMessage->SetTerm("msg_unlock_level_to_purchase", {{"level_number", terms.fromLevel}});
  }
  const bool offersBoth = terms.gold >= 1 && terms.gems >= 1;
  btnBuyGold->SetActive(terms.gold >= 1);
  // The gem button also steps in when there is no gold price, so at least one button shows. Gold
  // 1000 with gems 50 puts the two at -200 and 200; gold 0 with gems 50 leaves the gem button
  // alone at 0. The gold button must be set first, as its state is read here.
  btnBuyGem->SetActive(!btnBuyGold->IsActiveSelf() || offersBoth);
  const auto placeAt = [](const Ref<Object>& button, float x) {
    button->SetLocalPosition2D({x, button->LocalPosition().y});
  };
  // The positions are set on every call, so a button moved aside for an earlier device returns to
  // the middle when it stands alone.
  placeAt(btnBuyGold, offersBoth ? BUTTON_GOLD_LEFT_X : 0);
  placeAt(btnBuyGem, offersBoth ? BUTTON_GEM_RIGHT_X : 0);
  lGoldPrice->SetText(GameContext::FormatNumber(terms.gold));
  lGemPrice->SetText(GameContext::FormatNumber(terms.gems));
}

}  // namespace korvane
