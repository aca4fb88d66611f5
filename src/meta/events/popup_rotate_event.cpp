/*
 * Runs the rotating event, whose title, medal, missions and rewards depend on which kind of device
 * the current rotation is for. Two tables give the looks for each kind, and outside a rotation the
 * scene's own texts and icons stay and the reward list is empty. The medal total is read from the
 * saved game, and a message without data tells the open popups to read it again. The main popup
 * also ticks a countdown each second and closes itself when no time is left.
 */
#include "meta/events/popup_rotate_event.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/event_sheets.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/recycling_list.h"
#include "meta/events/element_accumulated.h"
#include "meta/events/rotate_event_clock.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Kind = GameContext::RotateEventEnum;

// What the popups show for one kind: the title is a text term, the medal a sprite name.
struct RotationLook {
  Kind kind;
  std::string_view title;
  std::string_view medal;
};
constexpr RotationLook kLooks[] = {
    {Kind::Aircraft, "rotate_event_aircraft_title", "RE_medal_A_0"},
    {Kind::Drone, "rotate_event_drone_title", "RE_medal_D_0"},
    {Kind::Wing, "rotate_event_wing_title", "RE_medal_W_0"},
};

// A null result means that no rotation with a look is on, so callers must test it before use.
const RotationLook* LookOf(Kind kind) {
  for (const RotationLook& look : kLooks)
    if (look.kind == kind) return &look;
  return nullptr;
}

// The rotation's rewards; none for a kind that no table has.
std::vector<AccumulatedRewardRow> RowsOf(Kind kind) {
  // Keys run from 1 to the table's size, and a key without a row is skipped. The rows are copied,
  // so the result does not depend on the sheet.
  const auto rowsOf = [](const auto& sheet) {
    std::vector<AccumulatedRewardRow> rows;
    for (int key = 1; key <= sheet.size(); ++key)
      if (const AccumulatedRewardRow* row = sheet.Find(key)) rows.push_back(*row);
    return rows;
  };
  if (kind == Kind::Aircraft) return rowsOf(RE_Accumulated_ASheet::GetDictionary());
  if (kind == Kind::Drone) return rowsOf(RE_Accumulated_DSheet::GetDictionary());
  if (kind == Kind::Wing) return rowsOf(RE_Accumulated_WSheet::GetDictionary());
  return {};
}

// The first two missions change both icon and text with the kind. The third has a text alone, so
// its icon stays as the scene has it.
struct MissionLook {
  Kind kind;
  std::string_view icon1, text1, icon2, text2, text3;
};
using Panel = PanelMissionRotateEvent;
constexpr MissionLook kMissionLooks[] = {
    {Kind::Aircraft, Panel::CAMPAIGN_QUEST_SPRITE, "summer_holiday_mission_progress_1",
     Panel::PVP_QUEST_SPRITE, "title_daily_quest_play_pvp", "rotate_event_mission_5"},
    {Kind::Drone, Panel::ENDLESS_QUEST_SPRITE, "title_daily_quest_play_endless", Panel::QUEST_2VS2_SPRITE,
     "rotate_event_mission_3", "rotate_event_mission_5"},
    {Kind::Wing, Panel::QUEST_DAILY_QUEST_SPRITE, "summer_holiday_mission_progress_2",
     Panel::QUEST_PVP_OR_2VS2_SPRITE, "rotate_event_mission_4", "rotate_event_mission_5"},
};

}  // namespace

// These terms are reached through the tables and not named where they are set, so each entry is
// looked up here. A misspelt term in a new entry is then reported as a fault.
CONTENT_CHECK {
  for (const RotationLook& look : kLooks) {
    if (!Assets::Exists("term", look.title)) Log::Fault("The rotating event has no term \"{}\"", look.title);
  }
  for (const MissionLook& look : kMissionLooks) {
    for (const std::string_view term : {look.text1, look.text2, look.text3}) {
      if (!Assets::Exists("term", term)) Log::Fault("The rotating event has no term \"{}\"", term);
    }
  }
}

USES_ASSETS("sprite", Panel::CAMPAIGN_QUEST_SPRITE, Panel::PVP_QUEST_SPRITE, Panel::OPEN_CHEST_QUEST_SPRITE,
            Panel::ENDLESS_QUEST_SPRITE, Panel::QUEST_2VS2_SPRITE, Panel::QUEST_DAILY_QUEST_SPRITE,
            Panel::QUEST_PVP_OR_2VS2_SPRITE);

void ElementMissionProgress::Describe(Schema<ElementMissionProgress>& s) {
  s.Base<Component>().Fields(FIELD(lProgress).Required());
}
REGISTER_COMPONENT(ElementMissionProgress);

void ElementMissionProgress::SetProgressValues(int current, int target) {
  // The caller passes the progress made and not what remains, so 3 of 5 reads 3/5.
  lProgress->SetText(fmt::format("{}/{}", current, target));
}

void PanelMissionRotateEvent::Describe(Schema<PanelMissionRotateEvent>& s) {
  s.Base<Component>().Fields(FIELD(addResourceAmount), FIELD(sIconMission1).Required(),
                             FIELD(sIconMission2).Required(), FIELD(lMission1).Required(),
                             FIELD(lMission2).Required(), FIELD(lMission3).Required(),
                             FIELD(rotateEventEMPs).Required());
  s.Operations(OP(AddEventResources));
}
REGISTER_COMPONENT(PanelMissionRotateEvent);

void PanelMissionRotateEvent::OnEnabled() {
  ReloadUI();
  ShowProgress();
  // A copy of the saved game taken meanwhile, another device's, may hold other progress.
  Online().account.session.loadedProfile.Add(this, [this] { ShowProgress(); });
}

void PanelMissionRotateEvent::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void PanelMissionRotateEvent::ShowProgress() {
  for (int mission = 0; mission < std::ssize(rotateEventEMPs); ++mission) {
    // The position in the list is the mission's enum value, counted from 0, so the counters have
    // to stand in the enum's order.
    const auto type = static_cast<RotateEventMissionType>(mission);
    const int target = SornCacheGame::GetRotateEventMissionMaxProgress(type);
    // The save gives what remains, so the progress is the difference: a target of 20 with 15
    // remaining shows 5/20.
    rotateEventEMPs[mission]->SetProgressValues(
        target - SornCacheGame::GetRotateEventMissionRemainProgress(type), target);
  }
}

// Outside a rotation the scene's icons and texts stay.
void PanelMissionRotateEvent::ReloadUI() {
  const Kind kind = GameContext::RotateEventType();
  for (const MissionLook& look : kMissionLooks) {
    // Each kind has one entry, so at most one look is applied.
    if (look.kind != kind) continue;
    sIconMission1->SetSprite(look.icon1);
    lMission1->SetTerm(look.text1);
    sIconMission2->SetSprite(look.icon2);
    lMission2->SetTerm(look.text2);
    lMission3->SetTerm(look.text3);
  }
}

void PanelMissionRotateEvent::AddEventResources() {
  // The amount changes before the message goes out, because the listeners read the total from the
  // save and would otherwise show the old one.
  SornCacheGame::AddRotateEventAccumulatedResources(addResourceAmount);
  Messages::Send("OnChangeRotateEventResourceAmount");
}

void PopupBuyRotateEventItem::Describe(Schema<PopupBuyRotateEventItem>& s) {
  s.Base<Component>().Fields(FIELD(lTitle).Required(), FIELD(lTotalItem).Required(),
                             FIELD(sMedal).Required());
  s.Operations(OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PopupBuyRotateEventItem);

USES_ASSETS("term", "title_purchase_event_item");

void PopupBuyRotateEventItem::OnStarted() {
  lTitle->SetTerm("title_purchase_event_item", {TermArgument::Noun("event_item", "medal")});
}

void PopupBuyRotateEventItem::OnEnabled() {
  if (const RotationLook* look = LookOf(GameContext::RotateEventType())) sMedal->SetSprite(look->medal);
  // Messages are not heard while the popup is closed, so the total is read at each opening and
  // then kept up by the subscription.
  lTotalItem->SetNumber(SornCacheGame::GetRotateEventTotalResources());
  Messages::Subscribe(this, "OnChangeRotateEventResourceAmount",
                      [this] { lTotalItem->SetNumber(SornCacheGame::GetRotateEventTotalResources()); });
}

void PopupBuyRotateEventItem::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PopupBuyRotateEventItem::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

void PopupRotateEvent::Describe(Schema<PopupRotateEvent>& s) {
  s.Base<Component>().Fields(FIELD(lEventTitle).Required(), FIELD(lCountDown).Required(),
                             FIELD(sMedalIcon).Required(), FIELD(lAccumulatedresources).Required(),
                             FIELD(elementPool).Required(), FIELD(popupBuyRotateEventItem).Required());
  s.Operations(OP(OnClickBtnAdd), OP(OnClickBtnBack), OP(AddEventResources));
}
REGISTER_COMPONENT(PopupRotateEvent);

void PopupRotateEvent::OnEnabled() {
  ReloadData();
  Messages::Subscribe(this, "OnChangeRotateEventResourceAmount", [this] { ShowCollected(); });
  // A copy of the saved game taken meanwhile, another device's, may hold other medals and claims.
  Online().account.session.loadedProfile.Add(this, [this] {
    // Only the total and the rows are brought up to date here. A full ReloadData would also start
    // the countdown anew and move the list to the first open reward.
    ShowCollected();
    elementPool->Refresh();
  });
}

void PopupRotateEvent::OnDisabled() {
  // All that OnEnabled set up is undone here: the subscription, the profile callback, the
  // countdown and the rows. The next opening builds them again, so nothing is registered twice.
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
  countdown.Dispose();
  elementPool->Clear();
}

void PopupRotateEvent::OnFrame() {
  if (!backKey.Accept()) return;
  // The first two entries have a condition and no action: while an item reward or the level popup
  // is open, the key does not close this form.
  backKey.Walk({{PopupManagerOrlen::IsActiveItemRewardPopup},
                {PopupManagerOrlen::IsActiveSelectLevelPopup},
                {BackKey::Otherwise, [this] { OnClickBtnBack(); }}});
}

USES_ASSETS("term", "label_collected_item");

void PopupRotateEvent::ShowCollected() {
  lAccumulatedresources->SetText(
      fmt::format("{} {}", Localize("label_collected_item", {TermArgument::Noun("item", "medal")}),
                  GameContext::FormatNumber(SornCacheGame::GetRotateEventTotalResources())));
}

void PopupRotateEvent::ReloadData() {
  ShowCollected();
  const Kind kind = GameContext::RotateEventType();
  const RotationLook* look = LookOf(kind);
  if (look) {
    lEventTitle->SetTerm(look->title);
    sMedalIcon->SetSprite(look->medal);
  }
  // Without a look the list is filled with no rows, so rewards of an earlier rotation do not stay
  // on show.
  const std::vector<AccumulatedRewardRow> rows = look ? RowsOf(kind) : std::vector<AccumulatedRewardRow>{};
  // The builder holds its own copy of the rows, so it can still be called after this method has
  // returned.
  elementPool->Show<ElementAccumulated>(rows.size(), [rows](ElementAccumulated& row, int index) {
    const AccumulatedRewardRow& reward = rows.at(index);
    row.CreateItemRotateEvent(reward.name, reward.amount, reward.requirement, index);
  });
  // The list must be filled first, since the scroll goes by its count.
  ResetScrollViewPosition();
  // The old countdown ends before a new one starts, so that two never tick at once.
  countdown.Dispose();
  countdown = DisposableCoroutine(
      StartRoutine(RotateEventClock::EachSecond([this] { return CountDownRotateEvent(); })));
}

// To the row before the first one that is open, so that the one claimed last stays in view.
void PopupRotateEvent::ResetScrollViewPosition() {
  for (int row = 0; row < elementPool->Count(); ++row) {
    // Rows count from 0 and claims from 1. With claims 1 to 3 made, row 3 is the first open one
    // and ScrollTo gets 3. When all are claimed, the loop ends without scrolling.
    if (!SornCacheGame::IsAlreadyClaimAccumulatedOfRotateEvent(row + 1)) return elementPool->ScrollTo(row);
  }
}

// From the server's time at its last answer and the real time since, the popup's closed time among it.
bool PopupRotateEvent::CountDownRotateEvent() {
  const std::optional<std::string> left = RotateEventClock::LeftText();
  // No text means that no time is left. The popup then closes, and false tells the routine to
  // stop, while true asks for another second.
  if (!left) {
    object->SetActive(false);
    return false;
  }
  lCountDown->SetText(*left);
  return true;
}

void PopupRotateEvent::OnClickBtnAdd() {
  SoundManager::PlayClickButton();
  popupBuyRotateEventItem->object->SetActive(true);
}

void PopupRotateEvent::OnClickBtnBack() {
  // The purchase popup closes first and plays its own click, so one press, by button or by key,
  // closes one popup with one sound.
  if (popupBuyRotateEventItem->object->IsActiveSelf()) return popupBuyRotateEventItem->OnClickBtnBack();
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

void PopupRotateEvent::AddEventResources() {
  // The amount is fixed here, while the missions panel adds the amount set in its own field.
  SornCacheGame::AddRotateEventAccumulatedResources(10000);
  Messages::Send("OnChangeRotateEventResourceAmount");
}

}  // namespace korvane
