// A line that shows where a dash or a cut is about to pass. It holds its place in the world while the enemy
// that carries it moves, and is gone when that enemy comes back from the pool.
#pragma once

#include "core/prelude.h"

namespace korvane {

class WarningLine : public Component {
 public:
  void Show(Vec2 start, Vec2 end);
  void Hide() { object->SetActive(false); }

  void OnLateFrame() override;
  void OnDisabled() override { Hide(); }

 private:
  Vec2 from{0};
  Vec2 to{0};
};

}  // namespace korvane
