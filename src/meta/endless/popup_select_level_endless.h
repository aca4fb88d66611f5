// The last screen before an endless run. Each aircraft flies one run and then rests for eight hours, unless
// gems end the rest; a strip shows which are ready.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class SelectDeviceHandler;

// Whether the aircraft still rests from its last run.
bool IsRestingFromEndless(int aircraft);

// An aircraft of the strip.
class ItemAircraftEndless : public Component {
 public:
  static void Describe(Schema<ItemAircraftEndless>& s);
  void SetData(int aircraftType);
  void ShowReadiness();

 private:
  Ref<Image> picture;
  Ref<Object> lock;
  Ref<Object> chosenMark;
  Ref<Object> clock;
  Ref<Label> lTime;
  int type = 0;
};

class PopupSelectLevelEndless : public Component {
 public:
  static void Describe(Schema<PopupSelectLevelEndless>& s);

  void ButtonStart();
  void ButtonBack();
  void ButtonReduce();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void FillStrip();
  void OnChooseAirCraft();
  void OnRechargeQuest();
  // Gives the real time until a shown second changes.
  double UpdateEverySecond();

  Template itemAircraftPrefab;
  Ref<Object> wrapContent;
  Ref<SelectDeviceHandler> devices;
  Ref<Object> gButtonNext;
  Ref<Object> gButtonReduce;
  Ref<Label> lReduceValue;
  Ref<Object> gLabelWarning;
  std::vector<Ref<ItemAircraftEndless>> items;
};

}  // namespace korvane
