// Moves what a level has collected into the saved game. Every way out of a level goes through here, and it
// remembers what it has paid, so however many of those ways are taken nothing is paid twice.
#pragma once

#include <initializer_list>

#include "core/save/event_types.h"

namespace korvane {

enum class Haul {
  Gold,
  // The engines, and the count of items picked up.
  Engines,
  // Seasonal items and rotating-event medals found in the campaign or an endless run.
  CampaignEventItems,
  EndlessCounters,
  // The level's gold and kills, as progress in achievements and daily quests.
  QuestProgress,
};

class LevelSettlement {
 public:
  void Settle(std::initializer_list<Haul> hauls);
  // All that a campaign level pays, whichever way it ends.
  void SettleCampaign() { Settle({Haul::Gold, Haul::CampaignEventItems, Haul::Engines}); }
  // An event level's items. Only the accumulated event counts them towards its total.
  void SettleEventLevel(EventItemType event);
  // For a fight that goes on after it has been settled: counts its gold, items and kills from zero again.
  void StartOver();

  int UnpaidGold() const;
  // The seasonal items found, in an event level or the campaign, that are in the saved game already.
  int PaidEventItems() const { return eventItems.paid + eventLevelItems.paid; }

 private:
  // How much of one of the level's growing counters has been paid.
  struct Tally {
    int TakeUnpaid(int collected);

    int paid = 0;
  };

  void PayGold();
  void PayEngines();
  void PayEventItems();
  void PayEndlessCounters();
  void PayQuestProgress();

  Tally gold;
  Tally items;
  Tally eventItems;
  Tally eventLevelItems;
  Tally medals;
  Tally questGold;
  Tally questKills;
};

}  // namespace korvane
