// A claim that the saved game marks at one moment and pays at another (the claim popup's Collect, a spin's
// end). A copy of the saved game taken between, another device's at a login (PlayerDataUtil::Restores), holds
// no mark: paid into it, the claim stays open there and pays again. So the pay follows the mark into the
// copy.
#pragma once

#include <functional>
#include <utility>

#include "core/save/player_data_util.h"

namespace korvane {

class ClaimMark {
 public:
  // A claim that needs none: a server's, or a letter's, which follows its own rule.
  ClaimMark() = default;
  // In the frame of the mark. `again` marks the claim in a copy taken since, and says whether that copy still
  // offered it: one that holds it claimed, or offers it no more, is paid nothing.
  explicit ClaimMark(std::function<bool()> again)
      : again(std::move(again)), restores(PlayerDataUtil::Restores()) {}

  // In the frame of the pay: whether the saved game now held carries the mark, and so is to be paid.
  bool Holds() {
    if (again && holds && restores != PlayerDataUtil::Restores()) {
      restores = PlayerDataUtil::Restores();
      holds = again();
    }
    return holds;
  }

 private:
  std::function<bool()> again;
  int restores = 0;
  bool holds = true;
};

}  // namespace korvane
