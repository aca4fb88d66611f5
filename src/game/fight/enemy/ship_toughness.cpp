/*
 * Finds the curve for the local ship's type in a settings file and reads it at the ship's level; a
 * type without a curve counts as 1.
 */
#include "game/fight/enemy/ship_toughness.h"

#include <map>

#include "core/prelude.h"
#include "core/tables/level_curve.h"
#include "engine/base/folders.h"
#include "engine/content/schema.h"
#include "game/fight/flying_set.h"

namespace korvane {
namespace {

// By aircraft type, a curve over the ship's level.
const std::map<int, LevelCurve>& Curves() {
  // Read on the first call and then kept, so a changed file counts from the next start of the
  // program.
  static const std::map<int, LevelCurve> curves = [] {
    std::map<int, LevelCurve> read;
    const Value file = LoadYaml(Folders::Content() + "/settings/ship_toughness.yaml");
    for (const auto& [type, points] : file.Members())
      read.emplace(std::stoi(type), LevelCurve(points));
    return read;
  }();
  return curves;
}

}  // namespace

double ShipToughness() {
  const FlyingDevice ship = FlyingSet::OfLocalPlayer().ship;
  const auto curve = Curves().find(ship.type);
  return curve == Curves().end() ? 1 : curve->second.Line(ship.level);
}

}  // namespace korvane
