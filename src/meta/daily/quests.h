// The quest-and-achievement popup of the home screen: the day's five quests with their four gift boxes, and
// the six lifetime achievements with their ladders. The popup is made when the home screen starts, and that
// is when a new day draws new quests.
#pragma once

#include <vector>

#include "core/game_context.h"
#include "core/singleton.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class ItemDailyQuest;
class ItemAchievements;
class InProgressDailyQuest;
class ShowReceiveItemsFX;

NAMED_ENUM(TypePanelShowPopup, DailyQuest, Achi);

class PopupDailyQuest : public Singleton<PopupDailyQuest> {
 public:
  static void Describe(Schema<PopupDailyQuest>& s);

  // A new server day of the month draws new quests; otherwise the day's go on.
  void SetDataStartPopup();
  void ClearDataListItemRandom();
  void GetDataAllItem();
  void RandomItemShowDaily();
  void ShowItem();
  bool SetShowGlowBtnDaily() const;
  void RateButtonInQuest();

 private:
  std::vector<Ref<ItemDailyQuest>> listAllItemDaily;
  std::vector<Ref<ItemDailyQuest>> listItemShow;
  std::vector<unsigned> listLevelItemShow;
  Ref<InProgressDailyQuest> progress;
};

class PopupAchievements : public Singleton<PopupAchievements> {
 public:
  static void Describe(Schema<PopupAchievements>& s);

  void ShowDataStartAllItem();
  bool ShowGlowBtnAchi();
  void SapXepItem();

 private:
  std::vector<Ref<ItemAchievements>> listItem_Obj;
};

class Quest_Achi_Manager : public Singleton<Quest_Achi_Manager> {
 public:
  static void Describe(Schema<Quest_Achi_Manager>& s);

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;

  void ChangeOpenPanel();
  void ShowPanelInPopup(TypePanelShowPopup typeShow);
  void DailyQuest_Button();
  void Achievement_Button();
  void Btn_Back();
  // Whether anything can be claimed, on the home's button and on the two tabs.
  void ShowGlowCompleteQuest();

 private:
  Routine RefreshSoon();
  void FollowSavedGame();

  Ref<Object> Quest_Achi_InviObj;
  Ref<Object> panelDailyQuestObj;
  Ref<Object> panelAchiObj;
  Ref<PopupAchievements> scripAchievements;
  Ref<PopupDailyQuest> scripDailyQuest;
  Ref<Object> glowSelectBtnDailyQuest;
  Ref<Object> glowSelectBtnAchi;
  Ref<Object> glowBtnAchiInPopup;
  Ref<Object> glowBtnQuestInPopup;
};

}  // namespace korvane
