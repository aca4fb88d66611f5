/*
 * Counts what the player gathers in events: resources by event name, progress on missions with
 * fixed targets, the medals of the rotating event and the tickets of the level event. Mission
 * gains are first cut to what the target still lacks, and only that part is credited. Additions
 * use BoundedSum, and negative stored progress or ticket counts are read as 0 before they are
 * added to. Rotation values belong to one rotation id, and FollowRotation clears them when a later
 * one runs. Tickets likewise belong to one event id, written together with their count by
 * SetTickets.
 */
#include "core/save/sorn/event_progress.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <utility>

#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/server_clock.h"
#include "core/tables/event_sheets.h"
#include "engine/base/log.h"

namespace korvane::save {
namespace {

constexpr int kMissionTargets[EventProgress::kEventMissions] = {400, 200, 600, 600};
constexpr int kRotateMissionTargets[] = {60, 40, 10};

// An index outside the table gives a target of 0, which leaves nothing remaining, so an unknown
// mission credits no gain.
int TargetOrZero(std::span<const int> targets, int index) {
  return index >= 0 && index < std::ssize(targets) ? targets[index] : 0;
}

StoredInt LastHalloweenDay() {
  return Guarded("M_LastDayPlayLevelHalloween", -1);
}

// The whole text must be a positive number: an empty one, "12a" and "-3" all read as 0, which
// means that no event is named.
int64_t TicketsEvent() {
  const std::string text = EventProgress::GetLevelEventTicketsEvent();
  int64_t event = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), event);
  return failure == std::errc() && end == text.data() + text.size() && event > 0 ? event : 0;
}

// The event is cleared along with the last ticket, so an empty stock never stays tied to an old
// event.
void SetTickets(int count, int64_t event) {
  EventProgress::SetLevelEventTicketsTaken(count);
  EventProgress::SetLevelEventTicketsEvent(count > 0 && event > 0 ? std::to_string(event) : "");
}

}  // namespace

void EventProgress::AddRemoveEventResources(std::string_view event, int amount, bool isAccumulated) {
  // Spending more than is held stops at 0: 30 held and -50 added leave 0. The accumulated total
  // grows only by gains and never falls when resources are spent.
  SetEventResources(event, std::max(BoundedSum(GetEventResources(event), amount), 0));
  if (amount > 0 && isAccumulated) AddEventAccumulatedResources(event, amount);
}

void EventProgress::AddEventAccumulatedResources(std::string_view event, int amount) {
  SetEventAccumulatedResources(event, BoundedSum(GetEventAccumulatedResources(event), amount));
}

bool EventProgress::IsInEvent(std::string_view event) {
  // Other events read as not running, even where SetInEvent stored a 1 for them.
  return event == engine::EnumName(EventItemType::Accumulated_2_2020) &&
         Guarded({"M_IsInEvent_", event}).Get() == 1;
}

void EventProgress::SetInEvent(std::string_view event, bool running) {
  Guarded({"M_IsInEvent_", event}).Set(running ? 1 : 0);
}

int EventProgress::GetEventMissionMaxProgress(int mission) {
  // Missions are numbered from 1, so mission 2 reads the second target, 200.
  return TargetOrZero(kMissionTargets, mission - 1);
}

int EventProgress::GetEventMissionRemainProgress(int mission) {
  const int target = GetEventMissionMaxProgress(mission);
  return target - std::clamp(GetEventMissionProgress(mission), 0, target);
}

int EventProgress::GetEventMissionCollectedToShow(int mission, int amount) {
  return std::min(GetEventMissionRemainProgress(mission), amount);
}

void EventProgress::AddEventMissionCollected(int mission, int amount) {
  // Worked out before the progress is written, since it depends on what remains. With 390 of
  // mission 1's 400 done, a gain of 25 credits 10, both as resources and as progress.
  const int credited = GetEventMissionCollectedToShow(mission, amount);
  AddRemoveEventResources(engine::EnumName(EventItemType::Mission_12_2019), credited, false);
  SetEventMissionProgress(mission, BoundedSum(std::max(GetEventMissionProgress(mission), 0), credited));
}

bool EventProgress::IsInRotateEvent() {
  // A negative rotation type means that none is running.
  return engine::ToInt(GameContext::RotateEventType()) >= 0;
}

int EventProgress::GetRotateEventMissionMaxProgress(RotateEventMissionType mission) {
  return TargetOrZero(kRotateMissionTargets, engine::ToInt(mission));
}

int EventProgress::GetRotateEventMissionRemainProgress(RotateEventMissionType mission) {
  const int progress = GetRotateEventMissionProgress(mission);
  engine::Log::Error("GetRotateEventMissionRemainProgress: {} * {}", engine::EnumName(mission), progress);
  const int target = GetRotateEventMissionMaxProgress(mission);
  return target - std::clamp(progress, 0, target);
}

int EventProgress::GetRotateEventCollectedToShow(RotateEventMissionType mission, int amount) {
  return std::min(GetRotateEventMissionRemainProgress(mission), amount);
}

// A progress past the target, as a copy from the server may hold, comes down to it, with no medals.
void EventProgress::AddRotateEventResourcesCollected(RotateEventMissionType mission, int amount) {
  const int credited = GetRotateEventCollectedToShow(mission, amount);
  const int progress = BoundedSum(std::max(GetRotateEventMissionProgress(mission), 0), credited);
  SetRotateEventMissionProgress(mission, std::min(progress, GetRotateEventMissionMaxProgress(mission)));
  if (credited > 0) AddRotateEventAccumulatedResources(credited);
}

void EventProgress::ResetRotateEventMissionProgress(RotateEventMissionType mission) {
  SetRotateEventMissionProgress(mission, 0);
  // Read back: a save that does not keep what it was given shows here.
  engine::Log::Error("ResetRotateEventMissionProgress: {} * {}", engine::EnumName(mission),
                     GetRotateEventMissionProgress(mission));
}

void EventProgress::ResetAllRotateEventMissionProgress() {
  std::ranges::for_each(engine::EnumValues<RotateEventMissionType>(), ResetRotateEventMissionProgress);
}

void EventProgress::FollowRotation(int64_t running) {
  // With no rotation held (0) nothing is cleared and the running id is not stored either. An id
  // too large for an int is ignored, because the id is kept as one.
  const int held = GetRotateEventId();
  // An earlier rotation runs on a calendar set back: the values stay, as on the server.
  if (held == 0 || running <= held || !std::in_range<int>(running)) return;
  SetRotateEventTotalResources(0);
  ResetAllRotateEventMissionProgress();
  for (int reward = 0; reward < std::ssize(RE_Accumulated_ASheet::GetDictionary()); ++reward)
    SetAlreadyClaimAccumulatedOfRotateEvent(reward, false);
  // From here on, a call for the same rotation returns early and leaves its new progress alone.
  SetRotateEventId(static_cast<int>(running));
}

void EventProgress::AddRotateEventAccumulatedResources(int amount) {
  SetRotateEventTotalResources(BoundedSum(GetRotateEventTotalResources(), amount));
}

int EventProgress::GetLastDayPlayLevelHalloween() {
  return LastHalloweenDay().Get();
}

void EventProgress::SetLastDayPlayLevelHalloween() {
  LastHalloweenDay().Set(ServerClock::Today());
}

int EventProgress::LevelEventTicketsTakenFor(int64_t event) {
  // Tickets kept for another event, or for none, count as 0 here but stay stored.
  return event > 0 && TicketsEvent() == event ? std::max(GetLevelEventTicketsTaken(), 0) : 0;
}

// The server keeps a player's tickets under the event, and the next event starts from a full stock: those of
// an ended one are neither given back nor carried over. So a ticket taken for an event that has ended flies
// in none, and one whose event ended before the kept ones' began is not kept. Events' ids only grow.
void EventProgress::KeepLevelEventTicket(int64_t event) {
  int kept = std::max(GetLevelEventTicketsTaken(), 0);
  const int64_t named = kept > 0 ? TicketsEvent() : 0;
  // With no event on one side, the ticket joins the stock under whichever event is known: 3
  // unnamed tickets and one for event 7 make 4 under 7, and so do 3 under 7 and one without an
  // event.
  if (event <= 0 || named == 0) return SetTickets(BoundedSum(kept, 1), event > 0 ? event : named);
  if (event < named) return;
  // The old stock goes when a later event begins: 3 tickets under 7 and a new one for 9 leave 1
  // under 9.
  if (event > named) kept = 0;
  SetTickets(BoundedSum(kept, 1), event);
}

void EventProgress::KeepLevelEventTicketsOf(int64_t running) {
  const int kept = std::max(GetLevelEventTicketsTaken(), 0);
  const int64_t named = kept > 0 ? TicketsEvent() : 0;
  // Unnamed tickets are taken over by the running event with their count unchanged. Those named
  // for a different event are dropped, and with no event running all of them are.
  if (kept == 0 || (running > 0 && named == running)) return;
  SetTickets(running > 0 && named == 0 ? kept : 0, running);
}

void EventProgress::FlyLevelEventTicket() {
  // Both values are read before SetTickets writes, so the remaining tickets keep their event.
  SetTickets(BoundedLeft(GetLevelEventTicketsTaken(), 1), TicketsEvent());
}

}  // namespace korvane::save
