/*
 * Sells event items, medals and energy through store purchases, and shows how many of an event's
 * items the player has. A button writes what it sells into a note, hands that to the store with
 * the product, and grants from the note that comes back, not from its own fields. GrantNote is
 * static and needs no button, so the note alone is enough to grant by. It also announces the
 * change by a message, from which an open PopupBuyEventItem draws its total again. Note and
 * GrantNote must agree on the form of the note.
 */
#include "meta/events/buy_event_item.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "meta/catalog/hangar_value.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/orlen_utils.h"
#include "meta/store/panel_coin_gem.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// "event_item:medals:300", "event_item:Accumulated_2_2020:300" or "event_item:Energy:5".
constexpr std::string_view kNotePrefix = "event_item:";
// These two words stand where a note otherwise has the name of an EventItemType, and GrantNote
// tests for them first. kEnergy is also what a button's buyItemType must say to sell energy.
constexpr char kMedals[] = "medals";
constexpr char kEnergy[] = "Energy";

}  // namespace

USES_ASSETS("term", "Notifi_HaveReceived_ChangeKey", "medal", "energy");

void BuyEventItemByDollar::Describe(Schema<BuyEventItemByDollar>& s) {
  // The fields that aren't required may be left out of the content; sMedal is therefore tested
  // before use.
  s.Base<Component>().Fields(FIELD(eventType), FIELD(sMedal), FIELD(buyType), FIELD(eventItemType),
                             FIELD(buyItemType), FIELD(inappDollarPack), FIELD(lItemAmount).Required(),
                             FIELD(lVip).Required(), FIELD(lPrice).Required(), FIELD(targetItemAmount),
                             FIELD(productname));
  s.Operations(OP(OnClickBtnBuy));
}
REGISTER_COMPONENT(BuyEventItemByDollar);

// Nothing is returned, and nothing has been granted, where the prefix, the number of parts, the
// amount or the item's name doesn't fit. "event_item:medals:300" loses its prefix and splits into
// "medals" and "300", which adds 300 medals.
std::optional<std::string> BuyEventItemByDollar::GrantNote(const std::string& note) {
  if (!note.starts_with(kNotePrefix)) return std::nullopt;
  const std::vector<std::string> parts = Split(note.substr(kNotePrefix.size()), ':');
  const std::optional<int> amount = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
  if (!amount || *amount < 0) return std::nullopt;
  if (parts[0] == kEnergy) {
    // With the bar on screen the energy goes through it; without one it is added to the saved
    // total directly. Only one of the two may run, or the player would get it twice.
    if (const Ref<PanelCoinGem> bar = PanelCoinGem::Instance()) {
      bar->AddEnergyTop(*amount, Why_SourceSink::PurchaseIAP, Where_SourceSink::Mission_12_2019);
    } else {
      CacheGame::SetTotalEnergy(CacheGame::GetTotalEnergy() + *amount, Why_SourceSink::PurchaseIAP,
                                Where_SourceSink::Mission_12_2019);
    }
    return " " + GameContext::AmountOf(*amount, "energy");
  }
  std::string received;
  if (parts[0] == kMedals) {
    SornCacheGame::AddRotateEventAccumulatedResources(*amount);
    Messages::Send("OnChangeRotateEventResourceAmount");
    received = " " + GameContext::AmountOf(*amount, "medal");
  } else {
    const std::optional<EventItemType> event = engine::ParseEnum<EventItemType>(parts[0]);
    // Checked before the saved game is touched, so an unknown name adds nothing and sends no
    // message.
    if (!event) return std::nullopt;
    SornCacheGame::AddRemoveEventResources(parts[0], *amount, true);
    Messages::Send("OnChangeEventResourceAmount", *event);
    const std::string_view item = HangarValue::EventItemTerm(*event);
    received = item.empty() ? fmt::format(" +{} {}", GameContext::FormatNumber(*amount),
                                          HangarValue::EventItemName(*event))
                            : " +" + GameContext::AmountOf(*amount, item);
  }
  // Every login by token takes the event's medals and items from the server's copy: it must have these at
  // once.
  PvpUtil::UploadChange("");
  return received;
}

void BuyEventItemByDollar::OnStarted() {
  OnChangeItemAmount();
  // The amount is shown in any case, but without a pack there is no product name to build and no
  // price to ask for. Dollar_5 gives "inapp_event_5_usd".
  if (inappDollarPack == InappDollarPack::None) return;
  productname = fmt::format("inapp_event_{}_usd", ToInt(inappDollarPack));
  OrlenUtils::ShowPrice(*lPrice, OrlenUtils::GetIapLocalizedPrice(productname));
  OnChangeInappDollarPack();
  // The largest pack shows its points without a sign.
  if (inappDollarPack == InappDollarPack::Dollar_100) lVip->SetText("100");
}

void BuyEventItemByDollar::OnChangeItemAmount() {
  lItemAmount->SetText("+" + GameContext::FormatNumber(targetItemAmount));
}

void BuyEventItemByDollar::OnChangeInappDollarPack() {
  lVip->SetText("+" + GameContext::FormatNumber(ToInt(inappDollarPack)));
}

void BuyEventItemByDollar::OnEnabled() {
  using Kind = GameContext::RotateEventEnum;
  const Kind kind = GameContext::RotateEventType();
  // Only the rotate event's medals change with it; an accumulation event's item keeps its own icon.
  const bool medals = sMedal && IsRotateEvent();
  // A rotate event of another kind leaves the icon that the content has set.
  if (medals && kind == Kind::Wing) sMedal->SetSprite("RE_medal_W_0");
  if (medals && kind == Kind::Drone) sMedal->SetSprite("RE_medal_D_0");
  if (medals && kind == Kind::Aircraft) sMedal->SetSprite("RE_medal_A_0");
  // The result tells whether this button took the purchase. Being subscribed only while enabled, a
  // hidden button takes none.
  IAPCallbackManager::Subscribe(this, [this](const std::string& product) { return OnBuySuccessed(product); });
}

void BuyEventItemByDollar::OnDisabled() {
  IAPCallbackManager::Unsubscribe(this);
}

// Tells the buttons apart while a purchase runs. Index 0 gives -1 and index 7 gives -8, which
// keeps clear of the 0 that OnBuySuccessed stores for no buyer.
int BuyEventItemByDollar::BuyerId() const {
  return -1 - static_cast<int>(GetHandle().index);
}

// An item other than energy is sold for nothing: no button of ours is set up so.
std::string BuyEventItemByDollar::Note() const {
  // The kind of event decides first: on a rotate event's button, buyType and the item fields have
  // no effect.
  if (IsRotateEvent()) return fmt::format("{}{}:{}", kNotePrefix, kMedals, targetItemAmount);
  if (IsEventBuyType())
    return fmt::format("{}{}:{}", kNotePrefix, engine::EnumName(eventItemType), targetItemAmount);
  if (IsItemBuyType() && buyItemType == kEnergy)
    return fmt::format("{}{}:{}", kNotePrefix, kEnergy, targetItemAmount);
  return {};
}

void BuyEventItemByDollar::OnClickBtnBuy() {
  SoundManager::PlayClickButton();
  if (productname.empty()) return;
  // Set before the purchase starts, so that the success can be matched to this button whenever it
  // arrives.
  SornCacheGame::IAP_BuyType_ID = BuyerId();
  IAPCallbackManager::Buy(productname, PurchasePlace::shop, "", Note());
}

// Only its own note: the shop's event packs sell the same products as cards.
bool BuyEventItemByDollar::OnBuySuccessed(const std::string& product) {
  if (SornCacheGame::IAP_BuyType_ID != BuyerId() || product != productname ||
      IAPCallbackManager::CurrentPayload() != Note())
    return false;
  // Cleared before the grant: a second report of the same purchase no longer matches the button
  // and isn't granted here again.
  SornCacheGame::IAP_BuyType_ID = 0;
  const std::optional<std::string> received = GrantNote(IAPCallbackManager::CurrentPayload());
  if (received) {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_HaveReceived_ChangeKey", {{"reward", *received}}),
                                           true, 1.8f, 0.1f);
  }
  return true;
}

void PopupBuyEventItem::Describe(Schema<PopupBuyEventItem>& s) {
  s.Base<Component>().Fields(FIELD(eventItemType), FIELD(lTitle).Required(), FIELD(lTotalItem).Required());
  s.Operations(OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PopupBuyEventItem);

USES_ASSETS("term", "title_purchase_event_item");

void PopupBuyEventItem::OnStarted() {
  lTitle->SetTerm("title_purchase_event_item",
                  {TermArgument::Noun("event_item", HangarValue::EventItemTerm(eventItemType))});
}

void PopupBuyEventItem::OnEnabled() {
  // The total may have changed while the popup was closed, when it wasn't listening; from here on
  // the two subscriptions keep it current.
  ShowTotal();
  Messages::Subscribe(this, "OnChangeEventResourceAmount", [this](const Message& message) {
    if (message.Data<EventItemType>() == eventItemType) ShowTotal();
  });
  // A copy of the saved game taken meanwhile, another device's, may hold other items.
  Online().account.session.loadedProfile.Add(this, [this] { ShowTotal(); });
}

void PopupBuyEventItem::OnDisabled() {
  // Both subscriptions capture this popup and must end with its being enabled.
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

void PopupBuyEventItem::OnFrame() {
  if (!backKey.Accept()) return;
  // An open item reward popup comes first; only without one does the key act as the back button.
  backKey.Walk(
      {{PopupManagerOrlen::IsActiveItemRewardPopup}, {BackKey::Otherwise, [this] { OnClickBtnBack(); }}});
}

void PopupBuyEventItem::ShowTotal() {
  // Looked up by the enum's name, the same key that Note writes and GrantNote adds under. Renaming
  // a value would part the popup from the saved amounts.
  lTotalItem->SetNumber(SornCacheGame::GetEventResources(engine::EnumName(eventItemType)));
}

void PopupBuyEventItem::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

}  // namespace korvane
