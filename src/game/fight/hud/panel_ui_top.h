// The battle's head-up display, and the keeper of the run's score and gold. Whatever scores, costs a life or
// is picked up is reported here. It also runs the clocks that end an event level and a clan-war fight.
#pragma once

#include <string>

#include "core/device_types.h"
#include "core/game_context.h"
#include "core/singleton.h"
#include "engine/scene/event.h"
#include "kit/delay.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class PanelUITop : public Singleton<PanelUITop> {
 public:
  static void Describe(Schema<PanelUITop>& s);
  void OnStarted() override;

  void SetTextScore(int numScoreAdd);
  void SetTextLife(int numLife);
  // Gold that is cached in the game waits for the end of the level; any other is saved at once.
  void SetTextCoin(int numCoinAdd, bool isCacheInGame);
  // Saved at once. A negative amount spends.
  void SetTextGem(int numGemAdd);
  void SetTextResourcesEvents(int numResourcesAdd);
  void SetTextResourcesEventRotate(int numResourcesAdd);
  // The counter of the event's medals, at 0.
  void SetUiAddItemEventRotate(GameContext::RotateEventEnum kind);

  // These three save what was picked up, and show a notice of it.
  void SetUiAddAircraftCard(AircraftTypeEnum aircraftAdd) { AddCard(aircraftAdd); }
  void SetUiAddWingCard(WingTypeEnum wingAdd) { AddCard(wingAdd); }
  void SetUiAddEnergy();
  // Only the notice: engines are saved when the level is settled.
  void SetUiAddEngineItem(const std::string& id, int engineRarity);

  // Its counters go on working.
  void Hide();

  Event<int> onScoreChange;
  Event<int> onLifeChange;

  // Boss assault writes its wave here.
  Ref<Label> lwaveAssault;

  int curScore = 0;
  int scoreBonus = 0;
  int curCoin = 0;
  int coinBonus = 0;
  int curLife = 0;
  int numCoinBonusEndless = 0;
  int numWaveEndlessPassed = 0;
  int numWaveEventPassed = 0;
  // Seasonal items found in an event level; in a campaign level or endless run; the rotating event's medals.
  int numResourcesBonusEvent = 0;
  int numResourcesBonusCampain = 0;
  int numResourcesBonusEventRotate = 0;

 private:
  // Shows for a while after a pickup.
  struct Notice {
    void Show(Ref<Component> runner, Ref<Object> panel, float seconds, TimeKind time = TimeKind::Scaled);

    DisposableCoroutine pendingHide;
  };

  void SetUpForMode();
  // The saved game's gold, with what the fight has picked up and not yet paid, and its gems.
  void ShowPurse();
  void AddCard(Device device);
  Routine TimePlayEventsMode();
  Routine CountDown2Minutes(int seconds);

  Ref<Label> lnumScore;
  Ref<Label> lnumLife;
  Ref<Label> lnumCoin;
  Ref<Label> lnumGem;
  Ref<Object> objectUICampaign;
  Ref<Object> objectButtonPause;
  Ref<Object> lifePanel;

  Ref<Object> panelUiAddResources;
  Ref<Image> sPlaneAddResources;
  Ref<Object> panelUiAddEngine;
  Ref<Image> sBG;
  Ref<Image> sItem;
  Ref<Object> panelUiAddEnergy;
  Notice cardNotice;
  Notice engineNotice;
  Notice energyNotice;

  Ref<Object> panelUiAddItemEventRotate;
  Ref<Image> sBGItemEventRotate;
  Ref<Label> lNumEventRotateResources;
  Ref<Label> lTimeEvents;
  Ref<Label> lNumEventResources;
  Ref<Label> lTimeClanWar;
  int numberResourceEventOrigi = 0;
};

}  // namespace korvane
