/*
 * Runs the event popup, which switches between rewards for the accumulated total, exchanges paid
 * from the balance, and a missions form. Balances, totals, claims and uses live in the saved game
 * under the event's name; the widgets hold only what they last read. A change is written there
 * first and then announced with a message that names the event, on which its enabled panels read
 * again. Exchanges hand their gifts to EventRewards with a function that can repeat the spend in
 * another copy of the saved game.
 */
#include "meta/events/popup_accumulated.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/event_sheets.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "meta/catalog/hangar_value.h"
#include "meta/events/element_accumulated.h"
#include "meta/events/event_rewards.h"
#include "meta/events/popup_missions_event.h"
#include "meta/rewards/unheld_pays.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr char kResourceChanged[] = "OnChangeEventResourceAmount";

// Stops at the number of rows, so it relies on keys that run from 1 with no gap: keys 1, 2 and 4
// would give two rows. The panels below use only the size and fetch each row by its key.
template <class Sheet>
auto RowsOf() {
  std::vector<typename Sheet::Row> rows;
  const auto& sheet = Sheet::GetDictionary();
  for (int key = 1; key <= sheet.size(); ++key)
    if (const auto* row = sheet.Find(key)) rows.push_back(*row);
  return rows;
}

// This name is the key of the event's entries in the saved game, so renaming an enumerator would
// cut it off from what is already stored.
std::string NameOf(EventItemType event) {
  return std::string(engine::EnumName(event));
}

// Green only while the offer can be taken; otherwise dimmed, and a tap tells why.
void ShowTakeable(Image& button, Label& caption, bool payable) {
  // Changes the look alone. Nothing here stops taps, so the click handlers check the price
  // themselves and answer with a toast when it is not met.
  button.SetSprite(payable ? "button_success" : "button_disabled");
  caption.SetColor(payable ? Color{} : Color{}.WithAlpha(0.55f));
}

}  // namespace

void ElementExchange::Describe(Schema<ElementExchange>& s) {
  s.Base<Component>().Fields(
      FIELD(sRewardIcon).Required(), FIELD(rewardName), FIELD(lRewardAmount).Required(), FIELD(rewardAmount),
      FIELD(lQuantity).Required(), FIELD(quantity), FIELD(usedTime), FIELD(lRequirement).Required(),
      FIELD(requirement), FIELD(sBtnExchange).Required(), FIELD(lExchange).Required(), FIELD(eventType),
      FIELD(index));
  s.Operations(OP(OnClickBtnExchange));
}
REGISTER_COMPONENT(ElementExchange);
USES_ASSETS("sprite", "button_success", "button_disabled");

// `row` counts from 0 and is the number under which the uses are saved; the sheet's key is one
// higher. Moving an offer to another row hands its saved uses to the offer that takes its place.
void ElementExchange::CreateItem(const std::string& name, int amount, int quantityValue, int price,
                                 EventItemType event, int row) {
  rewardName = name;
  sRewardIcon->SetSprite(HangarValue::ItemSpriteName(name));
  rewardAmount = amount;
  lRewardAmount->object->SetActive(amount != 0);
  if (amount != 0) lRewardAmount->SetNumber(amount);
  usedTime = SornCacheGame::GetExchangeUsedTimesOfEvent(NameOf(event), row);
  quantity = quantityValue;
  requirement = price;
  lRequirement->SetNumber(price);
  eventType = event;
  index = row;
  ShowUses();
}

void ElementExchange::ShowUses() {
  // Shows what is left: 2 used of 5 reads "3/5". The button needs both a use left and a balance
  // that covers the price; a balance equal to the price is enough.
  lQuantity->SetText(fmt::format("{}/{}", quantity - usedTime, quantity));
  ShowTakeable(*sBtnExchange, *lExchange,
               usedTime < quantity && SornCacheGame::GetEventResources(NameOf(eventType)) >= requirement);
}

USES_ASSETS("term", "no_available_exchange");

// Applied here and uploaded with the profile: no connection is needed.
void ElementExchange::OnClickBtnExchange() {
  SoundManager::PlayClickButton();
  const std::string event = NameOf(eventType);
  // Counted on from the saved game, which a copy taken since the row was shown may have moved.
  usedTime = SornCacheGame::GetExchangeUsedTimesOfEvent(event, index);
  if (usedTime >= quantity) return EventRewards::Toast("no_available_exchange", false, 1.8f);
  if (SornCacheGame::GetEventResources(event) < requirement)
    return EventRewards::Toast("notifi_not_enough_resources", false, 1.8f);
  SornCacheGame::AddRemoveEventResources(event, -requirement, false);
  Messages::Send(kResourceChanged, eventType);
  // Raised after the message, whose listener refreshes the list: a refill of this row reads the
  // uses from the saved game, which does not count this exchange yet, and would undo an earlier
  // increase.
  ++usedTime;
  ShowUses();
  // Stored before Grant, which ends by uploading the profile, so that the spend and the use go up
  // along with the gift.
  SornCacheGame::SetExchangeUsedTimesOfEvent(event, index, usedTime);
  EventRewards::Grant({{rewardName, rewardAmount}}, Where_SourceSink::Accumulated_10_2019,
                      [event, row = index, most = quantity, price = requirement] {
                        // Works on captured values and the saved game alone, as this row may be
                        // refilled or gone by the time another copy is taken.
                        const int used = SornCacheGame::GetExchangeUsedTimesOfEvent(event, row);
                        // False withholds the gift: if the copy already counts 3 uses of 3, or
                        // holds 40 items for a price of 50, nothing is spent or granted.
                        if (used >= most || SornCacheGame::GetEventResources(event) < price) return false;
                        SornCacheGame::AddRemoveEventResources(event, -price, false);
                        SornCacheGame::SetExchangeUsedTimesOfEvent(event, row, used + 1);
                        return true;
                      });
}

void ExchangeRewardByEventItem::Describe(Schema<ExchangeRewardByEventItem>& s) {
  s.Base<Component>().Fields(FIELD(lRewardAmount).Required(), FIELD(lEventItemAmount).Required(),
                             FIELD(sBtnExchange).Required(), FIELD(lExchange).Required(), FIELD(rewardType),
                             FIELD(eventItemType), FIELD(rewardAmount), FIELD(eventItemAmount));
  s.Operations(OP(OnClickBtnExchange));
}
REGISTER_COMPONENT(ExchangeRewardByEventItem);

void ExchangeRewardByEventItem::OnCreated() {
  OnChangeRewardAmount();
  OnChangeEventItemAmount();
}

void ExchangeRewardByEventItem::OnEnabled() {
  ShowPayable();
  Messages::Subscribe(this, kResourceChanged, [this](const Message& message) {
    if (message.Data<EventItemType>() == eventItemType) ShowPayable();
  });
  // A copy of the saved game taken meanwhile, another device's, may hold other items.
  Online().account.session.loadedProfile.Add(this, [this] {
    // Comes before the redraw, because it may repeat an exchange that the new copy lacks and so
    // lower the balance by which the button is judged.
    UnheldPays::FollowCopy();
    ShowPayable();
  });
}

void ExchangeRewardByEventItem::OnDisabled() {
  // Both registrations hold `this`, so they end here; otherwise a later message or profile would
  // still call into this component.
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

void ExchangeRewardByEventItem::ShowPayable() {
  ShowTakeable(*sBtnExchange, *lExchange,
               SornCacheGame::GetEventResources(NameOf(eventItemType)) >= eventItemAmount);
}

void ExchangeRewardByEventItem::OnChangeRewardAmount() {
  lRewardAmount->SetText("+" + GameContext::FormatNumber(rewardAmount));
}

void ExchangeRewardByEventItem::OnChangeEventItemAmount() {
  lEventItemAmount->SetNumber(eventItemAmount);
}

void ExchangeRewardByEventItem::OnClickBtnExchange() {
  SoundManager::PlayClickButton();
  const std::string event = NameOf(eventItemType);
  // The price is the only limit, with no count of uses: 250 items at a price of 100 allow two
  // exchanges, and the third, with 50 left, is refused.
  if (SornCacheGame::GetEventResources(event) < eventItemAmount)
    return EventRewards::Toast("notifi_not_enough_resources", false, 1.8f);
  SornCacheGame::AddRemoveEventResources(event, -eventItemAmount, false);
  Messages::Send(kResourceChanged, eventItemType);
  EventRewards::Grant({{std::string(engine::EnumName(rewardType)), rewardAmount}},
                      Where_SourceSink::Accumulated_10_2019, [event, price = eventItemAmount] {
                        if (SornCacheGame::GetEventResources(event) < price) return false;
                        SornCacheGame::AddRemoveEventResources(event, -price, false);
                        return true;
                      });
}

void PanelAccumulated::Describe(Schema<PanelAccumulated>& s) {
  s.Base<Component>().Fields(FIELD(eventItemType), FIELD(addResourceAmount), FIELD(lTitle).Required(),
                             FIELD(lMessage).Required(), FIELD(lCollectedItem).Required(),
                             FIELD(lAccumulatedresources).Required(), FIELD(listElements).Required());
  s.Operations(OP(AddEventResources));
}
REGISTER_COMPONENT(PanelAccumulated);

USES_ASSETS("term", "title_accumulate", "msg_panel_accumulated_header", "label_collected_item");

void PanelAccumulated::OnEnabled() {
  const std::string_view item = "event_antivirus_item_name";
  lTitle->SetTerm("title_accumulate");
  lMessage->SetTerm("msg_panel_accumulated_header", {TermArgument::Noun("event_item", item)});
  lCollectedItem->SetTerm("label_collected_item", {TermArgument::Noun("item", item)});
  ShowTotal();
  const std::string event = NameOf(eventItemType);
  listElements->Show<ElementAccumulated>(
      RowsOf<EventAccumulatedSheet>().size(), [event](ElementAccumulated& row, int index) {
        // Positions start at 0 and sheet keys at 1, so position 0 shows row 1. The content check
        // demands keys without a gap, which gives every position its row.
        const AccumulatedRewardRow& reward = EventAccumulatedSheet::Get(index + 1);
        row.CreateItemNormalEvent(reward.name, reward.amount, reward.requirement, event, index);
      });
  ResetScrollViewPosition();
  Messages::Subscribe(this, kResourceChanged, [this](const Message& message) {
    if (message.Data<EventItemType>() == eventItemType) ShowTotal();
  });
  // A copy of the saved game taken meanwhile, another device's, may hold other items and claims.
  Online().account.session.loadedProfile.Add(this, [this] { ShowAll(); });
}

void PanelAccumulated::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

void PanelAccumulated::ShowTotal() {
  lAccumulatedresources->SetNumber(SornCacheGame::GetEventAccumulatedResources(NameOf(eventItemType)));
}

void PanelAccumulated::ShowAll() {
  ShowTotal();
  listElements->Refresh();
}

// To the row before the first one that is open, so that the one claimed last stays in view.
void PanelAccumulated::ResetScrollViewPosition() {
  const std::string event = NameOf(eventItemType);
  for (int row = 0; row < listElements->Count(); ++row) {
    // Claims are numbered from 1, unlike exchange uses, which are saved from 0. With claims 1 to 3
    // made, the loop stops at row 3, whose claim 4 is missing, and passes 3 to ScrollTo. An
    // unclaimed row counts as open even if the total has not reached it; with every row claimed,
    // no scroll is asked for.
    if (!SornCacheGame::IsAlreadyClaimAccumulatedOfEvent(event, row + 1)) return listElements->ScrollTo(row);
  }
}

void PanelAccumulated::AddEventResources() {
  SornCacheGame::AddRemoveEventResources(NameOf(eventItemType), addResourceAmount, false);
  Messages::Send(kResourceChanged, eventItemType);
}

void PanelExchange::Describe(Schema<PanelExchange>& s) {
  s.Base<Component>().Fields(FIELD(eventItemType), FIELD(lTitle).Required(), FIELD(lMessage).Required(),
                             FIELD(lTotalresources).Required(), FIELD(listElements).Required());
}
REGISTER_COMPONENT(PanelExchange);

USES_ASSETS("term", "title_exchange", "msg_panel_exchanged_header", "event_item_candy");

void PanelExchange::OnEnabled() {
  lTitle->SetTerm("title_exchange");
  lMessage->SetTerm("msg_panel_exchanged_header", {TermArgument::Noun("event_item", "event_item_candy")});
  ShowTotal();
  const EventItemType event = eventItemType;
  listElements->Show<ElementExchange>(
      RowsOf<EventAccumulatedExchangeSheet>().size(), [event](ElementExchange& row, int index) {
        const EventExchangeRow& offer = EventAccumulatedExchangeSheet::Get(index + 1);
        row.CreateItem(offer.name, offer.amount, offer.quantity, offer.requirement, event, index);
      });
  // What the other offers can pay for has changed with the total.
  Messages::Subscribe(this, kResourceChanged, [this](const Message& message) {
    if (message.Data<EventItemType>() == eventItemType) ShowAll();
  });
  // A copy of the saved game taken meanwhile, another device's, may hold other items and uses, and lack an
  // exchange made here.
  Online().account.session.loadedProfile.Add(this, [this] {
    UnheldPays::FollowCopy();
    ShowAll();
  });
}

void PanelExchange::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

void PanelExchange::ShowTotal() {
  lTotalresources->SetNumber(SornCacheGame::GetEventResources(NameOf(eventItemType)));
}

void PanelExchange::ShowAll() {
  ShowTotal();
  listElements->Refresh();
}

void PopupAccumulated::Describe(Schema<PopupAccumulated>& s) {
  // Only `title` may be absent, so each use tests it first. The object in `missionsForm` must
  // itself carry a PopupMissionsEvent, since the back key calls that component without a test.
  s.Base<Component>().Fields(FIELD(accumulationForm).Required(), FIELD(missionsForm).Required(), FIELD(title),
                             FIELD(glowBtnLeft).Required(), FIELD(glowBtnRight).Required(),
                             FIELD(panelExchange).Required(), FIELD(paneAccumulated).Required());
  s.Operations(OP(OnClickBtnLeft), OP(OnClickBtnRight), OP(OnClickBtnBack), OP(OnClickBtnPrepare),
               OP(OnClickBtnAdd), OP(OnClickBtnMissions));
}
REGISTER_COMPONENT(PopupAccumulated);

void PopupAccumulated::OnEnabled() {
  if (title) title->SetTerm("event_antivirus_item_name");
  // Whichever form or tab was open before, enabling the popup starts it again on the accumulated
  // tab.
  missionsForm->SetActive(false);
  accumulationForm->SetActive(true);
  ShowTab(true);
}

void PopupAccumulated::OnFrame() {
  // The missions form has closed itself.
  if (!missionsForm->IsActiveSelf() && !accumulationForm->IsActiveSelf()) {
    // OnClickBtnMissions swaps the two forms within one call, so both being off means that the
    // missions form was closed. The tab is not set here, so the player returns to the one left.
    // This has to run before the back key's early return below.
    accumulationForm->SetActive(true);
    if (title) title->SetTerm("event_antivirus_item_name");
  }
  if (!backKey.Accept()) return;
  // The order matters: the popups that can lie above this one come first, then the missions form,
  // which is left through its own Back, and only with none of them active does the key close this
  // popup.
  backKey.Walk({{PopupManagerOrlen::IsActiveItemRewardPopup},
                {PopupManagerOrlen::IsActiveSelectLevelPopup},
                {PopupManagerOrlen::IsActiveBuyEventItemPopup},
                {[this] { return missionsForm->IsActiveSelf(); },
                 [this] { missionsForm->GetComponent<PopupMissionsEvent>()->OnClickBtnBack(); }},
                {BackKey::Otherwise, [this] { OnClickBtnBack(); }}});
}

void PopupAccumulated::ShowTab(bool accumulated) {
  paneAccumulated->SetActive(accumulated);
  panelExchange->SetActive(!accumulated);
  glowBtnLeft->SetActive(accumulated);
  glowBtnRight->SetActive(!accumulated);
}

void PopupAccumulated::OnClickBtnLeft() {
  SoundManager::PlayClickButton();
  ShowTab(true);
}

void PopupAccumulated::OnClickBtnRight() {
  SoundManager::PlayClickButton();
  ShowTab(false);
}

void PopupAccumulated::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::HideEventPopup();
}

void PopupAccumulated::OnClickBtnPrepare() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::ShowSelectLevelPopup();
}

USES_ASSETS("term", "title_missions_event");

void PopupAccumulated::OnClickBtnMissions() {
  SoundManager::PlayClickButton();
  accumulationForm->SetActive(false);
  missionsForm->SetActive(true);
  if (title) title->SetTerm("title_missions_event");
}

void PopupAccumulated::OnClickBtnAdd() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::ShowBuyEventItemPopup();
}

}  // namespace korvane
