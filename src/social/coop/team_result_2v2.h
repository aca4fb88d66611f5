// The 2v2 layout of the match result: both teams with their verdicts and totals, the four pilots ranked by
// score with their season points and stakes, the own row marked, and the rematch that the two teammates
// answer.
#pragma once

#include "core/prelude.h"

namespace korvane {

class TeamResult2v2 {
 public:
  // Lays the result out from the stored room; false when there is none to show.
  static bool Show(const Ref<Object>& layout);
  // Leaving the screen refuses the rematch first.
  static void Leave();
};

}  // namespace korvane
