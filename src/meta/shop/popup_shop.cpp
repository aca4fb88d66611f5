/*
 * Shows one shop panel at a time and lights the matching tab button. Callers elsewhere go through
 * Open, which brings up the popup before choosing the tab, while the buttons go through OnClickTab
 * or, for random cards, through gate checks first. Both ways end in ShowPanelInShop, which holds
 * the table pairing each tab type with its panel and highlight.
 */
#include "meta/shop/popup_shop.h"

#include "app/feature_gates.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/main_scene.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

using Popups = PopupManagerOrlen;
using Type = TypePanelShowInShop;

struct Tab {
  Type type;
  Ref<Object> panel;
  Ref<Object> highlight;
};

}  // namespace

void PopupShop::Describe(Schema<PopupShop>& s) {
  s.Base<Component>().Fields(FIELD(panelIAPGold).Required(), FIELD(panelIAPGem).Required(),
                             FIELD(panelIAPEvent).Required(), FIELD(panelIAPCardRandom).Required(),
                             FIELD(glowSelectBtnIAPGold).Required(), FIELD(glowSelectBtnIAPGem).Required(),
                             FIELD(glowSelectBtnIAPEvent).Required(),
                             FIELD(glowSelectBtnIAPCardRandom).Required());
  s.Operations(OP(IAP_Gold_Button), OP(IAP_Gem_Button), OP(IAP_Event_Button), OP(IAP_Card_Random),
               OP(BackButton));
}
REGISTER_COMPONENT(PopupShop);

void PopupShop::Open(Type tab) {
  Popups::Prepare(Popups::POPUP_SHOP);
  Popups::ShowShopPopup();
  // Without a shop instance in the scene no tab is chosen.
  if (const Ref<PopupShop> shop = Instance()) shop->ShowPanelInShop(tab);
}

void PopupShop::ShowPanelInShop(Type typeShow) {
  Popups::HidePopupSaleGoldGem();
  Popups::HidePopupPushInfinityPack();
  const Tab tabs[] = {{Type::IapGold, panelIAPGold, glowSelectBtnIAPGold},
                      {Type::IapGem, panelIAPGem, glowSelectBtnIAPGem},
                      {Type::ComboEvent, panelIAPEvent, glowSelectBtnIAPEvent},
                      {Type::CardRandom, panelIAPCardRandom, glowSelectBtnIAPCardRandom}};
  // CardPurchase has no row of its own and lands on the event panel. A type that matches no row
  // leaves the panels as they were, though the two pushed offers above have already been closed.
  const Tab* chosen =
      std::ranges::find(tabs, typeShow == Type::CardPurchase ? Type::ComboEvent : typeShow, &Tab::type);
  if (chosen == std::end(tabs)) return;
  for (const Tab& tab : tabs) {
    if (tab.panel) tab.panel->SetActive(&tab == chosen);
    tab.highlight->SetActive(&tab == chosen);
  }
}

void PopupShop::OnClickTab(Type tab) {
  SoundManager::PlayClickButton();
  ShowPanelInShop(tab);
}

void PopupShop::IAP_Card_Random() {
  // The switch is tested before the click sound and the connection after it, so a switched-off tab
  // stays silent, while an offline click sounds but leaves the current tab showing.
  if (!Gate::IsSwitchedOn(&SCVersionConfig::canRandomCardShop, &SCVersionConfig::isMaintainRandomCardShop))
    return;
  SoundManager::PlayClickButton();
  if (Gate::IsOnline()) ShowPanelInShop(Type::CardRandom);
}

void PopupShop::BackButton() {
  SoundManager::PlayClickButton();
  // In the trial scene, going back leaves for the home scene instead of hiding the popup, and
  // returns before the level's counter is touched.
  if (Scenes::Current() == SceneNames::kTrial)
    return MainScene::Instance()->LoadNewSceneFromMain(SceneNames::kHome);
  Popups::HideShopPopup();
  // Gold bought during a level shows in its counter.
  if (const Ref<PanelUITop> hud = PanelUITop::Instance()) hud->SetTextCoin(0, false);
}

}  // namespace korvane
