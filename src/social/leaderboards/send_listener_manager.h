// The leaderboards' loader. When the popup asks for a board it asks the server, unless the same board was
// asked for less than ten seconds ago and is the one that the lists keep: then it tells the lists to draw
// that again.
#pragma once

#include <map>
#include <string>

#include "core/prelude.h"

namespace korvane {

class PopupLeaderboard;

class SendListenerManager : public Component {
 public:
  static void Describe(Schema<SendListenerManager>& s);

  // A tab asked for by its popup: 0 world, 1 local, 2 friends. A forced world or local board is drawn
  // again even if it is the one on screen.
  void Route(PopupLeaderboard& popup, int tab, bool forced);
  // The next routing asks even for the board last routed, which could not be asked for.
  void Forget() { loadRank.clear(); }

 private:
  void Load(PopupLeaderboard& popup, int tab, bool isPvpFamily, bool forced);

  std::string loadRank;
  // The account that each board was last asked for: one asked for another is not kept.
  std::map<int, std::string> askedAs;
};

}  // namespace korvane
