// The last of a campaign level's second chances: another of the player's ships takes the lost one's place.
// Each can be called only so often in a day.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// One ship of the popup.
class ElementCallingBackup : public Component {
 public:
  static void Describe(Schema<ElementCallingBackup>& s);

  void CreateItem(AircraftTypeEnum type);
  bool CanBeCalled() const { return isUnlocked && remainTimes > 0; }
  void SetAsSelected();
  void SetAsDeselected();
  void OnClickAircraft();
  // The aura goes back to its pool, which would otherwise lose it with this object.
  void OnDestroyed() override;

  AircraftTypeEnum AircraftType = AircraftTypeEnum::BataFD;

 private:
  Ref<Image> sBG;
  Ref<Image> sIcon;
  Ref<Image> sRank;
  Ref<Label> lLevel;
  Ref<Label> lRemainTimes;
  Ref<Object> sLock;
  Ref<Object> sSelected;
  Ref<Object> sBGMask;
  Ref<Object> rankFX;
  bool isUnlocked = false;
  int remainTimes = 0;
};

class PopupCallingBackup : public Component {
 public:
  static void Describe(Schema<PopupCallingBackup>& s);
  // The ships that the player does not fly now, from the highest level down.
  static std::vector<AircraftTypeEnum> Candidates();

  void OnEnabled() override;
  void OnDisabled() override;

  void OnClickBtnConfirm();
  void OnClickOutsidePopUp();

 private:
  void InitListElements();
  void OnSelectedCallingBackup(Ref<ElementCallingBackup> slot);

  std::vector<Ref<ElementCallingBackup>> listElements;
  Ref<Image> btnConfirm;
  Ref<Label> lTimePerDay;
  Ref<Label> lReduceLife;
  Ref<ElementCallingBackup> selectedCallingBackup;
};

}  // namespace korvane
