// The shop's event panel: cards of the event ship for real money in eight packs, of which the two largest are
// combos with gems and gold, sold once per event.
#include <optional>

#include "app/popups/popup_manager_orlen.h"
#include "core/device_looks.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/event_types.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/shop/purchase_grants.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/orlen_utils.h"
#include "meta/store/store_products.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The one ship whose cards the packs here add and whose name fills the combo texts. It does not
// follow the event passed to Grant, so both have to be changed for an event with another ship.
constexpr AircraftTypeEnum kEventShip = AircraftTypeEnum::AtomicBlaster;
constexpr float kNoticeDelay = 0.56f;
constexpr float kNoticeSeconds = 1.8f;

// The gems and gold of a combo are held here, but its card count comes from
// StoreProductOf(product).amount. The two function pointers read and write the bought mark of this
// combo for a given event, which lets one loop serve both combos.
struct Combo {
  std::string_view product;
  int gems;
  int gold;
  bool (*isBought)(EventItemType);
  void (*setBought)(EventItemType, int);
};

const Combo kStandard{"inapp_event_50_usd", 500, 120000, SornCacheGame::IsAlreadyBuyStandardComboPack,
                      SornCacheGame::SetAlreadyBuyStandardComboPack};
const Combo kSuper{"inapp_event_100_usd", 2300, 750000, SornCacheGame::IsAlreadyBuySuperComboPack,
                   SornCacheGame::SetAlreadyBuySuperComboPack};

// The order is the button order: ProductOf turns button n into entry n - 1, and lPrices follows
// the same numbering. Moving an entry changes what a button sells; adding one pushes the combos'
// numbers up by one.
constexpr std::string_view kCardPacks[] = {"inapp_event_1_usd",  "inapp_event_2_usd",  "inapp_event_5_usd",
                                           "inapp_event_10_usd", "inapp_event_15_usd", "inapp_event_20_usd"};

// The setter takes the new total, not the increase, so the present count is read first.
void AddCards(int cards) {
  SornCacheGame::SetSpaceShipCards(kEventShip,
                                   BoundedSum(SornCacheGame::GetSpaceShipCards(kEventShip), cards),
                                   Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
}

}  // namespace

USES_ASSETS("term", "msg_overload_pack", "Notifi_HaveReceived_ChangeKey", "gem", "gold");

// Returns nothing, with nothing granted, for a product that is not an event pack, so a caller can
// go on to try other sellers. The panel passes its own eventName; PurchaseGrants::Grant, for late
// deliveries, passes Mission_12_2019.
std::optional<std::string> EventPacks::Grant(const std::string& productId, EventItemType event) {
  if (std::ranges::count(kCardPacks, productId)) {
    const int cards = StoreProductOf(productId).amount;
    AddCards(cards);
    return " +" + HangarValue::AmountOfCards(cards, kEventShip);
  }
  for (const Combo* combo : {&kStandard, &kSuper}) {
    if (productId != combo->product) continue;
    const int cards = StoreProductOf(productId).amount;
    Wallet::Add(BuyType::Gem, combo->gems, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
    Wallet::Add(BuyType::Gold, combo->gold, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
    AddCards(cards);
    // Marks the combo for this event only. The mark is written here and not read: it hides the
    // card in SetPackStart, but a delivery that reaches this point is granted whatever the mark
    // says.
    combo->setBought(event, true);
    return fmt::format(" +{}\n{}\n{}", HangarValue::AmountOfCards(cards, kEventShip),
                       GameContext::AmountOf(combo->gems, "gem"), GameContext::AmountOf(combo->gold, "gold"));
  }
  return std::nullopt;
}

class PopupIAPComboEvent : public Component {
 public:
  static void Describe(Schema<PopupIAPComboEvent>& s) {
    s.Base<Component>().Fields(FIELD(eventName), FIELD(lSuperComboMsg).Required(),
                               FIELD(lStandardComboMsg).Required(), FIELD(superComboObj).Required(),
                               FIELD(standardComboObj).Required(), FIELD(lPrices).Required());
    s.Operations(OP(Btn_Buy));
  }

  // Kept before SetPackStart first moves the object, since that is the only record of where the
  // super combo belongs while both combos are on sale.
  void OnCreated() override { superComboPlace = superComboObj->LocalPosition(); }
  void OnStarted() override { SetTextPrice(); }

  void OnEnabled() override {
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
    // A copy of the saved game taken meanwhile, another device's, may have bought a combo.
    Online().account.session.loadedProfile.Add(this, [this] { SetPackStart(); });
    // Run at each enabling because a combo may have been granted through PurchaseGrants while the
    // panel was off.
    SetPackStart();
  }

  void OnDisabled() override {
    IAPCallbackManager::Unsubscribe(this);
    Online().account.session.loadedProfile.Remove(this);
  }

  // The eight buy buttons, in the order of lPrices: the six card packs, the standard and the super combo. A
  // number outside them, which only content can give, buys nothing.
  void Btn_Buy(int pack) {
    const std::optional<std::string_view> product = ProductOf(pack);
    if (!product) return Log::Warning("The event panel has no pack {}", pack);
    SoundManager::PlayClickButton();
    IAPCallbackManager::Buy(std::string(*product), PurchasePlace::shop);
  }

  // Only its own: an event item's button sells the same products, with its note, for the event's items.
  bool OnPurchaseSuccessed(const std::string& productName) {
    // This has to come before Grant, which looks only at the product and would pay out event cards
    // for a purchase whose note promises other goods.
    if (!IAPCallbackManager::CurrentPayload().empty()) return false;
    const std::optional<std::string> goods = EventPacks::Grant(productName, eventName);
    if (goods) {
      ShowNotifiComplete(*goods);
      SetPackStart();
    }
    // Whatever was bought.
    PvpUtil::SendUpdatePlayer();
    return goods.has_value();
  }

 private:
  // Numbers start at 1: 1 to 6 are card packs, 7 the standard combo, 8 the super combo. Pack 3
  // gives kCardPacks[2], "inapp_event_5_usd"; 0, 9 and negative numbers give nothing.
  static std::optional<std::string_view> ProductOf(int pack) {
    constexpr int kCardPackCount = int(std::size(kCardPacks));
    if (pack >= 1 && pack <= kCardPackCount) return kCardPacks[pack - 1];
    if (pack == kCardPackCount + 1) return kStandard.product;
    if (pack == kCardPackCount + 2) return kSuper.product;
    return std::nullopt;
  }

  void SetTextPrice() {
    // The 120 and 60 below are written into the texts and are not read from the store products, so
    // they do not follow a change there.
    const TermArgument ship = DeviceLooks::NameArgument("name", kEventShip);
    lSuperComboMsg->SetTerm("msg_overload_pack", {ship, {"number", "120"}});
    lStandardComboMsg->SetTerm("msg_overload_pack", {ship, {"number", "60"}});
    // The list index starts at 0 and the pack at 1, so label 6 shows the price of pack 7, the
    // standard combo. A label beyond the eighth keeps its text.
    for (size_t i = 0; i < lPrices.size(); ++i) {
      if (const std::optional<std::string_view> product = ProductOf(int(i) + 1))
        OrlenUtils::ShowPrice(*lPrices[i], OrlenUtils::GetIapLocalizedPrice(std::string(*product)));
    }
  }

  // A bought standard combo makes way for the super combo.
  void SetPackStart() {
    superComboObj->SetActive(!kSuper.isBought(eventName));
    standardComboObj->SetActive(!kStandard.isBought(eventName));
    // Reads the active state set just above, so the order matters. With the standard combo unsold,
    // the super combo returns to its own place; with it sold, the super combo takes the freed
    // place.
    superComboObj->SetLocalPosition(standardComboObj->IsActiveSelf() ? superComboPlace
                                                                     : standardComboObj->LocalPosition());
  }

  void ShowNotifiComplete(const std::string& goods) {
    const std::string text = Localize("Notifi_HaveReceived_ChangeKey", {{"reward", goods}});
    // The timer has no owner and its callback captures only the finished text, never the panel, so
    // the notice does not depend on the panel still being open.
    AfterSeconds(
        kNoOwner, kNoticeDelay,
        [text] { PopupManagerOrlen::ShowTextNotifiToast(text, true, kNoticeSeconds); }, TimeKind::Real);
  }

  // Selects the event whose bought marks are read and written. As a described field it can be set
  // by content; this is the default.
  EventItemType eventName = EventItemType::Mission_12_2019;
  Ref<Label> lSuperComboMsg;
  Ref<Label> lStandardComboMsg;
  Ref<Object> superComboObj;
  Ref<Object> standardComboObj;
  std::vector<Ref<Label>> lPrices;
  Vec3 superComboPlace;
};
REGISTER_COMPONENT(PopupIAPComboEvent);

}  // namespace korvane
