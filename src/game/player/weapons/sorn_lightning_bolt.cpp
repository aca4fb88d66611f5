/*
 * Turns a skill's damage and duration into a series of lightning strikes. ActiveLightning works
 * out their number and starts StrikeRepeatedly, which alternates Strike and HideBolts with a wait
 * after each. Strike pairs the nearest enemies with the bolts by index. Disabling the component
 * ends the series and hides what it showed.
 */
#include "game/player/weapons/sorn_lightning_bolt.h"

#include "core/sound/sound_manager.h"
#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/lightning_bolt.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {

void StrikeWithBolt(LightningBolt& bolt, const Collider& target, int damage) {
  bolt.destination = target.object;
  bolt.object->SetActive(true);
  if (const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(target))
    enemy->TakeDamage(damage, false);
  // The damage may have put the target out of the scene, and then there is nothing for the spark
  // to ride on.
  if (!target.object->IsActiveInScene()) return;
  // The spark rides on the enemy that it struck.
  if (const Ref<Object> spark =
          EffectList::Play(&EffectList::enemyTriggerBulletLightingBolt, target.object->Position()))
    spark->SetParent(target.object);
}

void SornLightningBolt::ActiveLightning(int damage, float usingSkillTime) {
  // Rounded up, so a last partial cycle still gets its strike: 3.2 s with cycles of 0.5 + 0.5 s
  // makes 4 strikes, and the series may outlast the skill.
  const int strikes = TruncateToInt(std::ceil(usingSkillTime / (shootingTime + waitingTime)));
  // Integer division drops the remainder: 100 gives 33 + 1 = 34, and even a damage of 0 deals 1.
  StartRoutine(StrikeRepeatedly(damage / 3 + 1, strikes));
}

void SornLightningBolt::OnDisabled() {
  StopAllRoutines();
  HideBolts();
}

Routine SornLightningBolt::StrikeRepeatedly(int damage, int strikes) {
  for (int i = 0; i < strikes; ++i) {
    Strike(damage);
    co_await RealSeconds(shootingTime);
    HideBolts();
    co_await RealSeconds(waitingTime);
  }
}

std::vector<Ref<Collider>> SornLightningBolt::NearestEnemies() const {
  const Rect screen = Camera::MainArea();
  std::vector<Ref<Collider>> enemies = Physics::OverlapRect(screen.min, screen.max, {EnemyLayer().Bit()});
  std::ranges::sort(enemies, {}, [this](const Ref<Collider>& enemy) {
    return glm::distance(enemy->object->Position2D(), object->Position2D());
  });
  // Never more targets than bolts, which lets Strike use one index for both lists.
  enemies.resize(std::min(enemies.size(), bolts.size()));
  return enemies;
}

void SornLightningBolt::Strike(int damage) {
  const std::vector<Ref<Collider>> targets = NearestEnemies();
  // An empty screen shows and sounds nothing, but the strike still counts and its waits still
  // pass.
  if (targets.empty()) return;
  if (fxBeforeShoot) fxBeforeShoot->SetActive(true);
  if (const Ref<Aircraft> ship = AllPlayerManager::LocalShip())
    SoundManager::SoundAirCraftSkill(ship->soundUseSkill);

  for (size_t i = 0; i < targets.size(); ++i)
    StrikeWithBolt(*bolts[i], *targets[i], damage);
}

void SornLightningBolt::HideBolts() {
  if (fxBeforeShoot) fxBeforeShoot->SetActive(false);
  for (const Ref<LightningBolt>& bolt : bolts) {
    if (bolt) bolt->object->SetActive(false);
  }
}

void SornLightningBolt::Describe(Schema<SornLightningBolt>& s) {
  s.Base<Component>().Fields(FIELD(shootingTime), FIELD(waitingTime), FIELD(bolts).Required(),
                             FIELD(fxBeforeShoot));
}
REGISTER_COMPONENT(SornLightningBolt);

}  // namespace korvane
