// The looping preview of a drone or a wing in the hangar's screens. Its object has a FrameAnimation.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"

namespace korvane {

class DeviceAnimations : public Component {
 public:
  void PlayAnimations(Device device, Rank rank);
};

using WingmanAnimations = DeviceAnimations;
using WingAnimations = DeviceAnimations;

}  // namespace korvane
