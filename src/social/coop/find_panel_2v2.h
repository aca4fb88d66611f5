// The 2v2 panel of the PvP search: four slots, the pilot first, then the teammate and the two rivals, filled
// as the server's room fills; once the room waits for the ships it works out the teams and loads the match.
#pragma once

#include "core/prelude.h"

namespace korvane {

class FindPanel2v2 {
 public:
  // The search's back button: leaves the search for home, unless the match is loading.
  static void Back(const Ref<Object>& panel);
};

}  // namespace korvane
