// Puts the scroll view on its object back to its start whenever it appears, and twice more while its
// content may still be arriving.
#pragma once

#include "core/prelude.h"

namespace korvane {

class ScrollViewResetPosition : public Component {
 public:
  static void Describe(Schema<ScrollViewResetPosition>& s);

  void UpdatePosition();

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace korvane
