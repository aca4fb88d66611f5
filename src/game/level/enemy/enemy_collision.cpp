/*
 * Turns hits on a standard enemy into lost hit points, a flash or a death. TakeDamage fixes the
 * order: LoseHitPoints lowers currentHP, then ShowHit or Perish answers to what is left, and the
 * base class comes last. A linked enemy passes part of the hit to its connector's own TakeDamage,
 * so the connector can die in the middle of it. The steps are virtual, so a subclass can change
 * one and keep the order.
 */
#include "game/level/enemy/enemy_collision.h"

#include "core/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/engine_item.h"
#include "game/fight/player_init.h"

namespace korvane {
namespace {

constexpr float kFreezeSeconds = 3.5f;
constexpr float kFrozenSpeedShare = 0.25f;
constexpr float kFlameSeconds = 5;

}  // namespace

int DamageToEnemy(int damage) {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  const float bonus = player && player->engineItem ? player->engineItem->percentBonusDamageToNormalEnemy : 0;
  // The bonus is a fraction and the result is cut, not rounded: 5 damage with a bonus of 0.5 gives
  // 7. Without a player or engine the damage stays as it was.
  return TruncateToInt((1 + bonus) * damage);
}

int DamageToBoss(int damage) {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  const float bonus = player && player->engineItem ? player->engineItem->percentBonusDamageToBoss : 0;
  return static_cast<int>((1 + bonus) * damage);
}

void EnemyCollision::HandleContact(Collider& other) {
  EnemyCollisionBase::HandleContact(other);
  // Ends the life directly, without Perish and its effect.
  if (other.HasTag(Tags::kDeadZone)) enemyObj->Die(EnemyKilledBy::DeadZone);
}

void EnemyCollision::TakeDamage(int damage, bool fromServer) {
  if (IsLevelPlaying()) LoseHitPoints(damage);
  // Outside play nothing is taken off, yet a living enemy still shows the hit.
  if (enemyObj->currentHP > 0) {
    ShowHit();
  } else if (!std::exchange(enemyObj->fxDie, true)) {
    Perish(fromServer ? EnemyKilledBy::Server : EnemyKilledBy::Player);
  }
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

// One that does not watch whether it is on the screen, as an ice spirit that shows only there, is reached
// anywhere.
void EnemyCollision::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  if (IsLevelPlaying() && (!checkEnemyInScene || checkEnemyInScene->enemyInScreen))
    TakeDamage(laserPower, false);
}

void EnemyCollision::StartFxEndless(int damage, bool isFreezeAmmo, bool isFlameAmmo, bool isCriticalAmmo) {
  if (!IsLevelPlaying() || !IsMode(Mode::EndLess)) return;
  // Taken from the speed at this moment: 4 becomes 1 for 3.5 seconds.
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

EnemyCollision::Shares EnemyCollision::ShareOf(int damage) const {
  // Both shares are cut to whole points, so 10 splits into 3 and 6. The doubling is done in 64
  // bits because it could overflow an int.
  return {damage / 3, static_cast<int>(2 * int64_t{damage} / 3)};
}

void EnemyCollision::Perish(EnemyKilledBy cause) {
  enemyObj->Die(cause);
  Pool_EffectDie();
}

void EnemyCollision::ShowHit() {
  PoolExplosiveSmall(enemyObj->Sprite(), enemyObj->RestingColor());
  SoundManager::SoundBullet_Enemy();
}

void EnemyCollision::LoseHitPoints(int damage) {
  const Shares shares = enemyObj->isConnect ? ShareOf(damage) : Shares{damage, 0};
  enemyObj->currentHP -= DamageToEnemy(shares.kept);
  // A copy, since a connector that dies of its share lets go of this enemy.
  if (const Ref<EnemyCollisionBase> connector = enemyObj->enemyConnector; enemyObj->isConnect && connector) {
    connector->TakeDamage(DamageToEnemy(shares.passedOn), false);
    Pool_EffectTriggerBullet(connector->object);
  }
  // Comes after the loss, so the bar gets the new value, which a fatal hit may have taken below
  // zero.
  if (enemyObj->enemyHpBarIns) enemyObj->enemyHpBarIns->ChangeHPBar(enemyObj->currentHP, enemyObj->maxHP);
}

REGISTER_COMPONENT(EnemyCollision);

}  // namespace korvane
