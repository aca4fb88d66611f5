/*
 * Turns the settings into a heading and a speed for each bullet of a volley. Shot hands FireOne to
 * the base class, which calls it way by way and line by line. Aim stores the target and centre
 * that the following bullets share, so it has to run before the first of them.
 */
#include "engine/shot/spray_shot.h"

#include "engine/base/random.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

float Chance(float most) {
  return most > 0 ? Random::Range(-most, most) : 0;
}

}  // namespace

void SprayShot::Shot() {
  if (!CanFireLines(ways)) return;
  const auto one = [this](int way, int line) { return FireOne(way, line); };
  FireLines(ways, lineDelay, one, LinePause::OnLocalClock);
}

bool SprayShot::FireOne(int way, int line) {
  if (way == 0 && (line == 0 || aimEachLine)) Aim();
  const Ref<Bullet> bullet = TakeBullet();
  if (!bullet) return false;
  const float heading =
      FanAngle(way, ways, centre + turnPerLine * line, between.value_or(360.f / ways)) + Chance(scatter);
  Launch(*bullet, m_bulletSpeed + speedPerLine * line, heading);
  if (homing > 0) bullet->Home(target, homing);
  return true;
}

void SprayShot::Aim() {
  target = FindTargetByTag(aimAt);
  // Launch adds the object's angle back when it is inherited. For a target at 90 and an object at
  // 30, centre is 60 and the bullet leaves at 90.
  centre = target ? AngleTo(*target) - (inheritAngle ? object->Angle() : 0) : angle;
}

void SprayShot::Describe(Schema<SprayShot>& s) {
  s.Base<ShotPattern>().Fields(FIELD(ways), FIELD(angle), FIELD(between), FIELD(lineDelay),
                               FIELD(turnPerLine), FIELD(speedPerLine), FIELD(scatter), FIELD(aimAt),
                               FIELD(aimEachLine), FIELD(homing));
}
REGISTER_COMPONENT(SprayShot);

}  // namespace engine
