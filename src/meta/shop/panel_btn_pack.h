// The offer buttons on the home screen and the map. It shows those whose offer is on, with their countdowns,
// and opens their popups; it grants nothing itself.
#pragma once

#include "core/singleton.h"

namespace korvane {

class CountdownLabel;

class PanelBtnPack : public Singleton<PanelBtnPack> {
 public:
  static void Describe(Schema<PanelBtnPack>& s);

  // Shows the card pack's button for as long as its sale runs.
  void ShowButtonStart();
  // The rotating event is asked for only once the server has accepted the login's token.
  static bool IsUpdatePlayerCompleted();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

 private:
  void CheckToShowBtnEngine3Pack();
  void TestShowRoyalPack();
  void Button3Pack();
  void ButtonCardPack();
  void ButtonRoyalty();
  void OnClickBtnEngine3Pack();

  Ref<Object> mapColumn;
  Ref<Object> btnCardPack;
  Ref<Object> btnRoyalPack;
  Ref<Object> btnEngine3Pack;
  Ref<CountdownLabel> lCountdownBtnCardPack;
  Ref<CountdownLabel> lCountdownEnginePack;
};

}  // namespace korvane
