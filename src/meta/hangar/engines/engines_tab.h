// The hangar's page of the six engine types. Each shows its equipped engine and opens its inventory.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Label;
class Toggle;
}  // namespace engine

namespace korvane {

class PanelInventoryEngine;
class SlotEngine;

class EnginesTab : public Component {
 public:
  static void Describe(Schema<EnginesTab>& s);

  // Whether any type has an engine that beats its equipped one.
  static bool HasBetterEngine();

  void ReloadUI();
  void UpdateBtnEquipBestUI();
  // False if the tab has nothing of its own to close.
  bool OnClickBtnBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnClickBtnSlot(int number);
  void OnClickBtnEquipBest();

  Ref<PanelInventoryEngine> panelInventory;
  // All three in the order of the types.
  std::vector<Ref<SlotEngine>> sixEngineSlots;
  std::vector<Ref<Label>> lStatPercents;
  std::vector<Ref<Label>> lPassiveDes;
  Ref<Object> btnEquipBest_E;
  Ref<Object> btnEquipBest_D;
};

// The switch between the equipped engines' stats and their passives. It always opens on the stats.
class EngineSummaryTabs : public Component {
 public:
  static void Describe(Schema<EngineSummaryTabs>& s);

  void OnEnabled() override;

 private:
  Ref<Toggle> statTab;
};

}  // namespace korvane
