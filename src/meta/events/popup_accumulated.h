// The accumulation event's popup, in two tabs: the rewards for what was collected in all, and the exchange,
// where the event's items are spent on rewards that each may be taken a few times. Prepare opens the event
// level's start, Add the items' purchase.
#pragma once

#include <string>

#include "core/back_key.h"
#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/event_types.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {
class RecyclingList;
}

namespace korvane {

class ElementExchange : public Component {
 public:
  static void Describe(Schema<ElementExchange>& s);

  void CreateItem(const std::string& name, int amount, int quantityValue, int price, EventItemType event,
                  int row);
  void OnClickBtnExchange();

 private:
  void ShowUses();

  Ref<Image> sRewardIcon;
  std::string rewardName;
  Ref<Label> lRewardAmount;
  int rewardAmount = 0;
  Ref<Label> lQuantity;
  int quantity = 0;
  int usedTime = 0;
  Ref<Label> lRequirement;
  int requirement = 0;
  Ref<Image> sBtnExchange;
  Ref<Label> lExchange;
  EventItemType eventType = EventItemType::Accumulated_2_2020;
  int index = 0;
};

// One offer without a limit of uses, set up in the template: a gift for a price in the event's items.
class ExchangeRewardByEventItem : public Component {
 public:
  static void Describe(Schema<ExchangeRewardByEventItem>& s);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnClickBtnExchange();

 private:
  // The labels follow the template's amounts.
  void OnChangeRewardAmount();
  void OnChangeEventItemAmount();
  void ShowPayable();

  Ref<Label> lRewardAmount;
  Ref<Label> lEventItemAmount;
  Ref<Image> sBtnExchange;
  Ref<Label> lExchange;
  GameContext::TypeItemInPopupItemReward rewardType = GameContext::TypeItemInPopupItemReward::Gold;
  EventItemType eventItemType = EventItemType::Accumulated_2_2020;
  int rewardAmount = 0;
  int eventItemAmount = 0;
};

class PanelAccumulated : public Component {
 public:
  static void Describe(Schema<PanelAccumulated>& s);

  void OnEnabled() override;
  void OnDisabled() override;
  void ResetScrollViewPosition();
  // For authoring: adds `addResourceAmount` items, not counted as collected.
  void AddEventResources();

 private:
  void ShowTotal();
  void ShowAll();

  EventItemType eventItemType = EventItemType::Accumulated_2_2020;
  int addResourceAmount = 10;
  Ref<Label> lTitle;
  Ref<Label> lMessage;
  Ref<Label> lCollectedItem;
  Ref<Label> lAccumulatedresources;
  Ref<RecyclingList> listElements;
};

class PanelExchange : public Component {
 public:
  static void Describe(Schema<PanelExchange>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowTotal();
  void ShowAll();

  EventItemType eventItemType = EventItemType::Accumulated_2_2020;
  Ref<Label> lTitle;
  Ref<Label> lMessage;
  Ref<Label> lTotalresources;
  Ref<RecyclingList> listElements;
};

class PopupAccumulated : public Component {
 public:
  static void Describe(Schema<PopupAccumulated>& s);

  void OnEnabled() override;
  void OnFrame() override;
  void OnClickBtnLeft();
  void OnClickBtnRight();
  void OnClickBtnBack();
  void OnClickBtnPrepare();
  void OnClickBtnAdd();
  // Shows the missions form in place of this one, until its Back.
  void OnClickBtnMissions();

 private:
  void ShowTab(bool accumulated);

  Ref<Object> accumulationForm;
  Ref<Object> missionsForm;
  // The banner names the event of the form shown.
  Ref<Label> title;
  Ref<Object> glowBtnLeft;
  Ref<Object> glowBtnRight;
  Ref<Object> panelExchange;
  Ref<Object> paneAccumulated;
  BackKey backKey{BackKey::kMenuLockSeconds, BackKey::Trigger::Pressed};
};

}  // namespace korvane
