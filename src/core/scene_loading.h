// A change of scene behind one of the two loading screens, for the battle, below the start-up layer that
// has them and fills this in at load. Before that (or without it) a change is only logged.
#pragma once

#include <functional>
#include <string>

namespace korvane {

class SceneLoading {
 public:
  struct Screens {
    std::function<void(const std::string&)> behindMenus;
    std::function<void(const std::string&)> behindBattle;
    // True once a change has begun: a second one is not refused, so callers that can repeat test this.
    std::function<bool()> isOpen;
  };

  static void BehindMenus(const std::string& scene);
  static void BehindBattle(const std::string& scene);
  static bool IsOpen();
  // Call it once, at load: static const bool loads = SceneLoading::ShowWith(...).
  static bool ShowWith(Screens screens);
};

}  // namespace korvane
