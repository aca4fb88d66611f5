/*
 * Shows the rows of packs for one currency, sends their purchases to the store and grants what
 * comes back. SetSalePackStart decides which rows are doubled, and Show writes the result into
 * each row, including numSaleUse, the amount that OnPurchaseSuccessed later grants. The player is
 * thus paid what the row displayed. The rows are worked out again when the panel is enabled, when
 * a profile is loaded and after a purchase notice that carries no payload.
 */
#include "meta/shop/popup_iap.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/iap_packs.h"
#include "meta/store/orlen_utils.h"
#include "meta/store/panel_coin_gem.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kNoticeDelay = 0.56f;
constexpr float kNoticeSeconds = 1.8f;

std::string PriceText(const std::string& product) {
  return OrlenUtils::GetIapLocalizedPrice(product);
}

}  // namespace

// These are the backgrounds that Show chooses between by name.
USES_ASSETS("sprite", "IAP_itemBG2", "IAP_itemBG3", "IAP_itemBG4", "IAP_itemBG4_2");
USES_ASSETS("term", "Notifi_HaveReceived_ChangeKey");

void IapPackRow::Describe(Schema<IapPackRow>& s) {
  s.Base<Component>().Fields(FIELD(pack), FIELD(sBgPack).Required(), FIELD(titleOrigiObj).Required(),
                             FIELD(titleOneTimeObj).Required(), FIELD(saleObj).Required(),
                             FIELD(lAmount).Required(), FIELD(lPrice).Required());
  s.Operations(OP(Btn_Buy));
}
REGISTER_COMPONENT(IapPackRow);

void IapPackRow::Btn_Buy() {
  // The row knows only its pack number; the panel above it adds the currency. Outside a PopupIAP
  // the click does nothing.
  if (const Ref<PopupIAP> panel = object->GetComponentInParent<PopupIAP>()) panel->Buy(*this);
}

void PopupIAP::Describe(Schema<PopupIAP>& s) {
  // The infinity pack's fields are not Required, so a panel may go without them, and each use has
  // to test for null.
  s.Base<Component>().Fields(FIELD(listPackIAP).Required(), FIELD(objInfinityPack),
                             FIELD(lPrice_InfinityPack), FIELD(lAmount_InfinityPack));
  s.Operations(OP(Btn_InApp_InfinityPack));
}
REGISTER_COMPONENT(PopupIAP);

void PopupIAPGem::Describe(Schema<PopupIAPGem>& s) {
  s.Base<PopupIAP>();
}
REGISTER_COMPONENT(PopupIAPGem);

void PopupIAP::OnCreated() {
  // Taken once, before SortItemBySever moves any row. Read later, these would be places already
  // shuffled, and each new sort would build on the last.
  for (const Ref<IapPackRow>& row : listPackIAP)
    listPosOrigi.push_back(row->object->LocalPosition2D());
}

void PopupIAP::OnStarted() {
  SetTextPrice();
}

void PopupIAP::OnEnabled() {
  // The returned bool tells the manager whether this panel granted the product. Purchases reach
  // the panel only while it is enabled.
  IAPCallbackManager::Subscribe(this,
                                [this](const std::string& product) { return OnPurchaseSuccessed(product); });
  // A copy of the saved game taken meanwhile, another device's, may have bought the infinity pack.
  Online().account.session.loadedProfile.Add(this, [this] { SetSalePackStart(); });
  SetSalePackStart();
}

void PopupIAP::OnDisabled() {
  IAPCallbackManager::Unsubscribe(this);
  Online().account.session.loadedProfile.Remove(this);
}

// Prices are filled in at the start only; later refreshes change amounts, titles and backgrounds
// but not these.
void PopupIAP::SetTextPrice() {
  for (const Ref<IapPackRow>& row : listPackIAP)
    OrlenUtils::ShowPrice(*row->lPrice, PriceText(IapPacks::ProductOf(currency, row->pack)));
  if (lPrice_InfinityPack) OrlenUtils::ShowPrice(*lPrice_InfinityPack, PriceText(IapPacks::kInfinityPack));
  if (lAmount_InfinityPack)
    lAmount_InfinityPack->SetText(GameContext::FormatNumber(IapPacks::InfinityAmount()));
}

void PopupIAP::SetSalePackStart() {
  // The one-time mode replaces the other offers and leaves the rows where they are. Otherwise the
  // order of the steps matters: SetSaleAllPack writes every row, so it has to run before
  // SetListPackX2FirstBuy, or it would wipe out the doubling of single rows.
  if (CachePvp::sCClientConfig().turnOnPurchaseOneTime != 0) {
    SetDataBuyOneTime();
  } else {
    SortItemBySever();
    SetSaleAllPack();
    SetListPackX2FirstBuy();
  }
  if (const Ref<PanelCoinGem> bar = PanelCoinGem::Instance())
    currency == BuyType::Gold ? bar->ShowGlowButtonIapGold() : bar->ShowGlowButtonIapGem();
  // This only hides the pack; nothing here switches it on again.
  if (objInfinityPack && CacheGame::GetBuyInfinityPack() == 1) objInfinityPack->SetActive(false);
}

// An entry outside 1..6, and any past the sixth, would name a row or a place that does not exist.
void PopupIAP::SortItemBySever() {
  const std::vector<int> order =
      currency == BuyType::Gold ? CachePvp::listOrdersGold() : CachePvp::listOrdersGem();
  // Rows are found by pack number, not by their index in the list. With the order {3, 9, 1}, pack
  // 3 takes place 0, the 9 matches no row and place 1 is passed over, and pack 1 takes place 2.
  for (size_t i = 0; i < order.size() && i < listPosOrigi.size(); ++i) {
    const auto row =
        std::ranges::find_if(listPackIAP, [&](const Ref<IapPackRow>& it) { return it->pack == order[i]; });
    if (row != listPackIAP.end()) (*row)->object->SetLocalPosition2D(listPosOrigi[i]);
  }
}

void PopupIAP::SetSaleAllPack() {
  const bool isDoubled =
      (currency == BuyType::Gold ? Online().config.x2PurchaseGold : Online().config.x2PurchaseGem) == 1;
  // Rows that are not doubled are written too, which takes them back to the base amount when a
  // sale has ended.
  for (const Ref<IapPackRow>& row : listPackIAP)
    Show(*row, isDoubled, /*isFirstPurchase=*/false);
}

void PopupIAP::SetListPackX2FirstBuy() {
  for (const Ref<IapPackRow>& row : listPackIAP) {
    if (IapPacks::IsDoubled(currency, row->pack)) {
      // Passes the one-time title on as it stands. After SetSaleAllPack it is off, so a row
      // doubled here keeps its ordinary title.
      Show(*row, true, row->titleOneTimeObj->IsActiveSelf());
    }
  }
}

void PopupIAP::SetDataBuyOneTime() {
  // Gold in this mode is logged as an error, but its rows are still filled in.
  if (currency == BuyType::Gold) Log::Error("SetDataBuyOneTime");
  for (const Ref<IapPackRow>& row : listPackIAP) {
    const bool isDoubled = IapPacks::IsDoubled(currency, row->pack);
    Show(*row, isDoubled, isDoubled);
  }
}

void PopupIAP::Show(IapPackRow& row, bool isDoubled, bool isFirstPurchase) {
  const bool isGold = currency == BuyType::Gold;
  row.saleObj->SetActive(isDoubled);
  // Always worked out from the base amount, so repeated calls and overlapping offers never stack.
  // A base of 500 gives 1000 when doubled, and still 1000 if both the general sale and the row's
  // own doubling apply.
  row.numSaleUse = IapPacks::BaseAmount(currency, row.pack) * (isDoubled ? 2 : 1);
  row.sBgPack->SetSprite(isDoubled ? (isGold ? "IAP_itemBG3" : "IAP_itemBG4")
                                   : (isGold ? "IAP_itemBG2" : "IAP_itemBG4_2"));
  row.titleOrigiObj->SetActive(!isFirstPurchase);
  row.titleOneTimeObj->SetActive(isFirstPurchase);
  row.lAmount->SetText(GameContext::FormatNumber(row.numSaleUse));
}

void PopupIAP::Buy(const IapPackRow& row) {
  SoundManager::PlayClickButton();
  // Only starts the purchase; the grant comes later through OnPurchaseSuccessed.
  IAPCallbackManager::Buy(IapPacks::ProductOf(currency, row.pack), IapPacks::PlaceOf(currency, row.pack));
}

void PopupIAP::Btn_InApp_InfinityPack() {
  SoundManager::PlayClickButton();
  IAPCallbackManager::Buy(IapPacks::kInfinityPack, IapPacks::PlaceOf(BuyType::Gold, -1));
}

// Only the shop's own: a pack that a pushed sale sold carries its note, and is granted as that sale grants
// it.
bool PopupIAP::OnPurchaseSuccessed(const std::string& productName) {
  if (!IAPCallbackManager::CurrentPayload().empty()) return false;
  bool isGranted = false;
  // Zero means that the product is not a pack of this panel's currency, and the infinity pack is
  // tried next.
  if (const int pack = IapPacks::PackOf(currency, productName)) {
    const auto row =
        std::ranges::find_if(listPackIAP, [&](const Ref<IapPackRow>& it) { return it->pack == pack; });
    // Grants the amount the row showed when it was bought, such as 1000 for a doubled 500. It has
    // to be read before SetSalePackStart below, which rewrites numSaleUse. A pack without a row
    // gets the base amount, undoubled.
    const int amount = row != listPackIAP.end() ? (*row)->numSaleUse : IapPacks::BaseAmount(currency, pack);
    ShowNotifiComplete(IapPacks::Grant(currency, pack, amount));
    isGranted = true;
  } else if (objInfinityPack && productName == IapPacks::kInfinityPack) {
    ShowNotifiComplete(IapPacks::GrantInfinityPack(IapPacks::InfinityAmount()));
    isGranted = true;
  }
  // Runs after the grant so that the rows and the infinity pack reflect the new saved state.
  SetSalePackStart();
  return isGranted;
}

void PopupIAP::ShowNotifiComplete(const std::string& received) {
  const std::string text = Localize("Notifi_HaveReceived_ChangeKey", {{"reward", received}});
  // Without an owner and with its own copy of the text, the notice still appears if the panel
  // closes during the delay.
  AfterSeconds(
      kNoOwner, kNoticeDelay, [text] { PopupManagerOrlen::ShowTextNotifiToast(text, true, kNoticeSeconds); },
      TimeKind::Real);
}

}  // namespace korvane
