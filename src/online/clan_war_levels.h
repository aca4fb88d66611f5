// The scenes of the clan war's runs, and the way into them. The screens' layer, above this one, fills in
// how a level is entered (it pays the carried items and shows the loading screen) at load.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvane {

struct ClanWarLevels {
  // Of collection level 1 to 3, or empty.
  static std::string_view CollectionScene(int level);
  // Of boss id 1 to 6, or empty.
  static std::string_view BossScene(int boss);
  // The ship level that a collection level is made for, or 0.
  static int RecommendedLevel(int level);

  // Enters the level; an empty scene enters nothing.
  static void Load(std::string_view scene);
  // Call it once, at load: static const bool enters = ClanWarLevels::LoadWith(...).
  static bool LoadWith(std::function<void(const std::string&)> load);
  // For tests: puts another in its place, and gives the one that was there.
  static std::function<void(const std::string&)> ReplaceLoader(std::function<void(const std::string&)> load);
};

}  // namespace korvane
