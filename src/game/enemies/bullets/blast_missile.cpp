// The blast bug's missile follows the ship for a while, stops and explodes.
#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"
#include "game/fight/battle.h"
#include "game/player/weapons/missiles.h"
#include "kit/fu.h"

namespace korvane {

class BulletBlastBugControll : public HomingMissile {
 public:
  void FindPlayer() {
    Ignite();
    m_target = FindTargetByTag(Tags::kPlayer);
    isExplosive = false;
    StartRoutine(Explode());
  }

  // One that never had a target flies on regardless.
  void OnFrame() override {
    const bool hovers = m_target && (isExplosive || !m_target->IsActiveInScene());
    if (!hovers) HomingMissile::OnFrame();
  }

  static void Describe(Schema<BulletBlastBugControll>& s) {
    s.Base<HomingMissile>().Fields(FIELD(timeExplosive), FIELD(particleExplosive));
  }

 private:
  Routine Explode() {
    co_await Seconds(timeFollow);
    isExplosive = true;
    Fu::SpawnExplosion(particleExplosive, object->Position());
    co_await Seconds(timeExplosive);
    Bullet::ReleaseOn(object);
  }

  // From the explosion until the missile is gone.
  float timeExplosive = 0;
  Template particleExplosive;

  bool isExplosive = false;
};
REGISTER_COMPONENT(BulletBlastBugControll);

// One missile, along this object's x axis.
class CtrMissibleBlastBug : public ShotPattern {
 public:
  void Shot() override {
    const Ref<Bullet> missile = TakeBullet();
    if (!missile) return;
    missile->object->SetRotation(object->Rotation());
    missile->GetComponent<BulletBlastBugControll>()->FindPlayer();
  }
};
REGISTER_COMPONENT(CtrMissibleBlastBug);

}  // namespace korvane
