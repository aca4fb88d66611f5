// One cell of a hangar page's list: a device's icon and rank, locked, plain or equipped, with a frame while
// it is in focus. It reports a tap and leaves everything else to its page.
#pragma once

#include "app/popups/popup_arguments.h"
#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
}

namespace korvane {

class BaseSelectItem : public Component {
 public:
  enum class ItemStage { Normal, Locked, Selected };

  static void Describe(Schema<BaseSelectItem>& s);

  Device GetDevice() const { return {kind, type}; }
  // In the look of the device's saved rank.
  void Show(ItemStage stage, bool hasFocus);
  virtual void OnClickItem();

 protected:
  Ref<Image> sIcon;

 private:
  DeviceKind kind = DeviceKind::Aircraft;
  int type = 1;
  Ref<Image> sRank;
  Ref<Image> sBG;
  Ref<Object> sLocked;
  Ref<Object> sFocus;
};

using AircraftItem = BaseSelectItem;
using WingItem = BaseSelectItem;

// Also shows the side on which the wingman flies, and the joint look of Calamity and Salvation.
class WingmanItem : public BaseSelectItem {
 public:
  // Its data says whether input is to be blocked.
  static constexpr char kLockMessage[] = "OnLockLayerButtonClick";

  static void Describe(Schema<WingmanItem>& s);

  void ShowSide(WingmanPosType side);
  // Until the next Show.
  void ShowFused();
  // Blocks input while it plays.
  void PlayFusion();
  void OnClickItem() override;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine WaitForFusion();

  Ref<Image> sPosition;
  // Only the pair's two rows have these.
  Ref<Object> fusionFX;
  Ref<Object> sLockedForEvent;
};

}  // namespace korvane
