// The snake: a head that flies the path, and a chain of segments, each of which trails the one before it and
// can be shot away. The segments fire together, and die with the head.
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/enemy_limb.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kNeckGap = 1.2f;
constexpr float kTailGap = 1.1f;
// Once it has paused to shoot, the head keeps this much further ahead.
constexpr float kExtraNeckGap = 2.7f;
constexpr float kCatchUp = 1.2f;

}  // namespace

class TailController : public EnemyLimb {
 public:
  void Charge() { ShowEffect(charge); }
  void TailShoot();
  // It is a child of the head, but does not move with it.
  void HoldPose() const;

  void OnEnemyRestarted() override;
  void OnEnemyKilled() override {
    if (!IsBroken()) Pool_EffectDie();
  }
  static void Describe(Schema<TailController>& s) { s.Base<EnemyLimb>().Fields(FIELD(gun), FIELD(charge)); }

  Vec2 position{0};
  Quat rotation = kNoRotation;

 private:
  void Break() override;

  std::vector<Ref<UbhShotCtrl>> gun;
  Ref<ParticleSystem> charge;
};

class SnakeSphereControl : public EnemyAbility {
 public:
  // The whole tail charges and fires.
  void Shoot() { StartRoutine(Volley()); }
  // The same, but the tail falls back from the head for good.
  void PauseAndShoot();

  void OnEnemyRestarted() override { headIsPauseMove = false; }
  void OnLateFrame() override;
  static void Describe(Schema<SnakeSphereControl>& s);

 private:
  Routine Volley();
  float GapBehind(const Object& leader) const;
  void Trail(TailController& tail, const Object& leader) const;

  std::vector<Ref<TailController>> tails;
  // A segment that lags catches up the faster, the higher the speed and the smaller minDistance.
  float speed = 1;
  float minDistance = 0.25f;
  float rotationSpeed = 50;
  // Between the segments, once it has paused to shoot.
  float spaceTail = 1;
  float timeDelayShootBetween = 0.7f;

  bool headIsPauseMove = false;
};

void TailController::TailShoot() {
  HideEffect(charge);
  for (const Ref<UbhShotCtrl>& barrel : gun)
    barrel->StartShotRoutine();
}

void TailController::HoldPose() const {
  object->SetPosition2D(position);
  object->SetRotation(rotation);
}

void TailController::OnEnemyRestarted() {
  object->SetActive(true);
  EnemyLimb::OnEnemyRestarted();
  HideEffect(charge);
  // Coiled up on the head, which enters off screen.
  position = object->Parent()->Position2D();
  rotation = kNoRotation;
  HoldPose();
}

void TailController::Break() {
  EnemyLimb::Break();
  object->SetActive(false);
}

void SnakeSphereControl::PauseAndShoot() {
  headIsPauseMove = true;
  Shoot();
}

void SnakeSphereControl::OnLateFrame() {
  Ref<Object> leader = object;
  for (const Ref<TailController>& tail : tails) {
    if (tail->IsBroken()) continue;
    Trail(*tail, *leader);
    leader = tail->object;
  }
}

Routine SnakeSphereControl::Volley() {
  for (const Ref<TailController>& tail : tails)
    tail->Charge();
  co_await Seconds(timeDelayShootBetween);
  for (const Ref<TailController>& tail : tails)
    tail->TailShoot();
}

float SnakeSphereControl::GapBehind(const Object& leader) const {
  const bool isHead = &leader == &*object;
  if (headIsPauseMove) return isHead ? spaceTail + kExtraNeckGap : spaceTail;
  return isHead ? kNeckGap : kTailGap;
}

void SnakeSphereControl::Trail(TailController& tail, const Object& leader) const {
  const float distance = glm::distance(tail.position, leader.Position2D());
  const float slack = distance - GapBehind(leader);
  if (slack > 0) {
    // Never past the gap, or it would move in fits and starts.
    const float share = std::min(speed * distance * Time::Delta() / minDistance * kCatchUp, slack / distance);
    tail.position = Lerp(tail.position, leader.Position2D(), share);
  }
  const Quat inLine = RotationZ(AngleOf(tail.position - leader.Position2D()));
  tail.rotation = Slerp(tail.rotation, inLine, rotationSpeed * Time::Delta());
  tail.HoldPose();
}

void SnakeSphereControl::Describe(Schema<SnakeSphereControl>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(tails), FIELD(speed), FIELD(minDistance), FIELD(rotationSpeed),
                                FIELD(spaceTail), FIELD(timeDelayShootBetween));
  s.Operations(OP(Shoot), OP(PauseAndShoot));
}

REGISTER_COMPONENT(TailController);
REGISTER_COMPONENT(SnakeSphereControl);

}  // namespace korvane
