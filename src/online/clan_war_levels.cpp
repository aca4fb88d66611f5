/*
 * Turns the clan war's level and boss numbers into scene names, and enters a scene through a
 * function that another layer installs with LoadWith. Until that is done, Load only logs a
 * warning.
 */
#include "online/clan_war_levels.h"

#include <array>
#include <utility>

#include "core/prelude.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, 3> kCollectionScenes = {"LevelCollectionLv60", "LevelCollectionLv120",
                                                               "LevelCollectionLv180"};
constexpr std::array<int, 3> kRecommendedLevels = {60, 120, 180};
constexpr std::array<std::string_view, 6> kBossScenes = {"LevelBoss4", "LevelBoss5", "LevelBoss7",
                                                         "LevelBoss8", "LevelBoss9", "LevelBoss10"};

// A local static is built at its first use, so LoadWith can run during another file's static
// initialization, whatever the order.
std::function<void(const std::string&)>& Loader() {
  static std::function<void(const std::string&)> load;
  return load;
}

template <class List>
auto At(const List& list, int number) -> typename List::value_type {
  // Numbers start at 1, so boss 2 reads index 1, "LevelBoss5". Outside the list the result is
  // value-initialized: an empty view or 0.
  return number >= 1 && number <= std::ssize(list) ? list[number - 1] : typename List::value_type{};
}

}  // namespace

std::string_view ClanWarLevels::CollectionScene(int level) {
  return At(kCollectionScenes, level);
}

std::string_view ClanWarLevels::BossScene(int boss) {
  return At(kBossScenes, boss);
}

int ClanWarLevels::RecommendedLevel(int level) {
  return At(kRecommendedLevels, level);
}

void ClanWarLevels::Load(std::string_view scene) {
  if (scene.empty()) return;
  // Calling an empty std::function would throw.
  if (!Loader()) {
    Log::Warning("clan war: no way into {} yet", scene);
    return;
  }
  Loader()(std::string(scene));
}

bool ClanWarLevels::LoadWith(std::function<void(const std::string&)> load) {
  Loader() = std::move(load);
  return true;
}

std::function<void(const std::string&)> ClanWarLevels::ReplaceLoader(
    std::function<void(const std::string&)> load) {
  return std::exchange(Loader(), std::move(load));
}

}  // namespace korvane
