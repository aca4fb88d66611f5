// SornCacheGame: the events' resources, missions and claims, and the world map's star chests. An event and
// its resource go by the name of their member of EventItemType.
#pragma once

#include <cstdint>
#include <string>

#include "core/device_types.h"
#include "core/save/event_types.h"
#include "core/save/stored_value.h"

namespace korvane::save {

struct EventProgress {
  static constexpr int kEventMissions = 4;
  static constexpr int kStarChestsPerWorld = 3;

  // The resources held, which never go below 0, and all that were gained, which spending does not lower.
  STORED_FOR((std::string_view event), int, GetEventResources, SetEventResources,
             Guarded({event, "_resources_M"}));
  STORED_FOR((std::string_view event), int, GetEventAccumulatedResources, SetEventAccumulatedResources,
             Guarded({event, "_accumulated_resources_M"}));
  static void AddRemoveEventResources(std::string_view event, int amount, bool isAccumulated);
  static void AddEventAccumulatedResources(std::string_view event, int amount);

  STORED_FLAG_FOR((std::string_view event, int reward), IsAlreadyClaimAccumulatedOfEvent,
                  SetAlreadyClaimAccumulatedOfEvent,
                  Guarded({"M_AlreadyClaimAccumulatedOfEvent_", event, "_", reward}));
  // Counted against the row's uses allowed: a count below nothing, as from the server's copy, would add uses.
  STORED_FOR((std::string_view event, int row), int, GetExchangeUsedTimesOfEvent, SetExchangeUsedTimesOfEvent,
             Guarded({"M_ExchangeUsedTimesOfEvent_", event, "_", row}).Owned());
  STORED_FLAG_FOR((EventItemType event), IsAlreadyBuySuperComboPack, SetAlreadyBuySuperComboPack,
                  Guarded({"M_IsAlreadyBuySuperComboPack", engine::EnumName(event)}));
  STORED_FLAG_FOR((EventItemType event), IsAlreadyBuyStandardComboPack, SetAlreadyBuyStandardComboPack,
                  Guarded({"M_IsAlreadyBuyStandardComboPack", engine::EnumName(event)}));
  STORED_FLAG_FOR((int rank, std::string_view event), IsPromoteEventClaimed, SetPromoteEventClaimed,
                  Guarded({"M_PromoteEventClaimed_", event, rank}));

  // Only the accumulated event can be running, while the server's level event runs.
  static bool IsInEvent(std::string_view event);
  static void SetInEvent(std::string_view event, bool running);

  // The mission event's missions, from 1. What is collected counts up to the mission's target.
  STORED_FOR((int mission), int, GetEventMissionProgress, SetEventMissionProgress,
             Guarded({"Mission_12_2019", mission}));
  static int GetEventMissionMaxProgress(int mission);
  static int GetEventMissionRemainProgress(int mission);
  static int GetEventMissionCollectedToShow(int mission, int amount);
  static void AddEventMissionCollected(int mission, int amount);
  static void ResetEventMissionProgress(int mission) { SetEventMissionProgress(mission, 0); }

  // The rotating event's missions likewise.
  static bool IsInRotateEvent();
  STORED_FOR((RotateEventMissionType mission), int, GetRotateEventMissionProgress,
             SetRotateEventMissionProgress, Guarded({engine::EnumName(mission)}));
  static int GetRotateEventMissionMaxProgress(RotateEventMissionType mission);
  static int GetRotateEventMissionRemainProgress(RotateEventMissionType mission);
  static int GetRotateEventCollectedToShow(RotateEventMissionType mission, int amount);
  static void AddRotateEventResourcesCollected(RotateEventMissionType mission, int amount);
  static void ResetRotateEventMissionProgress(RotateEventMissionType mission);
  static void ResetAllRotateEventMissionProgress();

  STORED(int, GetRotateEventTotalResources, SetRotateEventTotalResources, Guarded("eventRotate_resources"));
  static void AddRotateEventAccumulatedResources(int amount);
  STORED_FLAG_FOR((int reward), IsAlreadyClaimAccumulatedOfRotateEvent,
                  SetAlreadyClaimAccumulatedOfRotateEvent,
                  Guarded({"M_AlreadyClaimAccumulatedOfRotateEvent_", reward}));
  // The rotation that the medals, missions and claims above are of, by the id that the server gives it (0:
  // none known, as in a save from before it was named).
  STORED(int, GetRotateEventId, SetRotateEventId, Guarded("eventRotate_id"));
  // The running rotation, by its id: one that began after the rotation of the values starts them from
  // nothing, as the server's copy is started at the same request. Values of no named rotation wait for the
  // next login's copy.
  static void FollowRotation(int64_t running);

  STORED_FLAG_FOR((int world, std::string_view difficult, int chest), IsStarChestClaimed, SetStarChestClaimed,
                  Guarded({"M_StarChestClaimed_", world, "_", difficult, "_", chest}));
  STORED_FLAG_FOR((int world, std::string_view difficult), IsStarChestExtraClaimed, SetStarChestExtraClaimed,
                  Guarded({"M_StarChestExtraClaimed_", world, "_", difficult}));

  STORED_FOR((AircraftId type), int, GetAircraftUsedTimeHalloween, SetAircraftUsedTimeHalloween,
             Guarded({"M_AircraftUsedTimeHalloween_", type.Name()}, 2));
  // Level-event tickets that the server has taken and no level has flown yet: a late answer's ticket,
  // whose screen had closed, waits here for the next Start of the event that it was taken for. They name
  // that event by its id (0: none, as in a save from before they did, whose tickets go to the first event
  // that the game then hears of).
  STORED(int, GetLevelEventTicketsTaken, SetLevelEventTicketsTaken, Guarded("M_LevelEventTicketsTaken"));
  STORED(std::string, GetLevelEventTicketsEvent, SetLevelEventTicketsEvent,
         GuardedText("M_LevelEventTicketsEvent"));
  static int LevelEventTicketsTakenFor(int64_t event);
  // One more that the server took for that event, by its answer (0: an answer that names none).
  static void KeepLevelEventTicket(int64_t event);
  // The event that runs now (0: none). Those kept for another go.
  static void KeepLevelEventTicketsOf(int64_t running);
  static void FlyLevelEventTicket();
  // As ServerClock::Today gives it; older games kept the day of the month alone, which IsToday reads.
  static int GetLastDayPlayLevelHalloween();
  static void SetLastDayPlayLevelHalloween();  // To the server's date.
};

}  // namespace korvane::save
