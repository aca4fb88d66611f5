/*
 * Turns a call of Shot into bullets: the pattern first asks whether it may fire, then gives
 * FireLines a callback that works out the angle, start and flight of one bullet and sends it off
 * through FireStamped. The patterns differ mainly in that callback. The lock-on line also needs a
 * target before it starts, and holds on to that target from one shot to the next.
 */
#include "game/player/shots/player_shots.h"

#include "engine/base/log.h"
#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/player/weapons/missiles.h"

namespace korvane {
namespace {

// An object without a CheckEnemyInScene counts as in sight for as long as it is active.
bool IsInSight(const Object& target) {
  const Ref<CheckEnemyInScene> presence = target.GetComponent<CheckEnemyInScene>();
  return target.IsActiveInScene() && (!presence || presence->enemyInScreen);
}

Ref<Object> NearestEnemy(Vec2 from) {
  std::vector<Ref<Object>> enemies = FindEnemiesOnScreen();
  // Hazards go before the test for an empty list, because min must not be given an empty range.
  std::erase_if(enemies, [](const Ref<Object>& enemy) { return enemy->tag == Tags::kHazard; });
  const auto distance = [from](const Ref<Object>& enemy) { return glm::distance(enemy->Position2D(), from); };
  return enemies.empty() ? Ref<Object>() : std::ranges::min(enemies, {}, distance);
}

}  // namespace

void TessarLinearShot::Shot() {
  if (!CanFireLine()) return;
  FireLines(1, m_betweenDelay, [this](int, int) { return FireOne(); }, LinePause::OnLocalClock);
}

bool TessarLinearShot::FireOne() {
  FlashMuzzle();
  return FireStamped(object->Position(), m_bulletSpeed, m_angle, Signed::No, flight);
}

void TessarLinearShot::Describe(Schema<TessarLinearShot>& s) {
  s.Base<TessarShootSetData>().Fields(FIELD(m_angle), FIELD(m_betweenDelay));
}
REGISTER_COMPONENT(TessarLinearShot);

void TessarLinearLockOnShot::Shot() {
  // AimTarget writes m_angle, which the bullets of a running volley still read, so a call during a
  // volley has to leave before it.
  if (IsShooting()) return;
  if (!AimTarget()) return Log::Warning("Cannot shot because TargetTransform is not set.");
  if (!CanFireLine()) return;
  const auto aimed = [this](int, int) {
    // The result is not looked at: if the target is lost in mid-volley and no other is found, the
    // bullet still leaves, at the last angle found.
    if (m_aiming) AimTarget();
    return FireOne();
  };
  FireLines(1, m_betweenDelay, aimed, LinePause::OnLocalClock);
}

bool TessarLinearLockOnShot::AimTarget() {
  if (!m_targetTransform && m_setTargetFromTag) m_targetTransform = FindEnemyInScene();
  if (!m_targetTransform) return false;
  m_angle = AngleTo(*m_targetTransform);
  // A target that has left the screen or gone inactive is dropped and this call reports failure,
  // even if others are in view. The search for a new one waits for the next call.
  if (!IsInSight(*m_targetTransform)) m_targetTransform = {};
  return bool(m_targetTransform);
}

Ref<Object> TessarLinearLockOnShot::FindEnemyInScene() const {
  if (listTargetTagName.empty()) return NearestEnemy(object->Position2D());
  const Rect screen = Camera::MainArea();
  // Takes the first match in the order that the physics query reports, which need not be the
  // nearest.
  for (const Ref<Collider>& collider : Physics::OverlapRect(screen.min, screen.max)) {
    if (std::ranges::count(listTargetTagName, collider->Tag()) > 0) return collider->object;
  }
  return {};
}

void TessarLinearLockOnShot::Describe(Schema<TessarLinearLockOnShot>& s) {
  s.Base<TessarLinearShot>().Fields(FIELD(m_setTargetFromTag), FIELD(listTargetTagName),
                                    FIELD(m_targetTransform), FIELD(m_aiming));
}
REGISTER_COMPONENT(TessarLinearLockOnShot);

void TessarNwayShot::Shot() {
  // Any count but 0 overwrites the pattern's own and stays in m_wayNum for later shots.
  if (wayNumFromAircraft != 0) m_wayNum = wayNumFromAircraft;
  if (!CanFireLines(m_wayNum)) return;
  const auto fan = [this](int way, int) { return FireWayOfFan(way); };
  FireLines(m_wayNum, m_nextLineDelay, fan, LinePause::OnLocalClock);
}

bool TessarNwayShot::FireWayOfFan(int way) {
  // Five ways give -2, -1, 0, 1, 2. Four give -1.5, -0.5, 0.5, 1.5, with no way in the exact
  // middle.
  const float fromMiddle = way - (m_wayNum - 1) / 2.f;
  const bool isOuter = way == 0 || way == m_wayNum - 1;
  // Rounding down keeps an even fan level in front: with four ways and a padding of 0.5, the two
  // middle ways drop by 0 and the outer two by 0.5.
  Vec3 offset{m_padding_x * fromMiddle, -m_padding_y * std::floor(std::abs(fromMiddle)), 0};
  float turn = m_betweenAngle * fromMiddle;
  if (m_AngleLeftAndRightOnly && isOuter) offset = Vec3(0);
  if (m_AngleLeftAndRightOnly && !isOuter) turn = 0;
  FlashMuzzle();
  return FireStamped(object->Position() + offset, m_bulletSpeed, m_centerAngle + turn, Signed::Yes, flight);
}

void TessarNwayShot::Describe(Schema<TessarNwayShot>& s) {
  s.Base<TessarShootSetData>().Fields(FIELD(m_wayNum), FIELD(m_centerAngle), FIELD(m_betweenAngle),
                                      FIELD(m_nextLineDelay), FIELD(m_padding_x), FIELD(m_padding_y),
                                      FIELD(m_AngleLeftAndRightOnly));
}
REGISTER_COMPONENT(TessarNwayShot);

bool TessarRandomShot::FireOne(float speed, float angle) {
  FlashMuzzle();
  return FireStamped(object->Position(), speed, angle, Signed::No, flight);
}
REGISTER_COMPONENT(TessarRandomShot);

void TessarSinWaveBulletNwayShot::Shot() {
  if (!CanFireLines(m_wayNum)) return;
  // Works on a copy, so the weave never gets into the pattern's own flight. The callback holds it
  // by value, as lines can still be due after Shot has returned.
  Flight weaving = flight;
  weaving.waveRange = m_waveInverse ? -m_waveRangeSize : m_waveRangeSize;
  weaving.waveSpeed = m_waveSpeed;
  const auto waves = [this, weaving](int way, int) {
    const float angle = FanAngle(way, m_wayNum, m_centerAngle, m_betweenAngle);
    return FireStamped(object->Position(), m_bulletSpeed, angle, Signed::Yes, weaving);
  };
  FireLines(m_wayNum, m_nextLineDelay, waves, LinePause::OnLocalClock);
}

void TessarSinWaveBulletNwayShot::Describe(Schema<TessarSinWaveBulletNwayShot>& s) {
  s.Base<TessarShootSetData>().Fields(FIELD(m_wayNum), FIELD(m_centerAngle), FIELD(m_waveRangeSize),
                                      FIELD(m_waveSpeed), FIELD(m_waveInverse), FIELD(m_betweenAngle),
                                      FIELD(m_nextLineDelay));
}
REGISTER_COMPONENT(TessarSinWaveBulletNwayShot);

}  // namespace korvane
