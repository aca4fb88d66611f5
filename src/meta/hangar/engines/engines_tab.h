// The second tab of the ship page: the six engine slots, and the way into their inventories.
#pragma once

#include "core/not_built.h"
#include "core/prelude.h"

namespace korvane {

class EnginesTab : public Component {
 public:
  void ReloadUI() { NotBuilt("engines", AskedBy::Player); }
  // True where it has closed a panel of its own.
  bool OnClickBtnBack() { return false; }
};

}  // namespace korvane
