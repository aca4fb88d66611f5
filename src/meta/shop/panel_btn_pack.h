// The offer buttons on the home screen and the map. It shows those whose offer is on, with their countdowns,
// and opens their popups; it grants nothing itself.
#pragma once

#include "core/singleton.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"

namespace korvane {

class CountdownLabel;
struct SCRotateEvent;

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
  void OnClickBtnRankRewards();
  void OnClickBtnRotateEvent();
  void AskForEvents();
  void OnGetRotateEventInfo(const SCRotateEvent& answer);
  // False once the event has ended.
  bool CountDownRotateEvent();

  Ref<Object> mapColumn;
  Ref<Object> btnCardPack;
  Ref<Object> btnRoyalPack;
  Ref<Object> btnEngine3Pack;
  Ref<CountdownLabel> lCountdownBtnCardPack;
  Ref<CountdownLabel> lCountdownEnginePack;
  Ref<Object> btnRotateEvent;
  Ref<Image> sBtnRotateEvent;
  Ref<Label> lCountDown;
  Ref<Object> btnRankRewards;
  // The home screen has had its first moments, and the events have been asked for on this visit.
  bool isSettled = false;
  bool areEventsAsked = false;
  DisposableCoroutine rotateEventCountdown;
};

}  // namespace korvane
