#include "meta/events/panel_select_level_event.h"

#include <utility>

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn/event_progress.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/run_wide.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "meta/catalog/hangar_value.h"
#include "meta/events/event_rewards.h"
#include "meta/level_start/popup_select_lv_campaign.h"
#include "online/protocol/events.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.6f;

// The showing of the level-start popup whose Start asked the server for a ticket, until it closes: only the
// answer that it waits for flies the ticket, and one that comes after it waits for the next Start.
bool isTicketAwaited = false;
RUN_WIDE(isTicketAwaited);

std::shared_ptr<SCSelectLvEventInfo>& LastInfo() {
  static std::shared_ptr<SCSelectLvEventInfo> info;
  return info;
}

void RefuseWith(const std::string& message) {
  PopupManagerOrlen::ShowTextNotifiToast(message, false, kToastSeconds, 0.1f);
}

bool IsHalloween() {
  const std::shared_ptr<SCSelectLvEventInfo>& info = LastInfo();
  return info && info->info && info->info->code == "halloween";
}

AircraftId SelectedShip() {
  return AircraftId(CacheGame::GetSpaceShipUserSelected());
}

bool IsNewHalloweenDay() {
  return !ServerClock::IsToday(SornCacheGame::GetLastDayPlayLevelHalloween());
}

// The first flight of a day gives every ship its flights back.
void SpendHalloweenFlight() {
  if (IsNewHalloweenDay()) {
    for (int type = 1; type <= Device::Count(DeviceKind::Aircraft); ++type)
      SornCacheGame::SetAircraftUsedTimeHalloween(AircraftId(type),
                                                  PanelSelectLevelEvent::kHalloweenFlightsADay);
  }
  const AircraftId ship = SelectedShip();
  SornCacheGame::SetAircraftUsedTimeHalloween(
      ship, BoundedLeft(SornCacheGame::GetAircraftUsedTimeHalloween(ship), 1));
  SornCacheGame::SetLastDayPlayLevelHalloween();
}

// The level-start popup, below the events, plays its event mode through the ticket.
const bool playsTheEvent = PopupSelectLvCampaign::PlayEventWith(PanelSelectLevelEvent::Play);

}  // namespace

void PanelSelectLevelEvent::Describe(Schema<PanelSelectLevelEvent>& s) {
  s.Base<Component>().Fields(FIELD(lCountdown).Required(), FIELD(lGainTicket).Required(),
                             FIELD(lStart).Required(), FIELD(lRules1).Required(), FIELD(lRules2).Required(),
                             FIELD(sBoss));
}
REGISTER_COMPONENT(PanelSelectLevelEvent);

std::shared_ptr<SCSelectLvEventInfo> PanelSelectLevelEvent::Ci() {
  return LastInfo();
}

int PanelSelectLevelEvent::HalloweenFlightsLeft() {
  return IsNewHalloweenDay() ? kHalloweenFlightsADay
                             : SornCacheGame::GetAircraftUsedTimeHalloween(SelectedShip());
}

USES_ASSETS("term", "msg_level_event_rules_1", "msg_level_event_rules_2");

void PanelSelectLevelEvent::OnEnabled() {
  ShowCountdown(false);
  if (sBoss) sBoss->object->Parent()->SetActive(false);
  const std::string_view item = HangarValue::EventItemTerm(EventItemType::Accumulated_2_2020);
  lRules1->SetTerm("msg_level_event_rules_1", {TermArgument::Noun("event_item", item)});
  lRules2->SetTerm("msg_level_event_rules_2", {TermArgument::Noun("event_item", item)});
  const OffersView& offers = Online().offers;
  offers.levelEventTicket.Add(this,
                              [this](const SCSelectLvEventTicket& answer) { OnSelectLvEventTicket(answer); });
  offers.levelEvent.Add(this, [this](const SCSelectLvEventInfo& answer) {
    OnSelectLvEventInfo(std::make_shared<SCSelectLvEventInfo>(answer));
  });
  Online::Act(this, CSSelectLvEventInfo{}, {.failed = ShowUnanswered});
}

void PanelSelectLevelEvent::OnDisabled() {
  isTicketAwaited = false;
  Online().offers.levelEventTicket.Remove(this);
  Online().offers.levelEvent.Remove(this);
  countDownGainTicket.Dispose();
}

void PanelSelectLevelEvent::ShowCountdown(bool shown) {
  lCountdown->object->SetActive(shown);
  lGainTicket->object->SetActive(shown);
}

// A refused answer still replaces the one kept, so that Play judges by what it carries.
void PanelSelectLevelEvent::OnSelectLvEventInfo(std::shared_ptr<SCSelectLvEventInfo> answer) {
  LastInfo() = answer;
  // The server's words are drawn as they stand, not read as markup.
  if (answer->status != SCMessage::SUCCESS) return RefuseWith(RefusalToast(*answer));
  if (!answer->info) return;
  if (sBoss) {
    sBoss->SetSprite(IsHalloween() ? "boss_halloween_icon" : "boss_summer_icon");
    sBoss->object->Parent()->SetActive(true);
  }
  timeRemainingGainTicket = CountdownLabel::ShownSeconds(answer->info->refillRemain);
  countDownGainTicket.Dispose();
  if (timeRemainingGainTicket > 0) {
    ShowCountdown(true);
    countDownGainTicket = DisposableCoroutine(StartRoutine(CountDownGainTicket()));
  } else if (timeRemainingGainTicket < 0) {
    ShowCountdown(true);
  }
  ShowTickets(answer->info->ticket);
}

void PanelSelectLevelEvent::ShowTickets(int tickets) {
  lStart->SetText(fmt::format("{} x{}", Utf8Upper(Localize("start")), GameContext::FormatNumber(tickets)));
}

// From the server's seconds, once a second of real time, even while the game is paused, its hours counted on
// past a day. The tickets on the Start button change when the panel is shown again or a ticket's answer
// comes.
Routine PanelSelectLevelEvent::CountDownGainTicket() {
  co_await CountDown(timeRemainingGainTicket, [this](int64_t left) {
    timeRemainingGainTicket = left;
    lCountdown->SetText(fmt::format(
        "[be3439]{}[-]", CountdownLabel::HoursText(TimeSpan::FromSeconds(static_cast<double>(left)))));
  });
}

USES_ASSETS("term", "msg_not_enough_ticket", "msg_halloween_ship_rested");

// A ticket that the server took for an earlier Start in this event, whose answer came after its screen had
// closed, flies first; otherwise the server takes one.
void PanelSelectLevelEvent::Play() {
  const std::shared_ptr<SCSelectLvEventInfo> info = Ci();
  if (!info || !info->info) return RefuseWith(Localize("notifi_pvp_disconnect_server"));
  const bool hasTaken = SornCacheGame::LevelEventTicketsTakenFor(info->info->id) > 0;
  if (!hasTaken && info->info->ticket <= 0) return RefuseWith(Localize("msg_not_enough_ticket"));
  if (IsHalloween() && HalloweenFlightsLeft() <= 0) return RefuseWith(Localize("msg_halloween_ship_rested"));
  if (hasTaken) return FlyTakenTicket();
  if (Online::IsWaiting(Events::SELECT_LV_EVENT_TICKET)) return;
  const auto failed = [](const ActionFailure& failure) { ShowFailure(failure); };
  isTicketAwaited =
      Online::Act(kNoOwner, CSSelectLvEventTicket{}, {.failed = failed}) == ActionStart::Started;
}

// The ticket that the server took starts the level while the showing of this panel that asked for it lasts,
// also by a late answer; one that comes after it, or sent again after a login, waits for a Start. A refusal
// is told by the action that asked. One taken for an event that began after the panel asked waits too, and
// the panel asks for that event's tickets.
void PanelSelectLevelEvent::OnSelectLvEventTicket(const SCSelectLvEventTicket& answer) {
  if (answer.status != SCMessage::SUCCESS || !answer.isAnswer) return;
  // Whichever Start it answers, the tickets that the server has left for the event shown are these.
  const std::shared_ptr<SCSelectLvEventInfo> info = Ci();
  if (info && info->info && info->info->id == answer.id) {
    info->info->ticket = answer.ticket;
    ShowTickets(answer.ticket);
  }
  if (answer.isSentAgain || !std::exchange(isTicketAwaited, false)) return;
  if (info && info->info && SornCacheGame::LevelEventTicketsTakenFor(info->info->id) > 0)
    return FlyTakenTicket();
  Online::Act(this, CSSelectLvEventInfo{}, {.failed = ShowUnanswered});
}

void PanelSelectLevelEvent::FlyTakenTicket() {
  SornCacheGame::FlyLevelEventTicket();
  if (!IsHalloween()) return PopupSelectLvCampaign::Launch(kLevelScene);
  SpendHalloweenFlight();
  PopupSelectLvCampaign::Launch(kHalloweenScene);
}

}  // namespace korvane
