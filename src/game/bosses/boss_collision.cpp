/*
 * Takes the hits on a boss and carries them through to its death. Laser hits are filtered first
 * and then go the same way as others, through TakeDamage, which lowers the hit points, refreshes
 * the bar, looks for the change of form and then either flashes the boss or starts its death. The
 * hit points and the bossDamged and bossFx flags live in the BossAction on the same object, whose
 * hooks are called between these steps. Dying has two parts: StartDying at once, and the boss's
 * Die after a delay.
 */
#include "game/bosses/boss_collision.h"

#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/boss_action.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/main_scene.h"
#include "game/level/enemy/enemy_collision.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kDyingSeconds = 1.8f;
constexpr int kSecondFormDivisor = 3;
// A boss is hit all the time, so its flash is faint and rare.
constexpr float kFlashStrength = 0.35f;
constexpr float kFlashInterval = 0.33f;

}  // namespace

BossCollision::BossCollision(BossHitRules rules) : rules(rules) {
  flashStrength = kFlashStrength;
  flashInterval = kFlashInterval;
}

void BossCollision::HandleContact(Collider& other) {
  EnemyCollisionBase::HandleContact(other);
  if (rules.diesInDeadZone && other.HasTag(Tags::kDeadZone)) boss->Die(EnemyKilledBy::DeadZone);
}

void BossCollision::TakeDamage(int damage, bool fromServer) {
  if (!rules.hitLine.empty()) Log::Info("{}", rules.hitLine);
  if (boss->IsShielded()) return;
  // A void hit costs no hit points, yet the bar, the form check and the choice between flash and
  // death below still run.
  if (HitCounts()) {
    boss->currentHP -= DamageToBoss(damage);
    if (!rules.phaseOnEveryHit) boss->OnHitPointsLost();
  }
  if (rules.phaseOnEveryHit) boss->OnHitPointsLost();
  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance())
    bar->ChangeBossHealbar(boss->currentHP, boss->maxHP);
  const bool changedForm = rules.changesForm && CheckFormChange();
  if (FightsAssault()) CacheHpBossAssault(boss->currentHP);

  if (boss->currentHP > 0) {
    ShowHit(!(changedForm && rules.changesFormUnheard));
  } else {
    StartDying(fromServer);
  }
  if (rules.reportsToPartner) EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void BossCollision::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  const Ref<CheckEnemyInScene> seen = GetComponent<CheckEnemyInScene>();
  if (IsLevelPlaying() && (!seen || seen->enemyInScreen)) TakeDamage(laserPower, false);
}

void BossCollision::Pool_EffectDie() {
  EffectList::Play(&EffectList::bossDie, object->Position());
}

void BossCollision::OnCreated() {
  boss = GetComponent<BossAction>();
}

bool BossCollision::HitCounts() const {
  // The conditional takes the whole && as its test: only a boss with the assault rule, in that
  // mode, is hit until the level is finished.
  return FightsAssault() && IsMode(Mode::BossAssault) ? !IsLevelFinished() : IsLevelPlaying();
}

void BossCollision::ShowHit(bool heard) {
  if (heard) SoundManager::SoundBullet_Enemy();
  if (!rules.flashes || !body || Time::Now() < nextBodyFlash) return;
  nextBodyFlash = Time::Now() + flashInterval;
  for (const Ref<SpriteRenderer> part : body->GetComponentsInChildren<SpriteRenderer>())
    part->Flash(flashStrength);
}

void BossCollision::StartDying(bool fromServer) {
  // The hook runs before the flag is tested, so a boss that sets bossFx in it leaves at the next
  // line and Die is never scheduled.
  if (!boss->bossFx) boss->OnDefeated();
  if (std::exchange(boss->bossFx, true)) return;

  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossHealbar();
  boss->SetHittable(false);
  boss->M_SplineMove()->Stop();
  Pool_EffectDie();
  const Ref<MainScene> scene = MainScene::Instance();
  if (scene && (IsMode(Mode::Campaign) || IsMode(Mode::TryPlane))) scene->bossDead = true;
  const EnemyKilledBy cause = fromServer ? EnemyKilledBy::Server : EnemyKilledBy::Player;
  Delay(this, kDyingSeconds, [this, cause] { boss->Die(cause); });
}

bool BossCollision::CheckFormChange() {
  // Whole-number division: with maxHP 100 the limit is 33, so 34 left changes nothing and 33 does.
  // A fatal hit from above the limit changes the form too, before the death starts.
  if (boss->bossDamged || boss->currentHP > boss->maxHP / kSecondFormDivisor) return false;
  boss->bossDamged = true;
  boss->OnFormChanged();
  return true;
}

void BossCollision::Describe(Schema<BossCollision>& s) {
  s.Base<EnemyCollisionBase>().Fields(FIELD(body));
}
REGISTER_COMPONENT(BossCollision);

}  // namespace korvane
