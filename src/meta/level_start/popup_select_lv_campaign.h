// The last screen before a campaign level, an endless retry or an event level: the level's stars and gifts,
// the devices and items that go into it, and the play button. What it shows follows GameContext's mode and
// the stored current level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class SelectDeviceHandler;

// Stands in for the devices while the player lacks the ship or the rank that an extra level asks for.
class PanelExLevelRequire : public Component {
 public:
  static void Describe(Schema<PanelExLevelRequire>& s);
  void ShowPanel(int aircraftType, int rank);

 private:
  Ref<Image> sAircraftIcon;
  Ref<Image> sAircraftRank;
  Ref<Label> lAircraftName;
};

class PopupSelectLvCampaign : public Component {
 public:
  static void Describe(Schema<PopupSelectLvCampaign>& s);

  // Makes that campaign level the current one, and shows the scene's popup for it.
  static void OpenFor(int level, GameContext::LevelCampaignMode mode);
  // Takes the chosen items out of the stock and loads the level behind the loading screen.
  static void Launch(const std::string& scene);
  // The play button in the events' mode asks the event for a ticket. The events, which stand above the level
  // start, fill it in at load: static const bool plays = PopupSelectLvCampaign::PlayEventWith(...).
  static bool PlayEventWith(std::function<void()> play);
  // A player at level 1 who has no wingman yet, whom the map and this popup lead to equip one.
  static bool IsNewPlayer();

  void SetPopupOpen();
  void Button_Play();
  void Button_Back();
  void ButtonUpgrade();
  void OnClickBtnDroneFxTut();

  void OnEnabled() override;

 private:
  void ShowCampaign();
  void ShowEndless();
  void ShowEvent();
  void SetNumStar();
  void showFx();

  std::vector<Ref<Image>> sStars;
  std::vector<Ref<Label>> lGetStars;
  Color colorTextStarHide;
  Ref<Label> lNumLevel;
  Ref<Object> panelCampaign;
  Ref<Object> panelEndless;
  Ref<Object> panelEvent;
  Ref<Object> listButtonCampain;
  Ref<Object> listButtonEndless;
  Ref<Object> listButtonEvent;
  Ref<Object> btnStartCampaign;
  Ref<Object> panelFirstRewardsLevel;
  Ref<Object> panelPowerUp;
  Ref<SelectDeviceHandler> panelSelectDeviceHandler;
  Ref<PanelExLevelRequire> panelExLevelRequire;
  Ref<Label> lNumCanPlayToday;
  Ref<Label> lNumWaveReached;
  Ref<Object> fxTutorialStart;
  Ref<Object> fxTutorialAircraft;
  Ref<Object> fxEquipDroneTut;
};

}  // namespace korvane
