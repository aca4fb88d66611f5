// The kit's sample enemies: one that runs circles and leaves sideways, one that logs its life, one whose
// death calls more, one that picks its own path, an asteroid, and the hit area that the sample ship's shots
// hurt.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/level/turns/free_turn.h"
#include "kit/const.h"
#include "kit/samples/quick_access.h"

namespace korvane {

class Enemy2 : public EnemyAction2017 {
 public:
  static constexpr float kLeaveSeconds = 4;
  static constexpr float kLeaveDistance = 20;

  static void Describe(Schema<Enemy2>& s) {
    s.Base<EnemyAction2017>();
    s.Operations(OP(MoveCircle), OP(GoAway));
  }

  void Restart() override {
    EnemyAction2017::Restart();
    circling = false;
    leaving = 0;
  }

  // A circle of radius 2 at a radian a second: clockwise, or anticlockwise for a negative first property.
  void MoveCircle() {
    if (const Ref<PathMover> mover = M_SplineMove()) mover->Pause();
    angle = 0;
    circling = true;
  }

  void GoAway() {
    circling = false;
    dir = Vec2{dir.y, -dir.x};
    leaving = kLeaveSeconds;
  }

  void OnFrame() override {
    EnemyAction2017::OnFrame();
    const float dt = Time::Delta();
    if (circling && !isRemoved && currentHP >= 1) {
      const float side = !properties.empty() && properties[0] < 0 ? 1.f : -1.f;
      dir = {2 * std::cos(angle), side * 2 * std::sin(angle)};
      object->SetPosition(object->Position() + Vec3(dir * dt, 0));
      angle += dt;
    } else if (leaving > 0 && glm::length(dir) > 0) {
      leaving -= dt;
      object->SetPosition(object->Position() +
                          Vec3(Normalized(dir) * (kLeaveDistance / kLeaveSeconds * dt), 0));
    }
  }

 private:
  Vec2 dir{0};
  float angle = 0;
  bool circling = false;
  float leaving = 0;
};
REGISTER_COMPONENT(Enemy2);

// Logs its life, looks down and drops pickups where its waypoints say. A force-removed one counts as killed.
class Enemy1 : public EnemyAction2017 {
 public:
  static void Describe(Schema<Enemy1>& s) {
    s.Base<EnemyAction2017>().Fields(FIELD(syncAnimation));
    s.Operations(OP(PrintStart), OP(PrintIndex), OP(PrintDie), OP(LookDown),
                 OP_AS("DropItem", [](Enemy1& enemy, Template item) { enemy.DropItemOf(item); }));
  }

  void PrintStart() { Log::Debug("Enemy: {} start{}", object->name, index); }
  void PrintIndex() { Log::Debug("Enemy: {} index: {}", object->name, index); }
  void PrintDie() { Log::Debug("Enemy: {} die{}", object->name, index); }
  void LookDown() { Tweens::Rotate(object, -90, 1).SetEase(Ease::InQuad); }
  void DropItemOf(const Template& item) { Pool::Named(Const::itemPoolName).Spawn(item, object->Position()); }

  void OnStarted() override {
    EnemyAction2017::OnStarted();
    anim = object->GetComponentInChildren<Animator>();
  }

  void ForceRemove() override {
    EnemyAction2017::ForceRemove();
    Die(EnemyKilledBy::Player);
  }

 protected:
  void RestartAnimator() override {
    if (syncAnimation && anim) anim->Play(anim->CurrentState());
  }

  Ref<Animator> anim;
  bool syncAnimation = true;
};
REGISTER_COMPONENT(Enemy1);

class BabyEnemy : public Enemy1 {
 public:
  static void Describe(Schema<BabyEnemy>& s) {
    s.Base<Enemy1>().Fields(FIELD(delay));
    s.Operations(OP(RestartTurn));
  }

  void RestartTurn() {
    Delay(this, delay, [] {
      if (const Ref<FreeWave> wave = FreeWave::Instance()) wave->StartTurn("Baby");
    });
  }

  float delay = 0.5f;
};
REGISTER_COMPONENT(BabyEnemy);

// Takes one of its paths at random and, at that path's end, glides to the place that its turn gave it.
class Enemy3 : public EnemyAction2017 {
 public:
  static void Describe(Schema<Enemy3>& s) { s.Base<EnemyAction2017>().Fields(FIELD(listPath)); }

  void Restart() override {
    EnemyAction2017::Restart();
    const Ref<PathMover> mover = M_SplineMove();
    if (listPath.empty() || !mover) return;
    mover->ClearEvents();
    SetPath(Random::Pick(listPath), 0);
    if (mover->WaypointCount() < 1) return;
    mover->AtWaypoint(mover->WaypointCount() - 1).Add(this, [this] {
      const Vec2 to{properties.size() > 0 ? properties[0] : 0, properties.size() > 1 ? properties[1] : 0};
      Tweens::Move(object, {to, object->Position().z}, 2);
    });
  }

  std::vector<Template> listPath;
};
REGISTER_COMPONENT(Enemy3);

// Its path is turned by its first property, and a waypoint can hold it back for a random while.
class Asteroid : public EnemyAction2017 {
 public:
  static void Describe(Schema<Asteroid>& s) {
    s.Base<EnemyAction2017>();
    s.Operations(OP(DelayRandom));
  }

  void DelayRandom(float time) {
    if (const Ref<PathMover> mover = M_SplineMove()) mover->Pause(Random::Value() * time);
  }

  void SetPath(const Template& path, int framePauseAfterSetPath) override {
    if (properties.empty()) return EnemyAction2017::SetPath(path, framePauseAfterSetPath);
    const Ref<Path> copy = SpawnPath(path, object->Position());
    copy->object->SetAngle(-properties[0]);
    if (const Ref<PathMover> mover = M_SplineMove()) mover->SetPath(copy);
  }
};
REGISTER_COMPONENT(Asteroid);

// On a hit area of an enemy: the dead zones end it, and the sample ship's bullets hurt it.
class EnemyHit : public Component {
 public:
  static void Describe(Schema<EnemyHit>& s) { s.Base<Component>().Fields(FIELD(m_BaseEnemy).Required()); }

  void OnTriggerEnter(Collider& other) override {
    if (!m_BaseEnemy) return;
    if (other.HasTag("DeadZone")) return m_BaseEnemy->Die(EnemyKilledBy::DeadZone);
    if (!other.HasTag("PlayerBullet")) return;
    const Ref<PlmBullet> bullet = other.object->GetComponentInParent<PlmBullet>();
    if (!bullet) return;
    m_BaseEnemy->OnTakeDamage(bullet->power);
    bullet->Explosion();
  }

  Ref<BaseEnemy> m_BaseEnemy;
};
REGISTER_COMPONENT(EnemyHit);

}  // namespace korvane
