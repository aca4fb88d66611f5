// The collision of a scripted enemy, which by itself only flashes when it is hit.
#include "core/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/level/enemy/enemy_collision.h"

namespace korvane {

// Applies the whole hit to baseEnemy, with no sharing and no hit point bar, and leaves the flash
// to its OnTakeDamage.
class ScriptedEnemyCollision : public EnemyCollisionBase {
 public:
  void HandleContact(Collider& other) override {
    EnemyCollisionBase::HandleContact(other);
    if (other.HasTag(Tags::kDeadZone)) baseEnemy->Die(EnemyKilledBy::DeadZone);
  }

  void TakeDamage(int damage, bool fromServer) override {
    if (IsLevelPlaying()) baseEnemy->currentHP -= DamageToEnemy(damage);
    if (baseEnemy->currentHP > 0) {
      baseEnemy->OnTakeDamage(damage);
      SoundManager::SoundBullet_Enemy();
    } else if (!std::exchange(baseEnemy->fxDie, true)) {
      // Reached once, at the first fatal hit, since fxDie is set in the same test.
      SoundManager::SoundEnemyDie();
      baseEnemy->Die(fromServer ? EnemyKilledBy::Server : EnemyKilledBy::Player);
    }
    EnemyCollisionBase::TakeDamage(damage, fromServer);
  }

  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override {
    // Tested here too, because TakeDamage by itself would still flash outside play. Being off the
    // screen does not protect this enemy.
    if (IsLevelPlaying()) TakeDamage(laserPower, false);
  }
};
REGISTER_COMPONENT(ScriptedEnemyCollision);

}  // namespace korvane
