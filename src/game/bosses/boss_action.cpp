/*
 * Carries a boss through its life: it sets hit points and speeds, repeats attacks, shows the
 * health bar and settles a kill. OnCreated does the scaling that must happen once, and Restart
 * prepares each life, with the bar last so that it shows the final figures. Attacks are started by
 * name and repeat until OnDisabled stops them and forgets the names. What a death brings depends
 * on the game mode and on who caused it.
 */
#include "game/bosses/boss_action.h"

#include "core/save/bounded_sum.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/shot/shot_pattern.h"
#include "engine/tween/tween.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/level_manager.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"
#include "game/fight/quest_progress.h"
#include "game/fight/wave_manager.h"
#include "game/level/boss_assault/boss_assault_info.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kWarningSeconds = 1.5f;
constexpr float kWarningHaltSeconds = 1.8f;

// The value itself is not used. Initializing it registers PrepareNames as the program starts.
const bool preparesNames = LevelManager::PrepareAlsoWith(&BossAction::PrepareNames);

void WinCampaignLevel() {
  const Ref<LevelManagerCore> level = LevelManagerCore::Instance();
  if (!level) return;
  if (const Ref<WaveManager> wave = level->GetCurrentWave()) wave->object->SetActive(false);
  level->EndLevel();
}

}  // namespace

void BossAction::Restart() {
  EnemyData::Restart();
  // Only hit points taken anew from the world are scaled again. A boss with its own was scaled in
  // OnCreated, and doing it in each life would compound: 1000 at 1.5 would become 1500, then 2250.
  if (isGetData) ChangeDataByDifficult();
  bossDamged = bossFx = false;
  SetHittable(true);
  if (IsMode(Mode::BossAssault)) ResumeAssault();
  if (!IsMode(Mode::ClanWarBoss)) ShowBar();
}

// A boss that is not spawned goes straight to the base, so it neither wins a level nor counts as a
// kill. Credit needs the player to have made the kill, but the scene's totalEnemyCanDie rises for
// any cause.
void BossAction::Die(EnemyKilledBy type) {
  if (IsSpawned()) {
    if (IsMode(Mode::Campaign)) WinCampaignLevel();
    if (type == EnemyKilledBy::Player) CreditKill();
    const Ref<MainScene> scene = MainScene::Instance();
    if (scene && CountsAsEnemy()) ++scene->totalEnemyCanDie;
  }
  EnemyData::Die(type);
}

void BossAction::WarningBoss() {
  // The boss stands still for 0.3 seconds longer than the warning is shown.
  M_SplineMove()->Pause(kWarningHaltSeconds);
  EffectList::Show(&EffectList::warningBoss, kWarningSeconds);
}

void BossAction::DropItem() {
  if (const Ref<EnemyDropItem> drops = GetComponent<EnemyDropItem>()) drops->Drop();
}

void BossAction::SetNextPath() {
  // Without paths the boss keeps the one it has, and the error goes to the log.
  if (listPathRandom.empty()) return Log::Error("{} has no paths to choose from", object->name);
  const Ref<PathMover> mover = M_SplineMove();
  mover->moveToPath = true;
  mover->SetPath(Random::Pick(listPathRandom).GetComponent<Path>());
}

void BossAction::Cruise() {
  M_SplineMove()->speed = startSpeed;
}

// Reaches the colliders on the boss's own object, not those on its children.
void BossAction::SetHittable(bool hittable) {
  for (const Ref<Collider> collider : object->GetComponents<Collider>())
    collider->SetEnabled(hittable);
}

void BossAction::OnCreated() {
  // A boss that is given no hit points of its own takes its world's, anew in each life.
  isGetData |= maxHP < 1;
  // Comes after the flag is settled, because scaling can itself bring maxHP below 1: 1 at 0.5 is
  // cut to 0.
  ChangeDataByDifficult();
  startSpeed = M_SplineMove()->speed;
  // Guns that are switched off are included, or they would fire at the unscaled speed later. The
  // speed is multiplied in place, so this must not run twice.
  for (const Ref<ShotPattern> shot : object->GetComponentsInChildren<ShotPattern>(Inactive::Include))
    shot->m_bulletSpeed *= shotSpeed;
}

void BossAction::OnEnabled() {
  EnemyData::OnEnabled();
  Cruise();
  // SetNextPath turns this on, so a boss that is enabled again has to have it turned off.
  M_SplineMove()->moveToPath = false;
}

void BossAction::OnDisabled() {
  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossHealbar();
  StopAllRoutines();
  Tweens::Kill(object);
  // The routines behind these names have just been stopped. If the names stayed, StartAttack would
  // refuse them and the boss would come back without its attacks.
  startedAttacks.clear();
}

// The name is stored in the same step that tests it. If it was there already, nothing starts and
// the running attack keeps its old period.
void BossAction::StartAttack(std::string_view name, int period, std::function<void()> attack) {
  if (startedAttacks.emplace(name).second) RepeatAttack(period, std::move(attack));
}

void BossAction::StartWeapon(std::string_view name, int period, Ref<BossGun> weapon) {
  // The reference is captured by value because the callback outlives this call.
  StartAttack(name, period, [weapon] { weapon->ShootMainWeaponStep1(); });
}

void BossAction::RepeatAttack(int period, std::function<void()> attack) {
  // The first attack comes at once, not after a full period.
  DoActionEveryTime(this, period, std::move(attack), {.doOnStart = true});
}

void BossAction::ChangeDataByDifficult() {
  // A mode without a difficulty multiplier counts as 1. With toughness 1.5 and a multiplier of 2,
  // 1000 hit points become 3000; fractions are cut, so 333 at 1.5 gives 499.
  const float multiplier = toughness * DifficultyMultiplier().value_or(1);
  if (multiplier != 1) currentHP = maxHP = static_cast<int>(multiplier * maxHP);
}

// A boss assault can be left and taken up again, and its boss keeps the damage.
void BossAction::ResumeAssault() {
  // The run's list has this figure, whatever the boss's toughness.
  if (const Ref<BossAssaultInfo> info = GetComponent<BossAssaultInfo>(); info && info->maxHP > 0)
    maxHP = info->maxHP;
  // A saved figure below 1 means there is no fight to resume, so the boss starts at full strength.
  // With 400 saved out of 1000, it starts at 400.
  if (HaskCacheGame::GetCurrentHPBossAssault() < 1) HaskCacheGame::SetCurrentHPBossAssault(maxHP);
  HaskCacheGame::currentHPBossAssaultCache = currentHP = HaskCacheGame::GetCurrentHPBossAssault();
}

void BossAction::PrepareNames(const std::vector<Ref<Object>>& templates) {
  const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance();
  if (!bar) return;
  std::vector<std::string> names;
  for (const Ref<Object>& root : templates) {
    const Ref<BossAction> boss = root->GetComponent<BossAction>();
    if (boss && !boss->title.empty()) names.push_back(boss->title);
  }
  bar->PrepareWords(names);
}

void BossAction::ShowBar() const {
  const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance();
  if (!bar) return;
  bar->Introduce(title, portrait);
  bar->ShowBossHealbar(maxHP);
  // Sent even at the start of a life, since a resumed assault boss may begin with less than maxHP.
  bar->ChangeBossHealbar(currentHP, maxHP);
}

void BossAction::CreditKill() const {
  using Quest = GameContext::TypeItemDailyQuest;
  if (const Ref<PanelUITop> hud = PanelUITop::Instance()) hud->SetTextScore(score);
  if (const Ref<MainScene> scene = MainScene::Instance()) ++scene->numEnemyKilled;
  if (IsMode(Mode::EndLess) && CountsAsEnemy()) {
    HaskCacheGame::SetNumberBossKilled(BoundedSum(HaskCacheGame::GetNumberBossKilled(), 1));
    HaskCacheGame::SetNumberEnemyKilled(BoundedSum(HaskCacheGame::GetNumberEnemyKilled(), 1));
  }
  // Kills by type are counted apart from the totals above: they need a type, but do not ask
  // CountsAsEnemy.
  if (IsMode(Mode::EndLess) && enemyType != HaskCacheGame::EnemyEnum::None)
    HaskCacheGame::SetNumberKill(enemyType, BoundedSum(HaskCacheGame::GetNumberKill(enemyType), 1));
  SoundManager::SoundBossDie();
  AddProgress(GameContext::TypeItemAchievements::KillBoss, 1);
  AddProgress({Quest::KillBossEasy, Quest::KillBossHard}, 1);
}

// Objects tagged as hazards are left out, and so is anything that dies once the level is finished.
bool BossAction::CountsAsEnemy() const {
  return object->tag != Tags::kHazard && !IsLevelFinished();
}

void BossAction::Describe(Schema<BossAction>& s) {
  s.Base<EnemyData>().Fields(FIELD(title), FIELD(portrait), FIELD(listPathRandom), FIELD(shotSpeed),
                             FIELD(toughness), FIELD(number), FIELD(bossDamged), FIELD(bossFx));
  s.Operations(OP(WarningBoss), OP(DropItem), OP(SetNextPath), OP(Cruise));
}
REGISTER_COMPONENT(BossAction);

}  // namespace korvane
