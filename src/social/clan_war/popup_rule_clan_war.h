// The clan war's two information popups: its rules, and its rewards in three tabs (the leagues with the
// clan's trophies, the contribution rewards, and the season's reward of the clan's league and tier).
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class PopupRuleClanWar : public Component {
 public:
  static void Describe(Schema<PopupRuleClanWar>& s);
  void ButtonBack();
  void OnEnabled() override;

  // A rule's text, its colour placeholders turned into colour markup.
  static std::string Coloured(std::string text);

 private:
  Ref<Label> lCollection2;
  Ref<Label> lWarDay3;
  Ref<Label> lWarDay4;
};

class PopupRewardInfo : public Component {
 public:
  static constexpr const char* TAB_ACTIVE = "2vs2_list_tab_1";
  static constexpr const char* TAB_DEACTIVE = "2vs2_list_tab_0";

  static void Describe(Schema<PopupRewardInfo>& s);
  void bReward() { OpenTab(0); }
  void bContributor() { OpenTab(1); }
  void bWarResult() { OpenTab(2); }
  void bBack();
  void OnEnabled() override;

 private:
  void OpenTab(int tab);
  void ShowEndSeason();

  std::vector<Ref<Label>> listLabelRank;
  Ref<Object> gTopCurrentReward;
  Ref<Object> gReward;
  Ref<Object> gContributor;
  Ref<Object> gEndSeason;
  Ref<Image> sBtnReward;
  Ref<Image> sBtnContributor;
  Ref<Image> sBtnEndSeason;
  Ref<Label> lBtnReward;
  Ref<Label> lBtnContributor;
  Ref<Label> lBtnEndSeason;
  Ref<Label> lClanTrophy;
  Ref<Object> gClantrophy;
  Ref<Object> gRewardEndSeason;
  Ref<Object> gNoRewardEndSeason;
  Ref<Image> sCurrentRank;
  std::vector<Ref<Object>> listStarCurrentRank;
  Ref<Image> sCurrentReward;
  std::vector<Ref<Label>> listLabelCurrentReward;
  Ref<Object> fxloading;

  int activeTab = -1;
};

}  // namespace korvane
