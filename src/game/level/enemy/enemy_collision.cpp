#include "game/level/enemy/enemy_collision.h"

#include "app/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/level/battle.h"
#include "game/level/enemy/check_enemy_in_scene.h"
#include "game/level/enemy/enemy_action_2017.h"
#include "game/level/enemy/enemy_hp_bar.h"
#include "game/player/all_player_manager.h"
#include "game/player/effects/effect_list.h"
#include "game/player/engine_item.h"
#include "game/player/player_init.h"

namespace korvane {
namespace {

constexpr float kFreezeSeconds = 3.5f;
constexpr float kFrozenSpeedShare = 0.25f;
constexpr float kFlameSeconds = 5;

float DamageMultiplier() {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  return 1 + (player && player->engineItem ? player->engineItem->percentBonusDamageToNormalEnemy : 0);
}

}  // namespace

void EnemyCollision::HandleContact(Collider& other) {
  EnemyCollisionBase::HandleContact(other);
  if (other.HasTag(Tags::kDeadZone)) enemyObj->Die(EnemyKilledBy::DeadZone);
}

void EnemyCollision::TakeDamage(int damage, bool fromServer) {
  if (IsLevelPlaying()) LoseHitPoints(damage);
  if (enemyObj->currentHP > 0) {
    PoolExplosiveSmall(enemyObj->Sprite(), enemyObj->IsSlow());
    SoundManager::SoundBullet_Enemy();
  } else if (!std::exchange(enemyObj->fxDie, true)) {
    enemyObj->Die(fromServer ? EnemyKilledBy::Server : EnemyKilledBy::Player);
    Pool_EffectDie();
  }
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void EnemyCollision::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  if (IsLevelPlaying() && checkEnemyInScene->enemyInScreen) TakeDamage(laserPower, false);
}

void EnemyCollision::StartFxEndless(int damage, bool isFreezeAmmo, bool isFlameAmmo, bool isCriticalAmmo) {
  if (!IsLevelPlaying() || !IsMode(Mode::EndLess)) return;
  if (isFreezeAmmo) enemyObj->SlowSpeed(kFreezeSeconds, enemyObj->M_SplineMove()->speed * kFrozenSpeedShare);
  if (isFlameAmmo) enemyObj->BurnEnemy(kFlameSeconds);
  if (isCriticalAmmo) enemyObj->ShowCritical();
}

void EnemyCollision::Pool_EffectDie() {
  EffectList::Play(&EffectList::enemyDie, object->Position());
}

void EnemyCollision::OnCreated() {
  enemyObj = GetComponent<EnemyAction2017>();
  checkEnemyInScene = GetComponent<CheckEnemyInScene>();
}

void EnemyCollision::LoseHitPoints(int damage) {
  const float multiplier = DamageMultiplier();
  // A connected enemy keeps a third of each hit and passes two thirds on, in whole points.
  enemyObj->currentHP -= TruncateToInt(multiplier * (enemyObj->isConnect ? damage / 3 : damage));
  if (const Ref<EnemyCollisionBase> connector = enemyObj->enemyConnector; enemyObj->isConnect && connector) {
    connector->TakeDamage(TruncateToInt(multiplier * (2 * int64_t{damage} / 3)), false);
    Pool_EffectTriggerBullet(connector->object);
  }
  if (enemyObj->enemyHpBarIns) enemyObj->enemyHpBarIns->ChangeHPBar(enemyObj->currentHP, enemyObj->maxHP);
}

REGISTER_COMPONENT(EnemyCollision);

}  // namespace korvane
