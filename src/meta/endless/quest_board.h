// The rules of the endless mode's three quests and of the gem chest that their points fill. All of their
// state is in the saved game. Slots count from 1.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/widgets/countdown_label.h"
#include "core/reward_item.h"

namespace korvane {

// What the player's best campaign level has opened.
struct EndlessTier {
  static std::span<const EndlessTier> All();
  static const EndlessTier& Current();

  int fromLevel;
  int gemRolls;
  int chestPoints;
  // On top of those of the tiers below.
  std::vector<std::string_view> quests;
};

namespace QuestBoard {

// Draws the first quests and sets up the chest, where the saved game has none.
void Prepare();

// The slot's wait is over, and the device's date is the server's.
bool CanDoQuest(int slot);
bool CanNextTimeFreeReplace();
bool IsReplacementFree(int slot);

// The slot waits for its next quest, which gems bring at once.
bool IsWaiting(int slot);
// The seconds left of a slot's wait, rounded up, and the real time until they change.
CountdownLabel::Left WaitLeft(int slot);
// Ends a wait that is over, and marks a quest that has reached its target.
void Advance(int slot);
// Another quest, at once. The first uses up the day's free replacement, if there is one.
void Replace(int slot);
void SkipWait(int slot);
// Adds the quest's points and starts the slot's wait. The caller grants the reward.
ItemVolumeKorvaneMail Claim(int slot);
// In a copy of the saved game taken since that claim: claims it there too, where the slot holds that quest
// unclaimed, and says whether it did.
bool ClaimAgain(int slot, std::string_view quest);

int Points();
bool IsChestFull();
// Spends a chest's points and sets up the next one. The caller grants what was in it.
std::vector<ItemVolumeKorvaneMail> OpenChest();
// In a copy of the saved game taken since that opening: spends its chest too, where it is full.
bool OpenChestAgain();

}  // namespace QuestBoard
}  // namespace korvane
