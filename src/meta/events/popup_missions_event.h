// The missions form of the event popup: the missions event's four missions as counters, and three reward
// boxes bought with its bells, each holding a few gifts drawn at random from its own table. Play opens the
// event level's start, Add the bells' purchase, and Back returns to the accumulation form.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/save/event_types.h"
#include "meta/rewards/rewards_info_grid.h"

namespace engine {
class Label;
}

namespace korvane {

class ElementItemInfo;
class ElementMissionProgress;

// Each mission's progress over its target.
class PanelMissionsEvent : public Component {
 public:
  static void Describe(Schema<PanelMissionsEvent>& s);
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowProgress();

  std::vector<Ref<ElementMissionProgress>> elementMissions;
};

// What a box can hold, in rows of six.
class PanelRewardsInfoEvent : public RewardsInfoGrid {
 public:
  static void Describe(Schema<PanelRewardsInfoEvent>& s);

  void ShowBox1RewardsInfo() { ShowBoxRewardsInfo(1); }
  void ShowBox2RewardsInfo() { ShowBoxRewardsInfo(2); }
  void ShowBox3RewardsInfo() { ShowBoxRewardsInfo(3); }
  void OnClickClosePanel();

 private:
  void ShowBoxRewardsInfo(int box);
};

class PanelBoxExchangeEvent : public Component {
 public:
  static void Describe(Schema<PanelBoxExchangeEvent>& s);

  // One weighted draw: a row of that box's table, the first when the draw passes its last share.
  static int GetRandomIndex(int box);
  static int GetRandomIndexBox1() { return GetRandomIndex(1); }
  static int GetRandomIndexBox2() { return GetRandomIndex(2); }
  static int GetRandomIndexBox3() { return GetRandomIndex(3); }

  void OnClickBtnExchangeBox1() { OpenBox(1, box1Price); }
  void OnClickBtnExchangeBox2() { OpenBox(2, box2Price); }
  void OnClickBtnExchangeBox3() { OpenBox(3, box3Price); }
  void ShowBox1PanelRewardsInfo() { ShowInfo(1); }
  void ShowBox2PanelRewardsInfo() { ShowInfo(2); }
  void ShowBox3PanelRewardsInfo() { ShowInfo(3); }
  // Each price label follows its price; the template holds the prices, not their texts.
  void OnChangeBox1Price();
  void OnChangeBox2Price();
  void OnChangeBox3Price();

  void OnCreated() override;

 private:
  void OpenBox(int box, int price);
  void ShowInfo(int box);

  Ref<Label> lExchange1;
  Ref<PanelRewardsInfoEvent> panelRewardsInfoEvent;
  Ref<Label> lBox1Des, lBox2Des, lBox3Des;
  Ref<Label> lBox1Price, lBox2Price, lBox3Price;
  int box1Price = 500;
  int box2Price = 900;
  int box3Price = 1700;
  EventItemType eventItemType = EventItemType::Mission_12_2019;
};

class PopupMissionsEvent : public Component {
 public:
  static void Describe(Schema<PopupMissionsEvent>& s);

  void OnClickBtnBack();
  void OnClickBtnLeft();
  void OnClickBtnRight();
  void OnClickBtnPlay();
  void OnClickBtnAdd();
  // For authoring: adds `addResourceAmount` bells, not counted as collected.
  void AddEventResources();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowTab(bool missions);
  void ShowTotal();

  Ref<Label> lCountdown;
  Ref<Label> lTotalresources;
  Ref<Object> btnLeftGlow;
  Ref<Object> btnRightGlow;
  EventItemType eventItemType = EventItemType::Mission_12_2019;
  int addResourceAmount = 10;
  Ref<Object> panelBoxExchangeEvent;
  Ref<Object> panelMissionsEvent;
};

}  // namespace korvane
