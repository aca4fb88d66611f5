// The hit area of a bullet that can be shot down. Its hit points are those of a row of the enemy table in the
// level's world.
#include "app/sound/sound_manager.h"
#include "core/tables/level_sheets.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/shot/bullet.h"
#include "game/level/battle.h"
#include "game/level/enemy/enemy_collision_base.h"
#include "game/level/enemy/enemy_hp_bar.h"
#include "game/player/effects/effect_list.h"
#include "kit/level/level_manager.h"

namespace korvane {

class BulletHealthCollision : public EnemyCollisionBase {
 public:
  void HandleContact(Collider& other) override {
    EnemyCollisionBase::HandleContact(other);
    if (other.HasTag(Tags::kDeadZone)) Release();
  }

  void TakeDamage(int damage, bool fromServer) override {
    if (currentHP < 1) return;
    currentHP -= damage;
    if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(currentHP, maxHP);
    if (currentHP < 1) {
      Pool_EffectDie();
      Release();
    } else {
      SoundManager::SoundBullet_Enemy();
    }
    EnemyCollisionBase::TakeDamage(damage, fromServer);
  }

  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override {
    if (IsLevelPlaying() && Camera::MainArea().Contains(object->Position2D())) TakeDamage(laserPower, false);
  }

  void Pool_EffectDie() override { EffectList::Play(&EffectList::enemyDie, object->Position()); }

  void OnEnabled() override {
    EnemyCollisionBase::OnEnabled();
    const Ref<LevelManager> level = LevelManager::Current();
    currentHP = maxHP = DataEnemySheet::Get(fmt::format("{}_{}", level ? level->world : 1, dataID)).hp;
  }

  static void Describe(Schema<BulletHealthCollision>& s) {
    s.Base<EnemyCollisionBase>().Fields(FIELD(dataID), FIELD(enemyHpBarIns));
  }

 private:
  void Release() {
    if (const Ref<Bullet> bullet = object->GetComponentInParent<Bullet>()) bullet->Release();
  }

  int dataID = 1;
  Ref<EnemyHPbar> enemyHpBarIns;

  int maxHP = 0;
  int currentHP = 0;
};
REGISTER_COMPONENT(BulletHealthCollision);

}  // namespace korvane
