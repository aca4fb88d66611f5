// The enemy that gives its life for one beam over the whole height of the screen. Kind B first slides after
// the ship.
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {
namespace {

constexpr float kChargeSeconds = 1.75f;
constexpr float kTrackingSeconds = 1.25f;
constexpr float kDyingSeconds = 0.5f;
// Keeps the beam's faded ends off the screen.
constexpr float kOverhang = 0.5f;

}  // namespace

class EnemyLaser : public EnemyAbility {
 public:
  NESTED_ENUM(TypeLaser, TypeA, TypeB);

  void StartLaserLoop() {
    if (BeginOnce()) StartRoutine(Attack());
  }

  void OnDisabled() override { HideEffect(fx_Laser); }
  static void Describe(Schema<EnemyLaser>& s);

 private:
  Routine Attack();
  Routine TrackShip();
  Routine Burn();
  // From the top of the screen down through the enemy.
  void PlaceBeam(float length);
  static float FullLength() { return Camera::MainArea().Size().y + 2 * kOverhang; }

  TypeLaser typeLaser = TypeLaser::TypeA;
  // The share of its distance from the ship that kind B makes up in each frame.
  float speed = 0.05f;
  float timeShootLaser = 2;
  // How far the beam grows in each frame.
  float speedPointLine = 2;
  Ref<EnemyBeam> beam;
  Ref<ParticleSystem> fx_Laser;
};

Routine EnemyLaser::Attack() {
  PausePath();
  SetTrigger("isAttack1");
  PlaceBeam(FullLength());
  beam->Charge();
  const bool tracks = typeLaser == TypeLaser::TypeB;
  if (tracks) co_await TrackShip();
  co_await Seconds(tracks ? kChargeSeconds - kTrackingSeconds : kChargeSeconds);
  co_await Burn();
  co_await Seconds(kDyingSeconds);
  Log::Error("EnemyLaserDie");
  enemy->enemyCollisionBase->Pool_EffectDie();
  enemy->Die(EnemyKilledBy::Player);
}

Routine EnemyLaser::TrackShip() {
  const double end = Time::Now() + kTrackingSeconds;
  while (Time::Now() < end) {
    const std::optional<Vec2> ship = ShipPosition();
    if (ship && Time::Delta() > 0) object->Move({(ship->x - object->Position().x) * speed, 0, 0});
    co_await NextFrame();
  }
}

Routine EnemyLaser::Burn() {
  SetTrigger("isAttack2");
  ShowEffect(fx_Laser);
  ShakeCamera::DoShakeCamera();
  beam->Burn();
  const double end = Time::Now() + timeShootLaser;
  for (float length = speedPointLine; Time::Now() < end; length += speedPointLine) {
    PlaceBeam(std::min(length, FullLength()));
    co_await NextFrame();
  }
  beam->Extinguish();
  HideEffect(fx_Laser);
  SetTrigger("isAttack3");
}

void EnemyLaser::PlaceBeam(float length) {
  const Vec2 top{object->Position().x, Camera::MainArea().max.y + kOverhang};
  beam->Span(top, top - Vec2{0, length});
}

void EnemyLaser::Describe(Schema<EnemyLaser>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(typeLaser), FIELD(speed), FIELD(timeShootLaser), FIELD(speedPointLine),
                                FIELD(beam).Required(), FIELD(fx_Laser));
  s.Operations(OP(StartLaserLoop));
  s.Check([](EnemyLaser& laser) {
    if (laser.speed >= 1) throw ContentError("speed must be below 1, or the enemy overshoots the ship");
  });
}
REGISTER_COMPONENT(EnemyLaser);

}  // namespace korvane
