// One of the two young that hold the elite spider's thread at the sides of the screen. It has hit points of
// its own, and its death is the spider's.
#include "app/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/battle.h"
#include "game/level/enemy/enemy_action_2017.h"
#include "game/level/enemy/enemy_collision_base.h"
#include "game/level/enemy/enemy_hp_bar.h"
#include "game/level/enemy/enemy_part.h"
#include "game/player/effects/effect_list.h"

namespace korvane {
namespace {

constexpr float kInset = 0.28f;

}  // namespace

class Enemy_NhenChild : public EnemyCollisionBase, public EnemyPart {
 public:
  void HandleContact(Collider& other) override {
    EnemyCollisionBase::HandleContact(other);
    if (IsLeft() && other.HasTag(Tags::kDeadZone)) enemyAction->Die(EnemyKilledBy::DeadZone);
  }

  void TakeDamage(int damage, bool fromServer) override {
    if (IsLevelPlaying()) damageTaken += damage;
    const int hpNhenChild = CeilToInt(shareOfHP * enemyAction->maxHP);
    if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(hpNhenChild - damageTaken, hpNhenChild);
    if (damageTaken < hpNhenChild) {
      PoolExplosiveSmall(GetComponent<SpriteRenderer>());
      SoundManager::SoundBullet_Enemy();
    } else if (!std::exchange(enemyAction->fxDie, true)) {
      Pool_EffectDie();
      enemyAction->Die(fromServer ? EnemyKilledBy::Server : EnemyKilledBy::Player);
    }
    EnemyCollisionBase::TakeDamage(damage, fromServer);
  }

  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override {
    if (IsLevelPlaying()) TakeDamage(laserPower, false);
  }

  void Pool_EffectDie() override { EffectList::Play(&EffectList::enemyDie, object->Position()); }
  void OnEnemyRestarted() override { damageTaken = 0; }

  void OnCreated() override {
    enemyAction = object->GetComponentInParent<EnemyAction2017>();
    const Rect screen = Camera::MainArea();
    const float x = IsLeft() ? screen.min.x + kInset : screen.max.x - kInset;
    object->SetLocalPosition2D({x, object->LocalPosition().y});
  }

  static void Describe(Schema<Enemy_NhenChild>& s) {
    s.Base<EnemyCollisionBase>().Fields(FIELD(typeLeftRight), FIELD(shareOfHP), FIELD(enemyHpBarIns));
  }

 private:
  bool IsLeft() const { return typeLeftRight == "left"; }

  std::string typeLeftRight;
  // Of the spider's hit points, which follow the world and the difficulty.
  float shareOfHP = 0.3f;
  Ref<EnemyHPbar> enemyHpBarIns;

  Ref<EnemyAction2017> enemyAction;
  int damageTaken = 0;
};
REGISTER_COMPONENT(Enemy_NhenChild);

}  // namespace korvane
