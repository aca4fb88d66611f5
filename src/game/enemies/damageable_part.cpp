/*
 * Keeps a part's hit points and switches it between whole and broken. A hit goes through LossFrom,
 * which scales it for a boss or a standard enemy; what is left decides between Break and the small
 * hit effects. Break turns the colliders off and tells the listeners, and ResetData undoes the
 * broken state.
 */
#include "game/enemies/damageable_part.h"

#include "core/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/level/enemy/enemy_collision.h"

namespace korvane {

void DamageablePart::ResetData() {
  currentHP = maxHP;
  ShowWhole(true);
}

void DamageablePart::TakeDamage(int damage, bool fromServer) {
  // Keeps Break from running twice before the part is mended.
  if (IsBroken()) return;
  // The result may fall below zero: 3 points less a loss of 5 leave -2, which IsBroken still
  // counts as broken.
  currentHP -= LossFrom(damage);
  if (IsBroken()) {
    Break();
  } else {
    PoolExplosiveSmall(spr);
    SoundManager::SoundBullet_Enemy();
    if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(currentHP, maxHP);
  }
  // The base receives the damage as it came in, not the scaled loss, and only after any listeners
  // of onBroken have run.
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

// A part that watches whether it is on the screen is reached there only, as a whole enemy is.
void DamageablePart::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  const Ref<CheckEnemyInScene> seen = GetComponent<CheckEnemyInScene>();
  if (IsLevelPlaying() && (!seen || seen->enemyInScreen)) TakeDamage(laserPower, false);
}

void DamageablePart::Pool_EffectDie() {
  EffectList::Play(&EffectList::enemyDie, object->Position());
}

void DamageablePart::OnCreated() {
  if (!spr) spr = GetComponent<SpriteRenderer>();
  // Must come before ResetData, whose ShowWhole needs this name to restore the look later.
  if (spr) wholeSprite = spr->Sprite();
  ResetData();
}

int DamageablePart::LossFrom(int damage) const {
  return ofBoss ? DamageToBoss(damage) : DamageToEnemy(damage);
}

void DamageablePart::Break() {
  Pool_EffectDie();
  ShowWhole(false);
  // Raised last, so that listeners find the part already broken and its colliders off.
  onBroken.Raise();
}

void DamageablePart::ShowWhole(bool whole) {
  for (const Ref<Collider> collider : object->GetComponents<Collider>())
    collider->SetEnabled(whole);
  // Before OnCreated it is whole already.
  if (wholeSprite.empty() || brokenSprite.empty()) return;
  spr->SetSprite(whole ? wholeSprite : brokenSprite);
}

void DamageablePart::Describe(Schema<DamageablePart>& s) {
  s.Base<EnemyCollisionBase>().Fields(FIELD(maxHP), FIELD(currentHP), FIELD(onBroken), FIELD(ofBoss),
                                      FIELD(spr), FIELD(enemyHpBarIns), FIELD(brokenSprite));
  s.Operations(OP(ResetData));
}
REGISTER_COMPONENT(DamageablePart);

}  // namespace korvane
