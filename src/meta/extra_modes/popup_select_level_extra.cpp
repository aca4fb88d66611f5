/*
 * Checks the equipped devices against the day's rules and starts the attempt. Changes of device
 * arrive as messages and end in CheckDevices, which refreshes the strip, copies the selected
 * aircraft to Online::Picks().airCraftChoose, and shows either the next button or the reason for a
 * refusal. ButtonStart records those devices as used and spends the chosen start items before it
 * loads the mode's level.
 */
#include "meta/extra_modes/popup_select_level_extra.h"

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/level_start/start_item_toggles.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// In the order of Mode_Extra. The modes after these have no level.
constexpr const char* kLevels[] = {"RescueLevel", "TimeRaidLevel", "SBHLevel"};

bool IsKind(Type_Mode_Extra kind) {
  return VellCacheGame::typeModeExtra == kind;
}

// Selecting 0 empties a slot. The wing comes off for each kind of mode, the two drones just for
// the aircraft's, since the drones' mode is flown with them.
void UnequipWhatStaysBehind() {
  CacheGame::SetWingUserSelected(0);
  if (!IsKind(Type_Mode_Extra::Aircraft)) return;
  CacheGame::SetWingManLeftUserSelected(0);
  CacheGame::SetWingManRightUserSelected(0);
}

// Gives the term of the first reason that applies, or an empty string when both drones may fly.
// With drone 3 on the left and 0 on the right, the answer is the two-drones message, even if 3 has
// already been used.
std::string_view DroneRefusal() {
  const DailyDevices today = ExtraModeDevices::Drones();
  const int left = CacheGame::GetWingManLeftUserSelected();
  const int right = CacheGame::GetWingManRightUserSelected();
  if (left == 0 || right == 0) return "msg_you_have_use_two_drone";
  if (!today.IsAllowed(left) || !today.IsAllowed(right)) return "msg_you_cant_use_drone";
  return today.IsUsed(left) || today.IsUsed(right) ? "msg_you_have_already_use_drone" : "";
}

// For the aircraft it relies on airCraftChoose, which CheckDevices keeps equal to the selected
// aircraft. For the other kinds it records both drones, each by its own call.
void RecordDevicesAsUsed() {
  if (IsKind(Type_Mode_Extra::Aircraft)) return VellCacheGame::AddAicraftUsed(Online::Picks().airCraftChoose);
  VellCacheGame::AddDroneUsed(CacheGame::GetWingManLeftUserSelected());
  VellCacheGame::AddDroneUsed(CacheGame::GetWingManRightUserSelected());
}

}  // namespace

USES_ASSETS("term", "msg_you_have_use_two_drone", "msg_you_cant_use_drone", "msg_you_have_already_use_drone");

void PopupSelectLevelExtra::Describe(Schema<PopupSelectLevelExtra>& s) {
  s.Base<Component>().Fields(FIELD(available).Required(), FIELD(gButtonNext).Required(),
                             FIELD(labelWarning).Required());
  s.Operations(OP(ButtonStart), OP(ButtonBack));
}
REGISTER_COMPONENT(PopupSelectLevelExtra);

void PopupSelectLevelExtra::OnEnabled() {
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Extra;
  // Done before the panel is shown, so that the panel opens on the devices that remain.
  UnequipWhatStaysBehind();
  object->GetComponentInChildren<SelectDeviceHandler>()->ShowPanel();

  // A drone chosen on either side is passed on as the general message, which brings it to
  // CheckDevices through the subscription below and also to whoever else listens for that message.
  const auto devicesChanged = [] { Messages::Send(SelectDeviceHandler::kDevicesChangedMessage); };
  Messages::Subscribe(this, SelectDeviceHandler::kDevicesChangedMessage, [this] { CheckDevices(); });
  Messages::Subscribe(this, EventName::ClanWar::ClanWarChooseAirCraft, [this] { CheckDevices(); });
  Messages::Subscribe(this, EventName::ExtraMode::ChooseLeftDrone, devicesChanged);
  Messages::Subscribe(this, EventName::ExtraMode::ChooseRightDrone, devicesChanged);
  // Sent after the subscriptions, so that this first message reaches CheckDevices and sets the
  // button and the warning for the devices already equipped.
  devicesChanged();
  // A copy of the saved game taken meanwhile, another device's, brings the devices that it equips: what stays
  // behind in the mode is taken off again, as it is when the popup opens.
  Online().account.session.loadedProfile.Add(this, [devicesChanged] {
    UnequipWhatStaysBehind();
    devicesChanged();
  });
}

void PopupSelectLevelExtra::OnDisabled() {
  // The callbacks hold `this`, so both the messages and the profile event have to let go of it
  // here; OnEnabled adds them again.
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

// Also when a copy of the saved game taken meanwhile, another device's, may have used the day's devices.
void PopupSelectLevelExtra::CheckDevices() {
  available->Show();
  // Set before the refusal is worked out, which reads it, and kept for RecordDevicesAsUsed.
  Online::Picks().airCraftChoose = CacheGame::GetSpaceShipUserSelected();
  const std::string_view refusal =
      IsKind(Type_Mode_Extra::Aircraft)
          ? ExtraModeDevices::Aircraft().AircraftRefusal(Online::Picks().airCraftChoose)
          : DroneRefusal();
  labelWarning->SetText(refusal.empty() ? "" : Localize(refusal));
  gButtonNext->SetActive(refusal.empty());
}

void PopupSelectLevelExtra::ButtonStart() {
  const int mode = ToInt(HaskCacheGame::GetTypeNewModeExtraForHask());
  // A mode without a level, such as index 3, returns here, before a device is marked as used or an
  // item is spent.
  if (mode < 0 || mode >= std::ssize(kLevels)) return;
  RecordDevicesAsUsed();
  StartItemToggles::SpendChosen();
  LoadingSceneManager::LoadSceneHomeUI(kLevels[mode]);
}

void PopupSelectLevelExtra::ButtonBack() {
  PopupManager::HideSelectLevelModeExtraPopup();
}

}  // namespace korvane
