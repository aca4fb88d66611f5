// VellCacheGame: the endless mode's quest slots, 1 to 3, its chest and its waiting times, and the catalogue
// that gives a quest's name a title, a progress and a target. HaskCacheGame does the counting.
#pragma once

#include "core/device_types.h"
#include "core/save/stored_value.h"

namespace korvane {

NAMED_ENUM(Status_Quest_Endless, Can_do_quest, Can_claim, Wait);

namespace save {

struct EndlessQuests {
  static constexpr int kQuestSlots = 3;
  static constexpr int valueGemReplace = 20;  // The price of another quest.
  static constexpr int valueGemNext = 80;     // The price of ending a slot's wait.
  static constexpr int valueGemReduce = 160;  // The price of ending an aircraft's wait.

  // A slot's quest, empty in a new game; its state; its reward's key and amount.
  STORED_FOR((int slot), std::string, GetEndlessQuest, SetEndlessQuest,
             GuardedText({"ENDLESS_QUEST_", slot}));
  STORED_FOR((int slot), Status_Quest_Endless, GetStatusQuest, SetStatusQuest,
             Guarded({"ENDLESS_STATUS_QUEST_", slot}));
  STORED_FOR((int slot), int, GetTypeEndlessReward, SetTypeEndlessReward,
             Guarded({"ENDLESS_TYPE_REWARD_", slot}));
  STORED_FOR((int slot), int, GetValueEndlessReward, SetValueEndlessReward,
             Guarded({"ENDLESS_VALUE_REWARD_", slot}));
  // The best campaign level when the slot got its quest, which sets the target.
  STORED_FOR((int slot), int, GetMaxLevel, SetMaxLevel, Int({"N_MaxLevel", slot}));

  // When a slot gets its next quest, a replacement is free again, and an aircraft may fly again.
  STORED_FOR((int slot), engine::DateTime, GetNextTimeQuest, SetNextTimeQuest,
             WaitEnd{{"N_NextTimeQuest", slot}});
  STORED(engine::DateTime, GetNextTimeReplace, SetNextTimeReplace, WaitEnd{"N_NextTimeReplace"});
  STORED_FOR((AircraftId aircraft), engine::DateTime, GetNextTimeAircraft, SetNextTimeAircraft,
             WaitEnd{{"N_NextTimeAircraft", aircraft.type}});

  // The chest: points collected, points needed (0 until it is set up), and the gem-box draws inside.
  STORED(int, GetPointEndless, SetPointEndless, Int("N_PointEndless"));
  STORED(int, GetMaxPointEndless, SetMaxPointEndless, Int("N_MaxPointEndless"));
  STORED(int, GetQuantityChest, SetQuantityChest, Guarded("ENDLESS_QUANTITY_CHEST", 1));

  // A name outside the catalogue has empty texts and no progress; one outside the table has target 0.
  static std::vector<std::string> GetEndlessQuestNames();
  static std::string GetEndlessQuestName(std::string_view quest);
  static std::string GetEndlessQuestDescription(std::string_view quest);
  static int GetCurrentQuest(std::string_view quest);
  static int GetMaxCurrentQuest(std::string_view quest);
  // "1,250/2,000", in the numbers of the game's language.
  static std::string GetQuestProgress(std::string_view quest);
  static void ResetCountForQuest(std::string_view quest);

 private:
  // A date by the device's clock. One that lies too far ahead is taken for a clock trick, and reads as now.
  struct WaitEnd {
    engine::DateTime Get() const;
    void Set(engine::DateTime end) const { DeviceWaitEnd(key).Set(end); }

    Key key;
  };
};

}  // namespace save
}  // namespace korvane
