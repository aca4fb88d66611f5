/*
 * Runs the missions form of the event: mission counters on one tab, and on the other three boxes
 * that are paid for in the event's items and filled by weighted draws. The item amount lives in
 * the saved game under the event's enum name. Each change made here is followed by a message that
 * names the event, and the open form then reads its total again. Opening a box checks the balance,
 * pays, draws and grants, in that order.
 */
#include "meta/events/popup_missions_event.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/event_sheets.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/events/event_rewards.h"
#include "meta/events/popup_rotate_event.h"
#include "meta/rewards/draw.h"
#include "meta/rewards/element_item_info.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The message carries the event whose amount changed, so a listener has to compare it with its own
// event before it shows a new total.
constexpr char kResourceChanged[] = "OnChangeEventResourceAmount";
constexpr float kToastSeconds = 1.8f;
// How many gifts each box holds.
constexpr int kGiftsInBox[] = {3, 4, 5};

// Boxes count from 1, and a number other than 1 or 2 gives the third table. The three dictionaries
// must share one type, since a deduced return type has to be the same on each path.
const auto& BoxRows(int box) {
  switch (box) {
    case 1:
      return MissionEvent_Box1Sheet::GetDictionary();
    case 2:
      return MissionEvent_Box2Sheet::GetDictionary();
    default:
      return MissionEvent_Box3Sheet::GetDictionary();
  }
}

// This name is the key of the saved amount, so renaming an enum value would leave the items saved
// so far under the old name.
std::string NameOf(EventItemType event) {
  return std::string(engine::EnumName(event));
}

}  // namespace

void PanelMissionsEvent::Describe(Schema<PanelMissionsEvent>& s) {
  s.Base<Component>().Fields(FIELD(elementMissions).Required());
}
REGISTER_COMPONENT(PanelMissionsEvent);

void PanelMissionsEvent::OnEnabled() {
  ShowProgress();
  // A copy of the saved game taken meanwhile, another device's, may hold other progress.
  Online().account.session.loadedProfile.Add(this, [this] { ShowProgress(); });
}

void PanelMissionsEvent::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void PanelMissionsEvent::ShowProgress() {
  for (int i = 0; i < std::ssize(elementMissions); ++i) {
    // Missions count from 1 in the save and from 0 in the list, so the list's order decides which
    // counter shows which mission. A target of 10 with 4 remaining reads 6/10.
    const int target = SornCacheGame::GetEventMissionMaxProgress(i + 1);
    elementMissions[i]->SetProgressValues(target - SornCacheGame::GetEventMissionRemainProgress(i + 1),
                                          target);
  }
}

void PanelRewardsInfoEvent::Describe(Schema<PanelRewardsInfoEvent>& s) {
  s.Base<RewardsInfoGrid>();
  s.Operations(OP(ShowBox1RewardsInfo), OP(ShowBox2RewardsInfo), OP(ShowBox3RewardsInfo),
               OP(OnClickClosePanel));
}
REGISTER_COMPONENT(PanelRewardsInfoEvent);

void PanelRewardsInfoEvent::ShowBoxRewardsInfo(int box) {
  SoundManager::PlayClickButton();
  // The count is that of the largest table, whichever box is shown: tables of 8, 10 and 12 rows
  // give 12 for each box.
  Begin(static_cast<int>(std::max({BoxRows(1).size(), BoxRows(2).size(), BoxRows(3).size()})));
  const auto& rows = BoxRows(box);
  for (int j = 0; j < rows.size(); ++j) {
    const Ref<ElementItemInfo> cell = Cell(j);
    // The cells may run out before the rows do, and the rows left over are then not shown.
    if (!cell) break;
    const MissionBoxRow& row = rows.Get(j + 1);
    cell->CreateItem(row.name, row.amount, false, true, row.event_tag == 1);
  }
}

void PanelRewardsInfoEvent::OnClickClosePanel() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

void PanelBoxExchangeEvent::Describe(Schema<PanelBoxExchangeEvent>& s) {
  s.Base<Component>().Fields(FIELD(lExchange1).Required(), FIELD(panelRewardsInfoEvent).Required(),
                             FIELD(lBox1Des).Required(), FIELD(lBox2Des).Required(),
                             FIELD(lBox3Des).Required(), FIELD(lBox1Price).Required(),
                             FIELD(lBox2Price).Required(), FIELD(lBox3Price).Required(), FIELD(box1Price),
                             FIELD(box2Price), FIELD(box3Price), FIELD(eventItemType));
  s.Operations(OP(OnClickBtnExchangeBox1), OP(OnClickBtnExchangeBox2), OP(OnClickBtnExchangeBox3),
               OP(ShowBox1PanelRewardsInfo), OP(ShowBox2PanelRewardsInfo), OP(ShowBox3PanelRewardsInfo));
}
REGISTER_COMPONENT(PanelBoxExchangeEvent);

USES_ASSETS("term", "get_amount_item", "msg_collect_to_exchange_rewards");

void PanelBoxExchangeEvent::OnCreated() {
  // The second value indexes kGiftsInBox from 0, so the first box reads entry 0 and promises 3
  // gifts.
  for (const auto& [label, box] : {std::pair{lBox1Des, 0}, {lBox2Des, 1}, {lBox3Des, 2}})
    label->SetTerm("get_amount_item", {{"number", kGiftsInBox[box]}});
  lExchange1->SetTerm("msg_collect_to_exchange_rewards",
                      {TermArgument::Noun("event_item", HangarValue::EventItemTerm(eventItemType))});
  OnChangeBox1Price();
  OnChangeBox2Price();
  OnChangeBox3Price();
}

void PanelBoxExchangeEvent::OnChangeBox1Price() {
  lBox1Price->SetText(GameContext::FormatNumber(box1Price));
}

void PanelBoxExchangeEvent::OnChangeBox2Price() {
  lBox2Price->SetText(GameContext::FormatNumber(box2Price));
}

void PanelBoxExchangeEvent::OnChangeBox3Price() {
  lBox3Price->SetText(GameContext::FormatNumber(box3Price));
}

// The draw reads only the running share: the first row that it does not pass.
int PanelBoxExchangeEvent::GetRandomIndex(int box) {
  // With running totals of 50, 80 and 100, a draw of 60 passes 50 but not 80 and gives the second
  // row, whose own share is 30. The totals must therefore rise from row to row.
  return Draw::ByRunningTotal(BoxRows(box), &MissionBoxRow::total_percent);
}

void PanelBoxExchangeEvent::OpenBox(int box, int price) {
  SoundManager::PlayClickButton();
  const std::string event = NameOf(eventItemType);
  // A balance equal to the price is enough: 500 items pay for a box at 500 and leave 0, while 499
  // bring the toast and change nothing.
  if (SornCacheGame::GetEventResources(event) < price)
    return EventRewards::Toast("notifi_not_enough_resources", false, kToastSeconds);
  // The price is taken before the first draw. The message has to follow the change, because its
  // listeners read the new total from the save.
  SornCacheGame::AddRemoveEventResources(event, -price, false);
  Messages::Send(kResourceChanged, eventItemType);
  // Each draw is its own: a gift may come twice.
  std::vector<EventGift> gifts;
  const auto& rows = BoxRows(box);
  for (int slot = 0; slot < kGiftsInBox[box - 1]; ++slot) {
    // A drawn index that has no row adds no gift, so the list can be shorter than the box's count.
    if (const MissionBoxRow* row = rows.Find(GetRandomIndex(box))) gifts.push_back({row->name, row->amount});
  }
  // A copy of the saved game that answers the upload, or that the next run's login takes, may lack the gifts;
  // the bells are kept on this device alone, so the copy holds their spend and gives the gifts again.
  EventRewards::GrantBox(gifts, Where_SourceSink::Accumulated_10_2019);
}

// The panel plays the click sound itself, so none is played here.
void PanelBoxExchangeEvent::ShowInfo(int box) {
  switch (box) {
    case 1:
      return panelRewardsInfoEvent->ShowBox1RewardsInfo();
    case 2:
      return panelRewardsInfoEvent->ShowBox2RewardsInfo();
    default:
      return panelRewardsInfoEvent->ShowBox3RewardsInfo();
  }
}

void PopupMissionsEvent::Describe(Schema<PopupMissionsEvent>& s) {
  s.Base<Component>().Fields(FIELD(lCountdown), FIELD(lTotalresources).Required(),
                             FIELD(btnLeftGlow).Required(), FIELD(btnRightGlow).Required(),
                             FIELD(eventItemType), FIELD(addResourceAmount),
                             FIELD(panelBoxExchangeEvent).Required(), FIELD(panelMissionsEvent).Required());
  s.Operations(OP(OnClickBtnBack), OP(OnClickBtnLeft), OP(OnClickBtnRight), OP(OnClickBtnPlay),
               OP(OnClickBtnAdd), OP(AddEventResources));
}
REGISTER_COMPONENT(PopupMissionsEvent);

void PopupMissionsEvent::OnEnabled() {
  // Each opening starts on the missions tab, whichever tab was shown last.
  ShowTab(true);
  ShowTotal();
  Messages::Subscribe(this, kResourceChanged, [this](const Message& message) {
    if (message.Data<EventItemType>() == eventItemType) ShowTotal();
  });
}

void PopupMissionsEvent::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PopupMissionsEvent::ShowTab(bool missions) {
  panelMissionsEvent->SetActive(missions);
  panelBoxExchangeEvent->SetActive(!missions);
  btnLeftGlow->SetActive(missions);
  btnRightGlow->SetActive(!missions);
}

void PopupMissionsEvent::ShowTotal() {
  lTotalresources->SetTerm(
      "label_total",
      {{"numer", GameContext::FormatNumber(SornCacheGame::GetEventResources(NameOf(eventItemType)))}});
}

void PopupMissionsEvent::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

void PopupMissionsEvent::OnClickBtnLeft() {
  SoundManager::PlayClickButton();
  ShowTab(true);
}

void PopupMissionsEvent::OnClickBtnRight() {
  SoundManager::PlayClickButton();
  ShowTab(false);
}

void PopupMissionsEvent::OnClickBtnPlay() {
  SoundManager::PlayClickButton();
  // The mode is set first, so that it already says Events when the level popup opens.
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Events;
  PopupManagerOrlen::ShowSelectLevelPopup();
}

void PopupMissionsEvent::OnClickBtnAdd() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::ShowBuyEventItemPopup();
}

void PopupMissionsEvent::AddEventResources() {
  SornCacheGame::AddRemoveEventResources(NameOf(eventItemType), addResourceAmount, false);
  Messages::Send(kResourceChanged, eventItemType);
}

}  // namespace korvane
