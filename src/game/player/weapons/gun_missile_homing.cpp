/*
 * Fires pooled missiles at a steady beat and flies each in two phases. At first OnFrame places the
 * missile on a quadratic curve by hand; then Fire gives it over to its Body with one impulse,
 * until a dead zone returns it to the pool. SetupSpeedAndDuration must follow every spawn, since
 * it rewinds the timer that tells the two phases apart.
 */
#include "game/player/weapons/gun_missile_homing.h"

#include "engine/collision/body.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/trail_renderer.h"
#include "engine/shot/bullet.h"
#include "engine/time/local_clock.h"
#include "game/fight/battle.h"

namespace korvane {
namespace {

constexpr char kPool[] = "BulletHomingPool";
constexpr float kShareOfCurveFlown = 1.f / 3;

}  // namespace

void BulletHomingController::SetupSpeedAndDuration(float speedFire, float durationBezier, Vec2 posSt,
                                                   Vec2 distancePos, Vec2 dir) {
  speedMovement = speedFire;
  duration = durationBezier;
  currentDuration = 0;
  startPos = posSt;
  control = dir;
  endPos = posSt + distancePos;
  // A pooled missile must not draw a streak from where its last path ended.
  if (const Ref<TrailRenderer> trail = GetComponent<TrailRenderer>()) trail->Clear();
}

void BulletHomingController::OnFrame() {
  // A timer that has reached the duration means that the curve is over. This also stops a duration
  // of 0 from being divided by.
  if (currentDuration >= duration) return;
  const float t = currentDuration / duration;
  const Vec2 point = Lerp(Lerp(startPos, control, t), Lerp(control, endPos, t), t);
  // On the first frame t is 0 and the point is the start itself, which gives no direction, so the
  // missile keeps the angle it was spawned with.
  if (point != object->Position2D()) object->SetAngle(AngleOf(point - object->Position2D()));
  object->SetPosition2D(point);
  currentDuration += Time::Delta();
  if (currentDuration > duration * kShareOfCurveFlown) Fire();
}

void BulletHomingController::Fire() {
  currentDuration = duration;
  const Ref<Body> body = GetComponent<Body>();
  // Speed left in the body would add to the impulse and bend the straight flight.
  body->velocity = Vec2(0);
  body->AddImpulse(Vec2(object->Up()) * speedMovement);
}

void BulletHomingController::OnTriggerEnter(Collider& other) {
  if (other.HasTag(Tags::kDeadZone)) Pool::Named(kPool).Despawn(object);
}
REGISTER_COMPONENT(BulletHomingController);

Routine GunMissileHoming::StartShootMissile() {
  // The first missile leaves before playerIns is looked at, so even an empty playerIns gets one
  // shot.
  do {
    FireMissile();
    co_await OnShotClock(GetComponent<LocalClock>(), timeLoop);
  } while (playerIns && playerIns->IsActiveInScene());
}

void GunMissileHoming::FireMissile() {
  const Vec2 muzzle = object->Position2D();
  const Ref<Object> missile = Pool::Named(kPool).Spawn(nameMissile, object->Position(), object->Rotation());
  // The bend is passed as a position, hence the added muzzle, but the end as an offset, to which
  // the setup adds the start itself.
  missile->GetComponent<BulletHomingController>()->SetupSpeedAndDuration(
      speedMoveFire, durationMoveFirst, muzzle, distancePos, muzzle + directMotion);
}

void GunMissileHoming::Describe(Schema<GunMissileHoming>& s) {
  s.Base<Component>().Fields(FIELD(playerIns), FIELD(nameMissile).Required(), FIELD(directMotion),
                             FIELD(distancePos), FIELD(durationMoveFirst), FIELD(speedMoveFire),
                             FIELD(timeLoop));
  s.Operations(OP(StartShootMissile), OP(StopShootMissile), OP(FireMissile));
}
REGISTER_COMPONENT(GunMissileHoming);

}  // namespace korvane
