// A claim that the saved game marks at one moment and pays at another (the claim popup's Collect, a spin's
// end). A copy of the saved game taken between, another device's at a login (PlayerDataUtil::Restores), may
// hold no mark: paid into it, the claim stays open there and pays again. So the pay follows the mark into the
// copy. The mark is named in the saved game (kMarkedClaims), so that a copy that holds it already, as the one
// that the server sends back after an upload that carried the mark, is paid without marking it twice.
#pragma once

#include <functional>
#include <string>

namespace korvane {

class ClaimMark {
 public:
  // A claim that needs none: a server's, or a letter's, which follows its own rule.
  ClaimMark() = default;
  // In the frame of the mark. `again` marks the claim in a copy taken since that does not name it, and says
  // whether that copy still offered it: one that holds it claimed, or offers it no more, is paid nothing.
  explicit ClaimMark(std::function<bool()> again);
  // A mark made in an earlier run, whose pay that run never reached. A copy taken since, at this run's login,
  // may not name it: the first Holds marks it there again.
  ClaimMark(std::string id, std::function<bool()> again);

  const std::string& Id() const { return id; }

  // In the frame of the pay: whether the saved game now held carries the mark, and so is to be paid.
  bool Holds();
  // Whether Holds marked the claim again in a copy taken since: only this game holds that mark yet.
  bool MarkedAgain() const { return markedAgain; }

 private:
  std::function<bool()> again;
  std::string id;
  int restores = 0;
  bool holds = true;
  bool markedAgain = false;
};

}  // namespace korvane
