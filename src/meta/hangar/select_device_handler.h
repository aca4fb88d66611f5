// The four device slots of a level-start popup: ship, left and right wingman, and wing. Each opens its page
// of the hangar and wears an arrow while its device can be improved. Extra levels fix the ship, events fix
// the wingmen, and an extra mode leaves one kind of device in play. The template is level_start/devices.
#pragma once

#include "app/popups/popup_arguments.h"
#include "core/prelude.h"
#include "core/save/extra_mode_types.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class AircraftAnimations;
class DeviceAnimations;

class SelectDeviceHandler : public Component {
 public:
  static constexpr char kDevicesChangedMessage[] = "OnSelectDeviceItemChange";

  static void Describe(Schema<SelectDeviceHandler>& s);

  void ShowPanel();
  void LoadUI();

  void OnClickBtnAircraft();
  void OnClickBtnLeftWingman();
  void OnClickBtnRightWingman();
  void OnClickBtnWing();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool IsForExtraMode() const;
  bool IsLocked(Type_Mode_Extra kind, bool isUnlockedInCampaign) const;
  bool HasEventWingmen() const;
  void ShowAircraft();
  void ShowWingman(Image& icon, int type, bool isUnlocked);
  void ShowWing();
  void ShowArrows();
  void ShowRestrictions();
  void OpenWingmen(WingmanPosType side);

  OpenSelectFromType openSelectFromType = OpenSelectFromType::FromSelectLevel;
  Ref<AircraftAnimations> aircraftAnimations;
  Ref<Image> leftWingmanIcon;
  Ref<Image> rightWingmanIcon;
  Ref<DeviceAnimations> wingAnimations;
  Ref<Image> btnWingBG;
  // No wingman is equipped.
  Ref<Object> sNotify;
  Ref<Object> aircraftArrow;
  Ref<Object> leftWingmanArrow;
  Ref<Object> rightWingmanArrow;
  Ref<Object> wingArrow;
  // Both are optional.
  Ref<Label> lHaveToUseExtra;
  Ref<Label> lHaveToUseEvent;
};

}  // namespace korvane
