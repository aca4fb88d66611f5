// The rotating event's popup: the rotation's title and medal, the medals collected, a row for each reward of
// the rotation's table, and the time left, after which it closes itself. Its Add button opens the medals'
// purchase, a popup inside it.
#pragma once

#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"

namespace engine {
class RecyclingList;
}

namespace korvane {

// A mission's counter: done / target.
class ElementMissionProgress : public Component {
 public:
  static void Describe(Schema<ElementMissionProgress>& s);
  void SetProgressValues(int current, int target);

 private:
  Ref<Label> lProgress;
};

// The rotation's three missions, whose icons and texts follow its kind.
class PanelMissionRotateEvent : public Component {
 public:
  static constexpr char CAMPAIGN_QUEST_SPRITE[] = "Icon_Quest_Campaign";
  static constexpr char PVP_QUEST_SPRITE[] = "Icon_Quest_1vs1";
  // The third mission's icon, the same in every rotation: the template shows it.
  static constexpr char OPEN_CHEST_QUEST_SPRITE[] = "item_diamonchest";
  static constexpr char ENDLESS_QUEST_SPRITE[] = "Icon_Quest_Endless";
  static constexpr char QUEST_2VS2_SPRITE[] = "Icon_Quest_2vs2";
  static constexpr char QUEST_DAILY_QUEST_SPRITE[] = "Icon_Quest_dailyQfinish";
  static constexpr char QUEST_PVP_OR_2VS2_SPRITE[] = "daily_quest_icon_ranking";

  static void Describe(Schema<PanelMissionRotateEvent>& s);

  void OnEnabled() override;
  void OnDisabled() override;
  void ReloadUI();
  // For authoring: adds `addResourceAmount` medals.
  void AddEventResources();

 private:
  void ShowProgress();
  int addResourceAmount = 10;
  Ref<Image> sIconMission1;
  Ref<Image> sIconMission2;
  Ref<Label> lMission1;
  Ref<Label> lMission2;
  Ref<Label> lMission3;
  std::vector<Ref<ElementMissionProgress>> rotateEventEMPs;
};

class PopupBuyRotateEventItem : public Component {
 public:
  static void Describe(Schema<PopupBuyRotateEventItem>& s);

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnClickBtnBack();

 private:
  Ref<Label> lTitle;
  Ref<Label> lTotalItem;
  Ref<Image> sMedal;
};

class PopupRotateEvent : public Component {
 public:
  static void Describe(Schema<PopupRotateEvent>& s);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  void ReloadData();
  // False once the event has ended.
  bool CountDownRotateEvent();
  void OnClickBtnAdd();
  void OnClickBtnBack();
  // For authoring: adds 10000 medals.
  void AddEventResources();

 private:
  void ShowCollected();
  void ResetScrollViewPosition();

  Ref<Label> lEventTitle;
  Ref<Label> lCountDown;
  Ref<Image> sMedalIcon;
  Ref<Label> lAccumulatedresources;
  Ref<RecyclingList> elementPool;
  Ref<PopupBuyRotateEventItem> popupBuyRotateEventItem;
  DisposableCoroutine countdown;
  BackKey backKey{BackKey::kMenuLockSeconds, BackKey::Trigger::Pressed};
};

}  // namespace korvane
