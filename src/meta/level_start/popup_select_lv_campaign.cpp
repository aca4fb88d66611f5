/*
 * Fills one popup for three modes and starts the level from it. The mode in GameContext picks both
 * the panels in SetPopupOpen and the path taken by Button_Play, so it has to be set before the
 * popup is filled, as OpenFor does for the campaign. Campaign and endless plays end in the static
 * Launch, while an event's play goes to a callback registered from outside. The tutorial hints are
 * worked out apart from the panels, each time the component is enabled.
 */
#include "meta/level_start/popup_select_lv_campaign.h"

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/popups_by_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/level_sheets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/level_start/difficulty_look.h"
#include "meta/level_start/start_item_toggles.h"

namespace korvane {
namespace {

using Mode = GameContext::ModeGamePlay;
using LevelMode = GameContext::LevelCampaignMode;

constexpr float kToastSeconds = 1.6f;
// Both ends count: the upgrade hint can show while the best level is 2, 3 or 4.
constexpr int kFirstUpgradeHintLevel = 2;
constexpr int kLastUpgradeHintLevel = 4;

// The heights of the panels, which close up where there are no first-clear gifts.
struct Heights {
  float modePanel;
  float items;
  float devices;
  // Zero by default, since only ShowCampaign places the requirement panel; the endless and event
  // heights leave it out.
  float requirement = 0;
};
constexpr Heights kWithGifts{235, -216, -265, -379};
constexpr Heights kWithoutGifts{382, -119, -200, -316};
constexpr Heights kEndless{355, -156, -216};
constexpr Heights kEvent{0, -156, -186};

// Set once the player follows the drone hint. It lives outside the component, so it outlasts the
// popup's closing and the next opening can move the hint on to the start button.
bool isClickBtnLeftDroneTut = false;
RUN_WIDE(isClickBtnLeftDroneTut);

// Sets both coordinates: x becomes 0 too, so a sideways offset given in the layout is lost.
void PlaceAt(Ref<Object> panel, float height) {
  panel->SetLocalPosition2D({0, height});
}

// Owning the ship is not enough, and an equal rank is: where rank 3 is needed, an unlocked ship of
// rank 3 or 4 passes.
bool MeetsRequirement(const ExtraLevelRequirementRow& needed) {
  return CacheGame::GetSpaceShipIsUnlocked(needed.aircraft_index) &&
         ToInt(CacheGame::GetSpaceShipRank(needed.aircraft_index)) >= needed.rank;
}

void Launch(const std::string& scene) {
  PopupSelectLvCampaign::Launch(scene);
}

void PlayCampaign() {
  const int level = CacheGame::GetCurrentLevel();
  // Level 7 loads "Level7Ex" here and "Level7" below. The early return also keeps extra levels out
  // of the play count.
  if (GameContext::levelCampaignMode == LevelMode::Extra) return Launch(fmt::format("Level{}Ex", level));
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  // Counted per level and difficulty before the scene loads, so a play that is lost or abandoned
  // counts as well.
  HaskCacheGame::SetTimePlayLevel(level, difficulty,
                                  BoundedSum(HaskCacheGame::GetTimePlayLevel(level, difficulty), 1));
  Launch(fmt::format("Level{}", level));
}

void PlayEndless() {
  const int runsLeft = CacheGame::GetTotalPlayEndless();
  if (runsLeft < 1)
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_comeback_tomorrow"), false, kToastSeconds);
  // The run is spent before the launch. With 1 left, 0 is stored and the run starts; the next tap
  // gets only the toast and, as Launch is not reached, costs no items.
  CacheGame::SetTotalPlayEndless(runsLeft - 1);
  Launch("Endless");
}

// A static inside the function is built at its first use. The callback is registered during static
// initialisation, when a variable at file level might not be constructed yet.
std::function<void()>& EventPlay() {
  static std::function<void()> play;
  return play;
}

}  // namespace

// A later registration replaces the earlier one. The result is always true and only gives the
// caller's static constant a value.
bool PopupSelectLvCampaign::PlayEventWith(std::function<void()> play) {
  EventPlay() = std::move(play);
  return true;
}

// Looks at the left slot alone, where 0 stands for no wingman; ShowEvent writes the same 0 to
// empty it.
bool PopupSelectLvCampaign::IsNewPlayer() {
  return CacheGame::GetMaxLevel3Difficult() == 1 && CacheGame::GetWingManLeftUserSelected() == 0;
}

// Endless runs come through here as well, so the campaign flag is set for them too. The items are
// spent before the scene is requested, so callers must make their own checks first: nothing here
// gives the items back.
void PopupSelectLvCampaign::Launch(const std::string& scene) {
  GameContext::isInGameCampaign = true;
  StartItemToggles::SpendChosen();
  LoadingSceneManager::LoadSceneMainUI(scene);
}

USES_ASSETS("term", "level_upgrade", "level_extra_name", "endless", "highest_wave",
            "notifi_comeback_tomorrow");

void PanelExLevelRequire::Describe(Schema<PanelExLevelRequire>& s) {
  s.Base<Component>().Fields(FIELD(sAircraftIcon).Required(), FIELD(sAircraftRank).Required(),
                             FIELD(lAircraftName).Required());
}
REGISTER_COMPONENT(PanelExLevelRequire);

// Takes the ship and rank that the level demands, not what the player has. The panel turns itself
// on last, once its content is in place.
void PanelExLevelRequire::ShowPanel(int aircraftType, int rank) {
  sAircraftIcon->SetSprite(HangarValue::AircraftIconSpriteName(aircraftType, rank));
  sAircraftRank->SetSprite(HangarValue::RankSpriteName(static_cast<Rank>(rank)));
  lAircraftName->SetText(HangarValue::AircraftNames(aircraftType));
  object->SetActive(true);
}

void PopupSelectLvCampaign::Describe(Schema<PopupSelectLvCampaign>& s) {
  s.Base<Component>().Fields(FIELD(sStars).Required(), FIELD(lGetStars).Required(), FIELD(colorTextStarHide),
                             FIELD(lNumLevel).Required(), FIELD(panelCampaign).Required(),
                             FIELD(panelEndless).Required(), FIELD(panelEvent).Required(),
                             FIELD(listButtonCampain).Required(), FIELD(listButtonEndless).Required(),
                             FIELD(listButtonEvent).Required(), FIELD(btnStartCampaign).Required(),
                             FIELD(panelFirstRewardsLevel).Required(), FIELD(panelPowerUp).Required(),
                             FIELD(panelSelectDeviceHandler).Required(),
                             FIELD(panelExLevelRequire).Required(), FIELD(lNumCanPlayToday).Required(),
                             FIELD(lNumWaveReached).Required(), FIELD(fxTutorialStart).Required(),
                             FIELD(fxTutorialAircraft).Required(), FIELD(fxEquipDroneTut).Required());
  s.Operations(OP(SetPopupOpen), OP(Button_Play), OP(Button_Back), OP(ButtonUpgrade),
               OP(OnClickBtnDroneFxTut));
}
REGISTER_COMPONENT(PopupSelectLvCampaign);

// The level and modes are written before the popup is shown, because it receives no arguments and
// reads them back from the save and GameContext.
void PopupSelectLvCampaign::OpenFor(int level, LevelMode mode) {
  CacheGame::SetCurrentLevel(level);
  GameContext::modeGamePlay = Mode::Campaign;
  GameContext::levelCampaignMode = mode;
  PopupManagerOrlen::ShowSelectLevelPopup();
}

// Refreshes the hints only; the panels wait for SetPopupOpen.
void PopupSelectLvCampaign::OnEnabled() {
  showFx();
}

void PopupSelectLvCampaign::SetPopupOpen() {
  const Mode mode = GameContext::modeGamePlay;
  for (const Ref<Object>& part : {panelCampaign, listButtonCampain})
    part->SetActive(mode == Mode::Campaign);
  for (const Ref<Object>& part : {panelEndless, listButtonEndless})
    part->SetActive(mode == Mode::EndLess);
  for (const Ref<Object>& part : {panelEvent, listButtonEvent})
    part->SetActive(mode == Mode::Events);
  // These three are hidden whatever the mode, and the mode's own method then turns on what it
  // needs. Otherwise the requirement panel of a locked extra level would still be there when the
  // popup is next filled for a normal one.
  panelExLevelRequire->object->SetActive(false);
  panelSelectDeviceHandler->object->SetActive(false);
  panelFirstRewardsLevel->SetActive(false);

  if (mode == Mode::Campaign) ShowCampaign();
  if (mode == Mode::EndLess) ShowEndless();
  if (mode == Mode::Events) ShowEvent();
}

void PopupSelectLvCampaign::ShowCampaign() {
  const int level = CacheGame::GetCurrentLevel();
  bool canPlay = true;
  if (GameContext::levelCampaignMode == LevelMode::Extra) {
    const ExtraLevelRequirementRow& needed = ExtraLevelRequirementSheet::Get(level);
    lNumLevel->SetTerm("level_extra_name", {{"number", level}});
    // Stored before the requirement is checked, so the demanded ship becomes the extra level's
    // selection even when the player lacks it.
    CacheGame::SetSpaceShipUserSelectedExtraLevel(needed.aircraft_index);
    canPlay = MeetsRequirement(needed);
    if (!canPlay) panelExLevelRequire->ShowPanel(needed.aircraft_index, needed.rank);
  } else {
    lNumLevel->SetText(fmt::format("{} {}", Localize("level_upgrade"), level));
  }
  if (canPlay) panelSelectDeviceHandler->ShowPanel();
  btnStartCampaign->SetActive(canPlay);
  SetNumStar();

  // Depends on the stored difficulty alone, so an extra level opened under Normal has the gifts
  // panel as well. With it the devices sit at -265; without it they move up to -200.
  const bool hasGifts = CacheGame::GetDifficultCampaign() == GameContext::DIFFICULT_NOMAL;
  const Heights& heights = hasGifts ? kWithGifts : kWithoutGifts;
  panelFirstRewardsLevel->SetActive(hasGifts);
  PlaceAt(panelCampaign, heights.modePanel);
  PlaceAt(panelPowerUp, heights.items);
  PlaceAt(panelSelectDeviceHandler->object, heights.devices);
  PlaceAt(panelExLevelRequire->object, heights.requirement);
}

// The popup opens with 0 runs left too and shows that number; the refusal comes from PlayEndless
// at the tap.
void PopupSelectLvCampaign::ShowEndless() {
  lNumLevel->SetTerm("endless");
  lNumCanPlayToday->SetNumber(CacheGame::GetTotalPlayEndless());
  lNumWaveReached->SetTerm("highest_wave", {{"wave_number", CacheGame::GetMaxWavesEndlessReached()}});
  PlaceAt(panelEndless, kEndless.modePanel);
  PlaceAt(panelPowerUp, kEndless.items);
  PlaceAt(panelSelectDeviceHandler->object, kEndless.devices);
  panelSelectDeviceHandler->ShowPanel();
}

void PopupSelectLvCampaign::ShowEvent() {
  // This wingman is taken out of the left slot for events, and nothing here puts it back
  // afterwards. The slot is emptied before the message goes out, so a listener that reads the save
  // finds the new choice.
  if (CacheGame::GetWingManLeftUserSelected() == ToInt(WingmanTypeEnum::LightningBlade)) {
    CacheGame::SetWingManLeftUserSelected(0);
    Messages::Send(SelectDeviceHandler::kDevicesChangedMessage);
  }
  lNumLevel->SetTerm("event_antivirus_item_name");
  PlaceAt(panelPowerUp, kEvent.items);
  PlaceAt(panelSelectDeviceHandler->object, kEvent.devices);
  panelSelectDeviceHandler->ShowPanel();
}

void PopupSelectLvCampaign::SetNumStar() {
  const int level = CacheGame::GetCurrentLevel();
  const LevelMode mode = GameContext::levelCampaignMode;
  for (int star = 1; star <= CacheGame::kStarsPerLevel; ++star) {
    // Stars count from 1 and the lists from 0, so star 3 uses index 2. Both lists need an entry
    // for each star, as at() throws past the end.
    sStars.at(star - 1)->SetSprite(DifficultyLook::StarSprite(level, star, mode));
    lGetStars.at(star - 1)->SetColor(DifficultyLook::HasStar(level, star, mode) ? kWhite : colorTextStarHide);
  }
}

// The flag lets at most one of the first two hints show. Both need a new player, so once the left
// slot is filled neither appears, and the start hint is left for a player who followed the drone
// hint but equipped nothing there. The aircraft hint needs a best level of at least 2, so it never
// joins them.
void PopupSelectLvCampaign::showFx() {
  fxEquipDroneTut->SetActive(IsNewPlayer() && !isClickBtnLeftDroneTut);
  fxTutorialStart->SetActive(IsNewPlayer() && isClickBtnLeftDroneTut);
  const int best = CacheGame::GetMaxLevel3Difficult();
  fxTutorialAircraft->SetActive(best >= kFirstUpgradeHintLevel && best <= kLastUpgradeHintLevel &&
                                DeviceUpgrade::CanLevelUp(AircraftId(CacheGame::GetSpaceShipUserSelected())));
}

void PopupSelectLvCampaign::OnClickBtnDroneFxTut() {
  SoundManager::PlayShowPopup();
  // Set before the popups change places, so that the hints are right when this one is next
  // enabled.
  isClickBtnLeftDroneTut = true;
  PopupManagerOrlen::HideSelectLevelPopup();
  PopupManagerOrlen::ShowSelectWingmanPopup(WingmanPosType::LeftWingman, OpenSelectFromType::FromSelectLevel);
}

void PopupSelectLvCampaign::Button_Play() {
  SoundManager::PlayClickButton();
  if (GameContext::modeGamePlay == Mode::Campaign) PlayCampaign();
  if (GameContext::modeGamePlay == Mode::EndLess) PlayEndless();
  // Calling an empty std::function throws, so without a registered event the tap only makes its
  // sound.
  if (GameContext::modeGamePlay == Mode::Events && EventPlay()) EventPlay()();
}

void PopupSelectLvCampaign::Button_Back() {
  SoundManager::PlayClickButton();
  // Sent only while the glory chest popup is active, and before this popup is hidden.
  if (PopupManager::IsGloryChestPopupActive()) Messages::Send(EventName::GloryChest::CloseSelectLevel);
  PopupManagerOrlen::HideSelectLevelPopup();
}

void PopupSelectLvCampaign::ButtonUpgrade() {
  SoundManager::PlayShowPopup();
  PopupsByName::OpenShop(TypePanelShowInShop::Upgrade);
  // Switches off this object itself instead of going through HideSelectLevelPopup. When it is
  // enabled again, OnEnabled works out the aircraft hint anew, which takes in an upgrade made
  // meanwhile.
  object->SetActive(false);
}

}  // namespace korvane
