// The hub of the campaign map, "SelectLevel". It hides the controls that the player has not reached, opens
// the other game modes, reopens the popup that a returning level asked for, and answers the back key.
#pragma once

#include "core/back_key.h"
#include "core/singleton.h"

namespace korvane {

class SelectLevelScene : public Singleton<SelectLevelScene> {
 public:
  static void Describe(Schema<SelectLevelScene>& s);

  void OnClickBtnEndless();
  void ButtonBossAssault();
  void ButtonModeExtra();

  void OnStarted() override;
  void OnFrame() override;

 private:
  Routine ReadyClickButtonShowPopup();
  void ShowUnlockedControls();

  Ref<Object> panel3Difficult;
  Ref<Object> btnBack;
  Ref<Object> btnEndless;
  Ref<Object> btnExTra;
  Ref<Object> btnBossAssault;
  Ref<Object> btnQA;
  Ref<Object> objTotalStar;
  Ref<Object> btnFocusAssault;
  Ref<Object> btnFocusExtra;
  // What the day's run is drawn from.
  Template bossAssaultLevel;
  BackKey backKey;
};

// The buttons of the map's top bar.
class SelectLevelButton : public Component {
 public:
  static void Describe(Schema<SelectLevelButton>& s);

  void ButtonBack();
  void ButtonSetup();
  void ButtonShop();
  void ButtonQuests();
};

}  // namespace korvane
