/*
 * Small stateless helpers for spawning explosions, drawing shuffled numbers and doing 2D movement
 * and rotation.
 */
#include "kit/fu.h"

#include <numeric>

#include "core/util/helper_hask.h"
#include "engine/input/input.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/ui/pointer_router.h"
#include "kit/const.h"

namespace korvane::Fu {

bool IsPointerOverUIObject() {
  return std::ranges::any_of(Input::Touches(), PointerRouter::IsOverUi, &Touch::position);
}

Ref<Object> SpawnExplosion(const Template& explosion, Vec3 pos, Quat rot) {
  if (!explosion) return {};
  Pool& pool = Pool::Named(Const::explosiveName);
  return explosion.GetComponent<ParticleSystem>() ? pool.SpawnEffect(explosion, pos, rot)
                                                  : pool.Spawn(explosion, pos, rot);
}

bool TH(const std::vector<int>& values) {
  // The first value counts itself, hence more than one: {3, 1, 3} passes, {1, 3, 3} does not.
  return !values.empty() && std::ranges::count(values, values.front()) > 1;
}

std::vector<int> RandomElementsArray(int k, int n) {
  std::vector<int> values(std::max(n, 0));
  std::iota(values.begin(), values.end(), 0);
  HelperHask::DisruptiveList(values);
  // Added after the shuffle, n stays last and is returned only when k exceeds n: k = 3, n = 5
  // gives three of 0 to 4.
  values.push_back(n);
  values.resize(std::clamp<int>(k, 0, values.size()));
  return values;
}

float GoToX(float x, float currentValue, float speed) {
  return MoveTowards(currentValue, x, std::abs(speed));
}

float GoTo0(float value, float speed) {
  return GoToX(0, value, speed);
}

Quat LockAt2D(Vec2 worldPosition, float degreesOffset) {
  // The 90 is taken off because an unturned object points up: direction (0, 1) gives 0 degrees,
  // (1, 0) gives -90.
  return RotationZ(std::atan2(worldPosition.y, worldPosition.x) * kRadToDeg - 90 - degreesOffset);
}

std::vector<Vec3>& MovePathToPoint(std::vector<Vec3>& waypoints, Vec3 pointPosition) {
  constexpr float kNearEnough = 0.05f;
  // Taken before the loop, which moves the first waypoint too.
  const Vec3 offset = pointPosition - waypoints.at(0);
  if (glm::length(offset) > kNearEnough) {
    for (Vec3& waypoint : waypoints)
      waypoint += offset;
  }
  return waypoints;
}

}  // namespace korvane::Fu
