/*
 * Keeps one of four panels open at a time, three packs and the card purchase, and hides the tab
 * buttons of the two packs that are sold once after they are bought. Clicks on tabs arrive through
 * OnClickTab and openings from elsewhere through Open, and both end in ShowPackInPopup, which does
 * the switching. What has been bought is read from CacheGame at each call and not kept here, so
 * following a newly loaded save only takes running the same checks again.
 */
#include "meta/shop/packs/popup_3pack.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/analytics/firebase_logger.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "meta/shop/packs/pack_tabs.h"
#include "online/state/online_state.h"

namespace korvane {

using Type = TypePackShowInPopup3Pack;

void Popup3Pack::Describe(Schema<Popup3Pack>& s) {
  s.Base<Component>().Fields(FIELD(popupStarterPackScript).Required(),
                             FIELD(popupPremiumPackScript).Required(), FIELD(popupVipPackScript).Required(),
                             FIELD(popupCardPurchase).Required(), FIELD(btnStarterPack).Required(),
                             FIELD(btnPremiumPack).Required(), FIELD(btnVipPack).Required(),
                             FIELD(btnCardPurchase).Required(), FIELD(glowBtnStarterPack).Required(),
                             FIELD(glowBtnPremiumPack).Required(), FIELD(glowBtnVipPack).Required(),
                             FIELD(glowBtnCardPurchase).Required());
  s.Operations(OP(ButtonStarterPack), OP(ButtonPremiumPack), OP(ButtonVipPack), OP(ButtonCardPurchase),
               OP(ButtonBack));
}
REGISTER_COMPONENT(Popup3Pack);

void Popup3Pack::Open(Type type) {
  // The popup is shown first and looked up afterwards. Without an instance the wanted tab is
  // dropped silently.
  PopupManagerOrlen::Show3PackPopup();
  if (const Ref<Popup3Pack> popup = Instance()) popup->ShowPackInPopup(type);
}

void Popup3Pack::OnEnabled() {
  ShowButtonStart();
  // The callback holds a bare this, so OnDisabled has to remove it.
  Online().account.session.loadedProfile.Add(this, [this] { TakeCopy(); });
}

void Popup3Pack::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

// A copy of the saved game taken meanwhile, another device's, may have bought a pack: one sold once loses its
// tab, and the popup opens on the next pack still for sale, as after a purchase here; the premium pack, while
// its days run, is not sold; the VIP pack brings a ship and a wing that the copy may own.
void Popup3Pack::TakeCopy() {
  ShowButtonStart();
  if (const Ref<PopupPremiumPack> premium = PopupPremiumPack::Instance();
      premium && popupPremiumPackScript->IsActiveSelf())
    premium->ShowOffer();
  if (const Ref<PopupVipPack> vip = PopupVipPack::Instance(); vip && popupVipPackScript->IsActiveSelf())
    vip->ShowOffer();
  // The flag counts only together with the open panel. A player who is reading the premium tab
  // stays there when the copy turns out to own the starter pack, and only the button goes.
  const bool isStarterGone =
      popupStarterPackScript->IsActiveSelf() && CacheGame::GetPurchasedStarterPack() == 1;
  const bool isVipGone = popupVipPackScript->IsActiveSelf() && CacheGame::GetPurchasedVIPPack() == 1;
  if (isStarterGone || isVipGone) ShowPackInPopup(Type::Config);
}

void Popup3Pack::ShowButtonStart() {
  // Exactly 1 means bought; any other value leaves the button in place.
  btnStarterPack->SetActive(CacheGame::GetPurchasedStarterPack() != 1);
  btnVipPack->SetActive(CacheGame::GetPurchasedVIPPack() != 1);
}

void Popup3Pack::ShowPackInPopup(Type type) {
  // Config asks for the first pack still unsold, in the order starter, VIP, premium. With starter
  // at 1 and VIP at 0 it becomes VipPack; with both at 1 it falls to PremiumPack, which has no
  // bought flag here.
  if (type == Type::Config) {
    if (CacheGame::GetPurchasedStarterPack() != 1) {
      type = Type::StarterPack;
    } else {
      type = CacheGame::GetPurchasedVIPPack() == 1 ? Type::PremiumPack : Type::VipPack;
    }
  }
  struct Tab {
    Type type;
    Ref<Object> panel;
    Ref<Object> glow;
  };
  const Tab tabs[] = {{Type::StarterPack, popupStarterPackScript, glowBtnStarterPack},
                      {Type::PremiumPack, popupPremiumPackScript, glowBtnPremiumPack},
                      {Type::VipPack, popupVipPackScript, glowBtnVipPack},
                      {Type::CardPurchase, popupCardPurchase, glowBtnCardPurchase}};
  // A type without a row in the table leaves before anything is switched off, so the open tab
  // stays instead of an empty popup. A new tab therefore needs its own row above.
  if (std::ranges::find(tabs, type, &Tab::type) == std::end(tabs)) return;
  // Off first, so that the tab that opens finds the others closed.
  for (const Tab& tab : tabs) {
    if (tab.type != type) tab.panel->SetActive(false), tab.glow->SetActive(false);
  }
  for (const Tab& tab : tabs) {
    if (tab.type == type) tab.panel->SetActive(true), tab.glow->SetActive(true);
  }
}

void Popup3Pack::OnClickTab(Type type) {
  if (!GameContext::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  ShowPackInPopup(type);
}

void Popup3Pack::ButtonStarterPack() {
  // OnClickTab tests the same flag but returns without telling, so the test is repeated here to
  // keep ignored clicks out of the log.
  if (GameContext::readyClickShowPopup) KorvaneFirebaseLogger::ClickBtnStarterPack();
  OnClickTab(Type::StarterPack);
}

void Popup3Pack::ButtonPremiumPack() {
  if (GameContext::readyClickShowPopup) KorvaneFirebaseLogger::ClickBtnPremiumPack();
  OnClickTab(Type::PremiumPack);
}

void Popup3Pack::ButtonVipPack() {
  if (GameContext::readyClickShowPopup) KorvaneFirebaseLogger::ClickBtnVipPack();
  OnClickTab(Type::VipPack);
}

void Popup3Pack::ButtonCardPurchase() {
  if (GameContext::readyClickShowPopup) FirebaseLogTessar::LogClickButton("CardPurchase");
  OnClickTab(Type::CardPurchase);
}

void Popup3Pack::ButtonBack() {
  // Closing waits for the same flag as changing tabs.
  if (!GameContext::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  PopupManagerOrlen::Hide3PackPopup();
}

}  // namespace korvane
