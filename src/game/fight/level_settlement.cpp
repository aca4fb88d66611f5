/*
 * Pays what a level has collected into the saved game, in whichever portions the caller names.
 * Most counters live in PanelUITop and MainScene and keep growing, so a Tally remembers how much
 * of each was paid and only the rest is taken. The engines and the endless counters are emptied as
 * they are paid instead. Both objects must still exist when a settlement runs.
 */
#include "game/fight/level_settlement.h"

#include <algorithm>
#include <utility>

#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/main_scene.h"
#include "game/fight/quest_progress.h"

namespace korvane {

using Achievement = GameContext::TypeItemAchievements;
using Quest = GameContext::TypeItemDailyQuest;

// With 120 collected and nothing paid it returns 120; at 150 it returns 30, and asked again at 150
// it returns 0. A counter that has fallen below what was paid gives 0, not a negative sum, and
// leaves the mark where it was.
int LevelSettlement::Tally::TakeUnpaid(int collected) {
  const int unpaid = std::max(collected - paid, 0);
  paid += unpaid;
  return unpaid;
}

// A haul may be named twice, or again in a later call: the second time finds only what was
// collected since.
void LevelSettlement::Settle(std::initializer_list<Haul> hauls) {
  for (const Haul haul : hauls) {
    switch (haul) {
      case Haul::Gold:
        PayGold();
        break;
      case Haul::Engines:
        PayEngines();
        break;
      case Haul::CampaignEventItems:
        PayEventItems();
        break;
      case Haul::EndlessCounters:
        PayEndlessCounters();
        break;
      case Haul::QuestProgress:
        PayQuestProgress();
        break;
    }
  }
}

// Event levels count in a HUD counter of their own, hence a tally apart from the campaign's.
void LevelSettlement::SettleEventLevel(EventItemType event) {
  const int found = eventLevelItems.TakeUnpaid(PanelUITop::Instance()->numResourcesBonusEvent);
  SornCacheGame::AddRemoveEventResources(EnumName(event), found, event == EventItemType::Accumulated_2_2020);
}

// Counter and tally must go back to zero together. Were only the coins reset after 500 had been
// paid, the next 500 would count as paid already. Anything still unpaid is lost here, so settle
// first. The tallies of event items and medals stay, because their counters are not reset.
void LevelSettlement::StartOver() {
  PanelUITop::Instance()->curCoin = 0;
  MainScene::Instance()->collectItemNum = 0;
  MainScene::Instance()->numEnemyKilled = 0;
  gold = items = questGold = questKills = {};
}

// Only looks: unlike TakeUnpaid(), it marks nothing as paid.
int LevelSettlement::UnpaidGold() const {
  return PanelUITop::Instance()->curCoin - gold.paid;
}

void LevelSettlement::PayGold() {
  Wallet::AddQuietly(BuyType::Gold, gold.TakeUnpaid(PanelUITop::Instance()->curCoin),
                     Why_SourceSink::DropInGame, Where_SourceSink::Unknown);
}

void LevelSettlement::PayEngines() {
  const Ref<MainScene> scene = MainScene::Instance();
  AddProgress(Achievement::CollectItem, items.TakeUnpaid(scene->collectItemNum));
  // The list is emptied before the first engine is added, so a later settlement can't add the same
  // ones again.
  for (const BaseEngine& found : std::exchange(scene->listBaseEngines, {}))
    SornCacheGame::AddEngineToInventory(found.Type, found.ID, found.StarLevel, found.Rarity);
}

// The two events are checked separately, and either may be off. The tally of an event that is off
// isn't touched, so its items stay unpaid instead of being marked as paid.
void LevelSettlement::PayEventItems() {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  const std::string event(EnumName(EventItemType::Accumulated_2_2020));
  if (SornCacheGame::IsInEvent(event)) {
    const int found = eventItems.TakeUnpaid(hud->numResourcesBonusCampain);
    SornCacheGame::AddRemoveEventResources(event, found, true);
    CacheGame::SetNumItemEvent(BoundedSum(CacheGame::GetNumItemEvent(), found));
  }
  if (SornCacheGame::IsInRotateEvent()) {
    SornCacheGame::AddRotateEventResourcesCollected(RotateEventMissionType::Campaign,
                                                    medals.TakeUnpaid(hud->numResourcesBonusEventRotate));
  }
}

// No tallies are needed: each counter is set to zero in the same step that reads it.
void LevelSettlement::PayEndlessCounters() {
  const Ref<MainScene> scene = MainScene::Instance();
  HaskCacheGame::SetCoinCollectEndless(
      BoundedSum(HaskCacheGame::GetCoinCollectEndless(), std::exchange(scene->coinCollectEndless, 0)));
  HaskCacheGame::SetNumberEnemyKilled(
      BoundedSum(HaskCacheGame::GetNumberEnemyKilled(), std::exchange(scene->numberEnemyEndLessKilled, 0)));
  // The list has one number per kill, so a kind that died three times appears three times and
  // gains 1 each time.
  for (const int number : std::exchange(scene->listEnemyTypeDieEndless, {})) {
    const auto kind = static_cast<HaskCacheGame::EnemyEnum>(number);
    HaskCacheGame::SetNumberKill(kind, BoundedSum(HaskCacheGame::GetNumberKill(kind), 1));
  }
}

// Gold has a second tally here, because the wallet and the quests are paid by separate hauls over
// the same coins. Each amount is taken once and handed to both the achievement and the quests; a
// second TakeUnpaid() would return 0.
void LevelSettlement::PayQuestProgress() {
  const int newGold = questGold.TakeUnpaid(PanelUITop::Instance()->curCoin);
  AddProgress(Achievement::GetGold, newGold);
  AddProgress({Quest::GetGoldEasy, Quest::GetGoldHard}, newGold);

  const int newKills = questKills.TakeUnpaid(MainScene::Instance()->numEnemyKilled);
  AddProgress(Achievement::KillEnemy, newKills);
  AddProgress({Quest::KillEnemyEasy, Quest::KillEnemyHard}, newKills);
}

}  // namespace korvane
