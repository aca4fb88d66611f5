// The idle animation of a boss's or an enemy's picture on a menu. It runs in real time, and starts afresh
// whenever its object is activated. The frames are baked from the battle drawings (content/art/portraits).
#pragma once

#include <string>

#include "core/prelude.h"

namespace korvane {

class PortraitAnimation : public Component {
 public:
  static void Describe(Schema<PortraitAnimation>& s);

  void Show(std::string newPortrait);

  void OnEnabled() override;
  void OnDisabled() override { StopAllRoutines(); }

 private:
  Routine StartAnimation();

  // A name from the table in the source file.
  std::string portrait;
};

}  // namespace korvane
