/*
 * Runs a shop page whose lines each sell the levels of one upgrade for gold. A line keeps no level
 * or price of its own: it reads the level from the save and the price from a sheet whenever it
 * needs them, and Refresh redraws it from these. After a purchase the line asks its manager to
 * refresh the whole page. Each purchase also counts towards an achievement and may light the
 * quests' glow through a callback that is registered from outside.
 */
#include "meta/hangar/upgrade_shop/item_upgrade_manager.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/shop_widgets.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/wallet.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "core/tables/weapon_sheets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

constexpr int kDots = 10;
constexpr float kToastSeconds = 1;
constexpr Vec2 kToolTipOffset{0, -100};

// Created on first use, so a callback can be registered even while other static objects are still
// being set up.
std::function<void()>& QuestsGlow() {
  static std::function<void()> glow;
  return glow;
}

void CountUpgrade() {
  const std::string achievement = EnumName(GameContext::TypeItemAchievements::GetUpgrade);
  CacheGame::SetNumberAchievementAchieved(achievement,
                                          CacheGame::GetNumberAchievementAchieved(achievement) + 1);
  const std::function<void()>& glow = QuestsGlow();
  // The callback may never have been set, and calling an empty std::function throws.
  if ((Scenes::Current() == SceneNames::kHome || Scenes::Current() == SceneNames::kMap) && glow) glow();
}

}  // namespace

// A later call replaces the earlier callback. The constant true lets the call serve as the
// initialiser of a static variable.
bool ItemUpgradeManager::GlowQuestsWith(std::function<void()> glow) {
  QuestsGlow() = std::move(glow);
  return true;
}

USES_ASSETS("sprite", "bar_upgrade_dot{0,1}", "btn_upgrade_item", "btn_upgrade_item_t");
USES_ASSETS("term", "notifi_shop_upgraded", "upgrade_level");

void UpgradeShopLine::Describe(Schema<UpgradeShopLine>& s) {
  s.Base<Component>().Fields(FIELD(item).Required(), FIELD(type).Required(), FIELD(typeName).Required(),
                             FIELD(toolTip).Required(), FIELD(lLevel).Required(), FIELD(lPrice).Required(),
                             FIELD(btnBuy).Required(), FIELD(dots).Required());
  s.Operations(OP(ClickButtonBuy), OP(ShowToolTip));
}
REGISTER_COMPONENT(UpgradeShopLine);

// Shows the block of ten that holds the current level. With 25 levels, level 10 gives 10 shown and
// 10 filled, level 11 gives 10 and 1, and level 21 gives 5 and 1. Subtracting 1 first keeps a full
// row in view at level 10; max covers level 0.
UpgradeShopLine::Dots UpgradeShopLine::DotsFor(int level, int totalLevel) {
  const int tensBehind = std::max(level - 1, 0) / kDots * kDots;
  return {.shown = std::min(totalLevel - tensBehind, kDots), .filled = level - tensBehind};
}

const ShopUpgradeRow& UpgradeShopLine::Prices() const {
  return ShopUpgradeSheet::Get(item + type + "Price");
}

int UpgradeShopLine::Level() const {
  return CacheGame::GetCurrentLvShopUpgrade(item, type);
}

std::optional<int> UpgradeShopLine::NextPrice() const {
  if (Level() >= static_cast<int>(Prices().totalLevel)) return std::nullopt;
  // The list is indexed by the level being bought, so at level 0 the price is element 1. at()
  // throws if the sheet lists fewer prices than totalLevel calls for.
  return static_cast<int>(Prices().list_PriceValue.at(Level() + 1));
}

void UpgradeShopLine::Refresh() {
  const auto [shown, filled] = DotsFor(Level(), Prices().totalLevel);
  for (int i = 0; i < std::ssize(dots); ++i) {
    dots[i]->object->SetActive(i < shown);
    dots[i]->SetSprite(i < filled ? "bar_upgrade_dot1" : "bar_upgrade_dot0");
  }
  lLevel->SetText(Localize("upgrade_level", {{"level", Level()}}));

  const std::optional<int> price = NextPrice();
  btnBuy->object->SetActive(price.has_value());
  // At the top level the button is hidden, and there is no price to write.
  if (!price) return;
  lPrice->SetText(GameContext::FormatNumber(*price));
  btnBuy->SetSprite(Wallet::Balance(BuyType::Gold) >= *price ? "btn_upgrade_item_t" : "btn_upgrade_item");
}

void UpgradeShopLine::ClickButtonBuy() {
  // Read before the level goes up: afterwards NextPrice would give the cost of the level after
  // this one, or none at all.
  const std::optional<int> price = NextPrice();
  if (!price || PopupManagerOrlen::IsToastPending()) return;
  SoundManager::PlayClickButton();
  // Too little gold ends here, with the click sound as the only response.
  if (Wallet::Balance(BuyType::Gold) < *price) return;

  CacheGame::SetCurrentLvShopUpgrade(item, type, Level() + 1);
  CountUpgrade();
  Wallet::Add(BuyType::Gold, -*price, Why_SourceSink::Other, Where_SourceSink::Unknown);
  PopupManagerOrlen::ShowTextNotifiToast(
      Localize(typeName) + ": " + Localize("notifi_shop_upgraded", {{"level_number", Level()}}),
      /*clickSuccess=*/true, kToastSeconds);
  // Refreshes all lines, not just this one, because the gold spent may have put the others' next
  // levels out of reach.
  object->GetComponentInParent<ItemUpgradeManager>()->ShowStartInfo();
}

void UpgradeShopLine::ShowToolTip() {
  object->GetComponentInParent<ItemUpgradeManager>()->ShowToolTip(*object, Localize(toolTip));
}

void ItemUpgradeManager::Describe(Schema<ItemUpgradeManager>& s) {
  s.Base<Component>().Fields(FIELD(lines).Required(), FIELD(objToolTip).Required());
  s.Operations(OP(ShowStartInfo));
}
REGISTER_COMPONENT(ItemUpgradeManager);

void ItemUpgradeManager::ShowStartInfo() {
  for (const Ref<UpgradeShopLine>& line : lines)
    line->Refresh();
}

// One tooltip serves all lines: it is moved to the line that asked, shifted by -100 in y, and
// given that line's text.
void ItemUpgradeManager::ShowToolTip(const Object& line, std::string_view text) {
  objToolTip->object->SetActive(true);
  objToolTip->ChangeToolTipOpen({line.LocalPosition2D() + kToolTipOffset, 0}, text);
}

}  // namespace korvane
