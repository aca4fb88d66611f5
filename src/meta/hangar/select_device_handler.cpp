/*
 * Draws the ship, wingman and wing slots of a level-start popup and opens the matching hangar page
 * on a click. LoadUI redraws everything from the saved selections and the global game mode; it
 * runs at creation, in ShowPanel and whenever the devices-changed message arrives. The click
 * handlers weigh the same mode rules again before opening a page, and the two restriction labels
 * take part in those rules as well as showing text.
 */
#include "meta/hangar/select_device_handler.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/popups/unlock_toast.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/constant.h"
#include "core/save/cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/level_sheets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/player/device_animations.h"
#include "game/player/ships/aircraft_animations.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Mode = GameContext::ModeGamePlay;
using Popups = PopupManagerOrlen;

constexpr char SPRITE_LOCK[] = "home_locked_slot";
constexpr char SPRITE_WINGMAN_NOT_CHOSEN[] = "home_Dron_empty_slot";
constexpr char SPRITE_WING_NOT_CHOSEN[] = "home_Wing_empty_slot";
constexpr char SPRITE_WING_CHOOSEN_BG[] = "hangar_bullet_0";
constexpr char kWingmanPairSprite[] = "hangar_drone_8-9";

constexpr float kUnlockToastSeconds = 1.5f;
constexpr float kRestrictionToastSeconds = 1.8f;
constexpr int kAuraDepth = 1;

bool IsExtraLevel() {
  return GameContext::levelCampaignMode == GameContext::LevelCampaignMode::Extra;
}

// Outside the extra mode nothing is out of play. Inside it, only the kind named by typeModeExtra
// stays in: with Drone set, the ship and the wing are both out.
bool IsOutOfPlay(Type_Mode_Extra kind) {
  return GameContext::modeGamePlay == Mode::Extra && VellCacheGame::typeModeExtra != kind;
}

// The comparison is strict: progress equal to the constant still leaves the slot locked.
bool IsRightWingmanUnlocked() {
  return CacheGame::GetMaxLevel3Difficult() > Constant::UNLOCK_RIGHT_WINGMAN_LEVEL;
}

// The VIP pack opens the wing slot whatever the progress.
bool IsWingUnlocked() {
  return CacheGame::GetMaxLevel3Difficult() > Constant::UNLOCK_WING_LEVEL || CacheGame::GetPurchasedVIPPack();
}

// Taking the smaller and the larger of the two makes the sides interchangeable: Calamity left with
// Salvation right counts as much as the reverse. This relies on Calamity having the lower number.
bool IsPairEquipped() {
  const int left = CacheGame::GetWingManLeftUserSelected();
  const int right = CacheGame::GetWingManRightUserSelected();
  return std::min(left, right) == ToInt(WingmanTypeEnum::Calamity) &&
         std::max(left, right) == ToInt(WingmanTypeEnum::Salvation);
}

// Type 0 means that nothing is chosen, and it is ruled out before the upgrade rules are asked
// about it.
bool CanImprove(Device device) {
  return device.type != 0 && (DeviceUpgrade::CanEvolve(device) || DeviceUpgrade::CanLevelUp(device));
}

std::string Highlighted(Device device) {
  return "[FFFF00FF]" + HangarValue::DeviceName(device) + "[-]";
}

// Says so in a toast.
bool RefuseOutOfPlay(Type_Mode_Extra kind) {
  if (IsOutOfPlay(kind)) Popups::ShowTextNotifiToast(Localize("msg_this_feature_is_lock"), false);
  return IsOutOfPlay(kind);
}

void ToastRestriction(const Label& line) {
  Popups::ShowTextNotifiToast(line.Text(), false, kRestrictionToastSeconds);
}

void MakeWayForHangar() {
  SoundManager::PlayShowPopup();
  Popups::HideSelectLevelPopup();
}

}  // namespace

USES_ASSETS("sprite", "home_{locked,Dron_empty,Wing_empty}_slot", "hangar_bullet_0");
USES_ASSETS("term", "msg_this_feature_is_lock", "msg_extra_level_have_to_use",
            "select_device_have_to_use_both");

void SelectDeviceHandler::Describe(Schema<SelectDeviceHandler>& s) {
  s.Base<Component>().Fields(FIELD(openSelectFromType), FIELD(aircraftAnimations).Required(),
                             FIELD(leftWingmanIcon).Required(), FIELD(rightWingmanIcon).Required(),
                             FIELD(wingAnimations).Required(), FIELD(btnWingBG).Required(),
                             FIELD(sNotify).Required(), FIELD(aircraftArrow).Required(),
                             FIELD(leftWingmanArrow).Required(), FIELD(rightWingmanArrow).Required(),
                             FIELD(wingArrow).Required(), FIELD(lHaveToUseExtra), FIELD(lHaveToUseEvent));
  s.Operations(OP(ShowPanel), OP(OnClickBtnAircraft), OP(OnClickBtnLeftWingman), OP(OnClickBtnRightWingman),
               OP(OnClickBtnWing));
}
REGISTER_COMPONENT(SelectDeviceHandler);

void SelectDeviceHandler::OnCreated() {
  // This subscription is made once at creation and OnDisabled does not end it, unlike the profile
  // listener, which comes and goes with the object being enabled.
  Messages::Subscribe(this, kDevicesChangedMessage, [this] { LoadUI(); });
  LoadUI();
}

// A copy of the saved game taken meanwhile, another device's, may hold other devices, chosen or used for the
// day: the slots, and the level-start popup that holds them, weigh them again.
void SelectDeviceHandler::OnEnabled() {
  Online().account.session.loadedProfile.Add(this, [] { Messages::Send(kDevicesChangedMessage); });
}

void SelectDeviceHandler::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void SelectDeviceHandler::ShowPanel() {
  object->SetActive(true);
  LoadUI();
}

void SelectDeviceHandler::LoadUI() {
  const int left = CacheGame::GetWingManLeftUserSelected();
  const int right = CacheGame::GetWingManRightUserSelected();
  ShowAircraft();
  // The left wingman has no campaign lock, so it passes true; in an extra mode the slot can still
  // be locked through IsLocked.
  ShowWingman(*leftWingmanIcon, left, /*isUnlocked=*/true);
  ShowWingman(*rightWingmanIcon, right, IsRightWingmanUnlocked());
  // The hint needs both sides empty. It stays off in the extra mode, and in events that prescribe
  // the wingmen, where the saved choice does not count.
  sNotify->SetActive(left == 0 && right == 0 && GameContext::modeGamePlay != Mode::Extra &&
                     !HasEventWingmen());
  ShowWing();
  ShowArrows();
  ShowRestrictions();
}

bool SelectDeviceHandler::IsForExtraMode() const {
  return GameContext::modeGamePlay == Mode::Extra && openSelectFromType == OpenSelectFromType::FromExtraMode;
}

// A popup opened from the extra mode ignores campaign progress and locks by kind alone. Elsewhere
// only the campaign lock decides the picture, while the click handlers still refuse a kind that is
// out of play.
bool SelectDeviceHandler::IsLocked(Type_Mode_Extra kind, bool isUnlockedInCampaign) const {
  return IsForExtraMode() ? IsOutOfPlay(kind) : !isUnlockedInCampaign;
}

// The label's presence is part of the rule: without it in the template, events leave the wingmen
// free. It also means that a true result makes lHaveToUseEvent fit to dereference, on which both
// wingman handlers depend.
bool SelectDeviceHandler::HasEventWingmen() const {
  return GameContext::modeGamePlay == Mode::Events && lHaveToUseEvent;
}

void SelectDeviceHandler::ShowAircraft() {
  if (IsForExtraMode() && IsOutOfPlay(Type_Mode_Extra::Aircraft))
    return aircraftAnimations->PlayAnimationsExtraMode();
  // Extra levels keep a ship selection of their own. The rank shown is then that ship's, as it is
  // looked up by the type picked here.
  const int type = IsExtraLevel() && !IsForExtraMode() ? CacheGame::GetSpaceShipUserSelectedExtraLevel()
                                                       : CacheGame::GetSpaceShipUserSelected();
  aircraftAnimations->PlayAnimations(type, ToInt(CacheGame::GetSpaceShipRank(type)), kAuraDepth);
}

// The order of the tests sets their priority: an event's pair hides even a lock, and a lock hides
// the choice. An empty side is settled before the pair test; when the pair is equipped, both slots
// show the same joint picture.
void SelectDeviceHandler::ShowWingman(Image& icon, int type, bool isUnlocked) {
  if (HasEventWingmen()) return icon.SetSprite(kWingmanPairSprite);
  if (IsLocked(Type_Mode_Extra::Drone, isUnlocked)) return icon.SetSprite(SPRITE_LOCK);
  if (type == 0) return icon.SetSprite(SPRITE_WINGMAN_NOT_CHOSEN);
  if (IsPairEquipped()) return icon.SetSprite(kWingmanPairSprite);
  icon.SetSprite(HangarValue::WingmanIconWithBorderSpriteName(type));
}

void SelectDeviceHandler::ShowWing() {
  const auto wing = static_cast<WingTypeEnum>(CacheGame::GetWingUserSelected());
  const bool isLocked = IsLocked(Type_Mode_Extra::Wing, IsWingUnlocked());
  // The slot has three states: locked, empty, or a wing playing over its background. The animation
  // object is switched off for the first two, so an earlier wing does not remain over the lock or
  // empty sprite.
  const bool isShown = !isLocked && wing != WingTypeEnum::None;
  wingAnimations->object->SetActive(isShown);
  if (!isShown) return btnWingBG->SetSprite(isLocked ? SPRITE_LOCK : SPRITE_WING_NOT_CHOSEN);
  btnWingBG->SetSprite(SPRITE_WING_CHOOSEN_BG);
  wingAnimations->PlayAnimations(wing, CacheGame::GetWingRank(wing));
}

void SelectDeviceHandler::ShowArrows() {
  // The arrow is judged on the normal ship selection, so it is hidden on extra levels, where
  // ShowAircraft may draw a different ship.
  const bool isOwnShip = !IsExtraLevel() && !IsOutOfPlay(Type_Mode_Extra::Aircraft);
  aircraftArrow->SetActive(isOwnShip && CanImprove(AircraftId(CacheGame::GetSpaceShipUserSelected())));
  leftWingmanArrow->SetActive(CanImprove(WingmanId(CacheGame::GetWingManLeftUserSelected())));
  rightWingmanArrow->SetActive(GameContext::modeGamePlay != Mode::Events &&
                               CanImprove(WingmanId(CacheGame::GetWingManRightUserSelected())));
  wingArrow->SetActive(CanImprove(WingId(CacheGame::GetWingUserSelected())));
}

void SelectDeviceHandler::ShowRestrictions() {
  if (lHaveToUseExtra) {
    // The extra-level flag alone is not enough, as the label is meant for campaign play only. The
    // required ship is looked up just when the label applies, so the sheet is not asked about
    // other levels.
    const bool applies = IsExtraLevel() && GameContext::modeGamePlay == Mode::Campaign;
    lHaveToUseExtra->object->SetActive(applies);
    if (applies) {
      const AircraftId ship = ExtraLevelRequirementSheet::Get(CacheGame::GetCurrentLevel()).aircraft_index;
      lHaveToUseExtra->SetTerm("msg_extra_level_have_to_use", {{"aircraft_name", Highlighted(ship)}});
    }
  }
  if (lHaveToUseEvent) {
    lHaveToUseEvent->object->SetActive(HasEventWingmen());
    lHaveToUseEvent->SetTerm("select_device_have_to_use_both",
                             {{"name_1", Highlighted(WingmanTypeEnum::Calamity)},
                              {"name_2", Highlighted(WingmanTypeEnum::Salvation)}});
  }
}

void SelectDeviceHandler::OnClickBtnAircraft() {
  if (RefuseOutOfPlay(Type_Mode_Extra::Aircraft)) return;
  // The label's active state, set by ShowRestrictions, serves as the record that the ship is
  // fixed. LoadUI must therefore have run for the current level and mode before a click is judged.
  if (lHaveToUseExtra && lHaveToUseExtra->object->IsActiveSelf()) return ToastRestriction(*lHaveToUseExtra);
  if (!GameContext::readyClickShowPopup) return;
  MakeWayForHangar();
  Popups::ShowSelectAircraftPopup(openSelectFromType);
  FirebaseLogTessar::LogClickButton("Aircraft");
}

void SelectDeviceHandler::OnClickBtnLeftWingman() {
  // No unlock test is needed on this side, in line with the true that LoadUI passes for it.
  if (RefuseOutOfPlay(Type_Mode_Extra::Drone) || !GameContext::readyClickShowPopup) return;
  if (HasEventWingmen()) return ToastRestriction(*lHaveToUseEvent);
  OpenWingmen(WingmanPosType::LeftWingman);
}

void SelectDeviceHandler::OnClickBtnRightWingman() {
  if (RefuseOutOfPlay(Type_Mode_Extra::Drone)) return;
  SoundManager::PlayClickButton();
  if (!GameContext::readyClickShowPopup) return;
  // The event rule comes before the unlock rule, so a player whose right slot is still locked is
  // told of the prescribed pair and not of a level to reach.
  if (HasEventWingmen()) return ToastRestriction(*lHaveToUseEvent);
  if (!IsRightWingmanUnlocked())
    return ShowUnlockToast(Constant::UNLOCK_RIGHT_WINGMAN_LEVEL, kUnlockToastSeconds);
  OpenWingmen(WingmanPosType::RightWingman);
  FirebaseLogTessar::LogClickButton("RightWingman");
}

void SelectDeviceHandler::OpenWingmen(WingmanPosType side) {
  MakeWayForHangar();
  Popups::ShowSelectWingmanPopup(side, openSelectFromType);
}

void SelectDeviceHandler::OnClickBtnWing() {
  if (RefuseOutOfPlay(Type_Mode_Extra::Wing)) return;
  SoundManager::PlayClickButton();
  if (!GameContext::readyClickShowPopup) return;
  // This tests the campaign lock even in an extra mode that has wings in play, where the slot's
  // picture is decided by IsLocked without it.
  if (!IsWingUnlocked()) return ShowUnlockToast(Constant::UNLOCK_WING_LEVEL, kUnlockToastSeconds);
  MakeWayForHangar();
  Popups::ShowSelectWingPopup(openSelectFromType);
  FirebaseLogTessar::LogClickButton("Wing");
}

}  // namespace korvane
