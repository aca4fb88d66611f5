// How missiles steer, the player's and the enemy's alike. A shot takes one from the bullet pool, turns it to
// face its way and calls FindTarget; from then on only this component moves it. Unlike other bullets a
// missile flies along its x axis, so its art points right and a shot that fires upwards is turned by 90.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"

namespace engine {
class LocalClock;
}

namespace korvane {

// The objects of the enemies' colliders that are in view.
std::vector<Ref<Object>> FindEnemiesOnScreen();

class HomingMissile : public Component {
 public:
  float CurrentVelocity() const { return currentVelocity; }

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<HomingMissile>& s);

  // Seconds for which it holds a target.
  float timeFollow = 1;
  float initialVelocity = 0;
  float acceleration = 0;
  // The share of the turn that it makes in a second.
  float speedRotation = 0;

 protected:
  void Ignite();
  // Nothing while it flies straight.
  virtual std::optional<Vec2> AimPoint();
  virtual float LocalScale() const;
  // A wait of `seconds` on LocalScale, counted frame by frame, so that a slow-down that starts or ends during
  // it paces the rest of it.
  Wait OnLocalScale(float seconds) const;
  // A player's missile keeps its target beyond timeFollow, unless the level is over by then.
  Routine LetGoIfLevelEnds();

  Ref<Object> m_target;

 private:
  Vec3 direction{1, 0, 0};
  Ref<LocalClock> timelineInObj;
  float currentVelocity = 0;
  bool isFlying = false;
};

// The first seeks the first enemy that it sees, and the last darts between them at random. The other two seek
// the ship, and the boss's bursts after a while.
NAMED_ENUM(TypeMissile, PlayerMissile, EnemyMissile, Boss2Missile, PlayerNewMissile);

class MissileHommingCtrl : public HomingMissile {
 public:
  void FindTarget();
  static Ref<Object> FindNewEnemy();
  static void Pool_Boss2MissileExplosion(Ref<Object> bulletTrans);

  void OnCreated() override;
  void OnDisabled() override;
  static void Describe(Schema<MissileHommingCtrl>& s);

  TypeMissile typeMissile = TypeMissile::PlayerMissile;

 private:
  Routine FindEnemy();
  Routine FindPlayer();
  Routine MissileBoss2FindPlayer();
  Routine MissileNewPlayer();
  std::optional<Vec2> AimPoint() override;
  float LocalScale() const override;

  // In hundredths of a second.
  float timeDelayMissileExplosionMin = 128;
  float timeDelayMissileExplosionMax = 188;
  // Before a PlayerNewMissile begins to steer.
  float timeDelay = 0.25f;

  float timeDelayBoss2MissileExplosion = 0;
  bool isDarting = false;
};

// The heat missile, and that of the wing's salvo.
class MissileFindAllEnemy : public HomingMissile {
 public:
  // Without an enemy it picks one at random.
  void FindTarget(Ref<Object> enemy);
  static void Describe(Schema<MissileFindAllEnemy>& s);

 private:
  Routine Seek(Ref<Object> enemy);
  std::optional<Vec2> AimPoint() override;

  // It ignites at once, and never looks for a second target.
  bool isUnDelay = false;
};

}  // namespace korvane
