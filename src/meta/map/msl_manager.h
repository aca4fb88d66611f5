// The map's star counter, and the two overlays that lead a new player to level 1. The level-start popup
// carries on from there with hints of its own.
#pragma once

#include "core/singleton.h"

namespace engine {
class Label;
}

namespace korvane {

class MSLManager : public Singleton<MSLManager> {
 public:
  static void Describe(Schema<MSLManager>& s);

  void UpdateUnlockStarsUI();
  void OnClickBtnConfirmEquipDroneTut();
  void OnClickBtnLevel1Tut();

  void OnCreated() override;

 private:
  Ref<Object> popupTutorialEquipDrone;
  Ref<Object> popupButtonFade;
  Ref<Label> lTotalStars;
  Ref<Label> lUnlockStars;
  // The number after the slash.
  int unlockStars = 0;
};

// Marks a level as bought with stars. No level is locked that way at present, so nothing opens it.
class PopupUnlockLevel : public Component {
 public:
  static void Describe(Schema<PopupUnlockLevel>& s);

  void OnClickBtnClose() { object->SetActive(false); }
  void OnClickBtnUnlock();

 private:
  int levelUnlock = 0;
};

}  // namespace korvane
