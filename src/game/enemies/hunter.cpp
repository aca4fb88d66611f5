/*
 * Supplies the aiming and rushing steps from which a derived enemy builds its attack. Watch is a
 * routine that runs over many frames, while Face and RushTowards do one step per call and leave
 * the looping to the caller.
 */
#include "game/enemies/hunter.h"

#include "core/util/helper_hask.h"
#include "engine/path/path_mover.h"
#include "engine/render/camera.h"
#include "game/fight/enemy/enemy_action_2017.h"

namespace korvane {
namespace {

constexpr float kRushGainPerSecond = 1.2f;

}  // namespace

Vec2 Hunter::Prey() const {
  return ShipPosition().value_or(Vec2{object->Position().x, Camera::MainArea().min.y});
}

PathMover& Hunter::Mover() const {
  return *enemy->M_SplineMove();
}

// A point equal to the object's own position gives no direction, so the angle then stays as it
// was.
void Hunter::Face(Vec2 point) {
  // Enemies point down.
  if (const Vec2 back = object->Position2D() - point; back != Vec2(0)) object->SetAngle(AngleOf(back));
}

Routine Hunter::Watch(float seconds, float speedLookAt) {
  for (float watched = 0; watched < seconds; watched += Time::Delta()) {
    HelperHask::LookAtToPosition(Prey(), object, speedLookAt);
    co_await NextFrame();
  }
}

// The caller owns speedAdd and must pass the same variable in each frame. Starting from 0, it
// reaches 0.6 after half a second, so a normalSpeed of 10 then moves at 6 units a second.
float Hunter::RushTowards(Vec2 goal, float normalSpeed, float& speedAdd) {
  speedAdd += kRushGainPerSecond * Time::Delta();
  object->SetPosition(MoveTowards(object->Position(), {goal, 0}, normalSpeed * speedAdd * Time::Delta()));
  return glm::distance(object->Position2D(), goal);
}

}  // namespace korvane
