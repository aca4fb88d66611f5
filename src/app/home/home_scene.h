// The controller of the home screen. As the screen opens, and as the day turns while it stands, it begins a
// new day if one is due. As it opens it also opens what the last scene asked for or else the daily login.
// From then on it runs the back key through every popup that the screen can show.
#pragma once

#include "core/back_key.h"
#include "core/save/claim_mark.h"
#include "core/singleton.h"

namespace korvane {

class HomeScene : public Singleton<HomeScene> {
 public:
  static void Describe(Schema<HomeScene>& s);

  void ShowModesHub();
  // The 7-day popup, or the 30-day one once all seven gifts are claimed.
  void ShowDailyLogin();
  void ShowCommunity();
  void ShowLuckyWheel();

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // The popups that are objects of the scene. One that the scene lacks is a fault of the content.
  Ref<Object> popupExtra;
  Ref<Object> popupDailyLoginObj;
  Ref<Object> popupThirtyDaysLogin;
  Ref<Object> popupCommunity;
  Ref<Object> popupLuckyWheel;
  // A child of the lucky-box popup that is active while that shows.
  Ref<Object> popupLuckyBox_Invi;
  Ref<Object> dailyLoginBtn;

 private:
  Routine ReadyClickButtonShowPopup();
  void ChangeDataByDate();
  void PayOwedClanWarGold();
  void GiveDailyGifts();
  bool AreGiftsOwed();
  void AutoShowPoupStart();
  void FollowNavigation();
  void OfferDailyLogin();
  void StepBack();

  // Active while the 30-day popup shows a reward.
  Ref<Object> thirtyDaysRewardPanel;
  bool areGiftsPending = false;
  // The new day, stored when the gifts were found due, which a copy of the saved game taken since follows.
  ClaimMark newDay;
  BackKey backKey;
};

}  // namespace korvane
