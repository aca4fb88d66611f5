// The extra modes' counter of whatever their level is played for.
#pragma once

#include "core/not_built.h"
#include "core/save/extra_mode_types.h"
#include "kit/singleton.h"

namespace korvane {

class PanelReSourceNewModeExtra : public Singleton<PanelReSourceNewModeExtra> {
 public:
  void SetNumberResourceNewModeExtra(Mode_Extra mode, float amount) { NotBuilt("the extra modes' counters"); }
};

}  // namespace korvane
