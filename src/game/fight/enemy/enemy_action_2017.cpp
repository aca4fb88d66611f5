/*
 * Carries out a standard enemy's actions: single or looped attacks, pauses, path and speed
 * changes, rage, slowing, burning and death. Movement goes through the PathMover that M_SplineMove
 * returns, and attacks through the EnemyChangeAnimation child, which takes over after step 1.
 * Waits are Delay callbacks or routines, and they share the flags in life, which OnDespawned
 * clears so that the next life starts anew. Hit points are scaled by OnStarted the first time and
 * by Restart after that. Colour changes settle through RestingTint, so an effect that ends leaves
 * the colour of whatever state still holds.
 */
#include "game/fight/enemy/enemy_action_2017.h"

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_change_animation.h"
#include "game/fight/enemy/enemy_change_gun.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/enemy/enemy_part.h"
#include "game/fight/enemy/ship_toughness.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/const.h"

namespace korvane {
namespace {

constexpr float kWarningSeconds = 1.8f;
constexpr float kWarningHeight = 5.2f;
constexpr float kWarningInset = 0.32f;
// Divides maxHP in whole numbers for one burn tick: 250 hit points lose 2 a tick.
constexpr int kBurnsToKill = 100;

void ShowWarning(float x) {
  EffectList::Play(&EffectList::warningHazzard, {x, kWarningHeight, 0});
}

}  // namespace

void EnemyAction2017::Shoot() {
  if (enemyChangeAnimation) enemyChangeAnimation->ChangeAnim_Atk_Step1();
}

void EnemyAction2017::PauseAndShoot() {
  M_SplineMove()->Pause();
  Shoot();
}

// The flag is set before the routine starts, so a second call in the same life does nothing.
// PauseAndShootLoop has a flag of its own, so one loop of each kind can run side by side.
void EnemyAction2017::ShootLoop(float timeDelay) {
  if (!std::exchange(life.isShootLoop, true)) StartRoutine(StartShootLoop(timeDelay, false));
}

void EnemyAction2017::PauseAndShootLoop(float timeDelay) {
  if (!std::exchange(life.isPauseAndShootLoop, true)) StartRoutine(StartShootLoop(timeDelay, true));
}

// A reload of 0 or less is refused because 0 in rageReload means not raging. The first accepted
// reload stays for the whole life. A running loop reads it at its next wait, not in the middle of
// one.
void EnemyAction2017::Rage(float reload) {
  if (reload <= 0 || IsRaging()) return;
  life.rageReload = reload;
  Tint(RestingTint());
}

void EnemyAction2017::Pause() {
  M_SplineMove()->Pause();
  Delay(this, timeActionPause, [this] { M_SplineMove()->Resume(); });
}

// Goes through all children of the same parent, so this enemy pauses too; children without this
// component are passed over.
void EnemyAction2017::PauseListEnemy(float timePause) {
  for (const Ref<Object>& sibling : object->Parent()->Children()) {
    if (const auto enemy = sibling->GetComponent<EnemyAction2017>()) enemy->M_SplineMove()->Pause(timePause);
  }
}

void EnemyAction2017::WarningHazzard() {
  ShowWarning(object->Position().x);
  HoldForWarning();
}

// The signs stand just inside the left and right edges: with a screen from -3 to 3 they appear at
// -2.68 and 2.68.
void EnemyAction2017::WarningNhen() {
  const Rect screen = Camera::MainArea();
  ShowWarning(screen.min.x + kWarningInset);
  ShowWarning(screen.max.x - kWarningInset);
  HoldForWarning();
}

void EnemyAction2017::DropItem() {
  if (const Ref<EnemyDropItem> drops = GetComponent<EnemyDropItem>()) drops->Drop();
}

// Differs from SetNextPath in its once-only guard and in the repeat mode, which stays on the mover
// until OnDespawned sets it back to None.
void EnemyAction2017::ChangeToPathLoop() {
  if (std::exchange(life.pathLoopChanged, true)) return;
  M_SplineMove()->loop = PathMover::Loop::Repeat;
  FollowSecondPath();
}

void EnemyAction2017::SetNextPath() {
  FollowSecondPath();
}

void EnemyAction2017::StartFollowPlayer() {
  if (std::exchange(life.isFollowed, true)) return;
  for (const Ref<EnemyPart>& part : Parts())
    part->OnStartFollowPlayer();
}

// The speed changes in ChangeSpeedWhenFree, perhaps frames later. This flag is not the one
// ChangeSpeedNew uses, so a life can have one change of each kind.
void EnemyAction2017::ChangeSpeed() {
  if (newSpeed < 0) return Log::Debug("speed can't < 0");
  StartRoutine(ChangeSpeedWhenFree(newSpeed, &Life::speedChanged));
}

void EnemyAction2017::ChangeSpeedNew(float newSpeed1) {
  if (newSpeed1 < 0) return Log::Debug("new speed can't < 0");
  StartRoutine(ChangeSpeedWhenFree(newSpeed1, &Life::isChangeSpeedNew));
}

void EnemyAction2017::SlowSpeed(float timeSlow, float slowSpeed) {
  // The hit that slows may also have killed it.
  if (!object->IsActiveInScene()) return;
  // The slow's end would bring back the start pause's crawl for good.
  if (IsWaitingToMoveOff() || std::exchange(life.isSlow, true)) return;
  const float speedOrigi = std::exchange(M_SplineMove()->speed, slowSpeed);
  ShowStatus(fx_Slow, &EffectList::fxSlowEnemy);
  Tint(&EffectList::colorSlowEnemy);
  Delay(this, timeSlow, [this, speedOrigi] {
    if (fx_Slow) fx_Slow->Stop();
    // Must come before RestingTint, which would otherwise still answer with the slow colour.
    life.isSlow = false;
    Tint(RestingTint());
    M_SplineMove()->speed = speedOrigi;
  });
}

void EnemyAction2017::BurnEnemy(float timeBurn) {
  StartRoutine(StartBurnEnemy(timeBurn));
}

void EnemyAction2017::ShowCritical() {
  ShowStatus(fx_Critical, &EffectList::fxCristicalEnemy);
}

bool EnemyAction2017::IsStunned() const {
  return object->AnyComponentInChildren<EnemyPart>(Inactive::Include,
                                                   [](const EnemyPart& part) { return part.StunsEnemy(); });
}

// If Restart runs before OnStarted, hasBeenScaled is still false and the scaling is left to
// OnStarted; without that test the hit points would be multiplied twice.
void EnemyAction2017::Restart() {
  EnemyData::Restart();
  // The table has just replaced the hit points that OnStarted scaled.
  if (isGetData && hasBeenScaled) ChangeDataByDifficult();
  for (const Ref<ParticleSystem>& status : {fx_Slow, fx_Burn, fx_Critical}) {
    if (status) status->object->SetActive(false);
  }
  Tint(&EffectList::colorNormalEnemy);
  if (enemyChangeAnimation) enemyChangeAnimation->ResetAnimator();
  for (const Ref<UbhShotCtrl>& gun : gunCtrlList)
    gun->StopShotRoutine();
  for (const Ref<EnemyPart>& part : Parts())
    part->OnEnemyRestarted();
}

// An enemy that is not spawned skips the counting but still reaches EnemyData::Die. Score and kill
// counts need the player as killer, the parts also hear of a kill by the server, and
// totalEnemyCanDie rises for any cause, hazards and finished games excepted.
void EnemyAction2017::Die(EnemyKilledBy type) {
  if (IsSpawned()) {
    if (type == EnemyKilledBy::Player) CountKill();
    if (type == EnemyKilledBy::Player || type == EnemyKilledBy::Server) {
      for (const Ref<EnemyPart>& part : Parts())
        part->OnEnemyKilled();
    }
    const Ref<MainScene> scene = MainScene::Instance();
    if (scene && !scene->gameFinished && object->tag != Tags::kHazard) ++scene->totalEnemyCanDie;
  }
  EnemyData::Die(type);
}

void EnemyAction2017::OnCreated() {
  // Kept from before any action can alter it, so that OnDespawned can undo speed changes and an
  // unfinished slow.
  speedStart = M_SplineMove()->speed;
  enemyChangeAnimation = object->GetComponentInChildren<EnemyChangeAnimation>();
  enemyChangeGunIns = GetComponent<EnemyChangeGun>();
  if (object->ChildCount() > 0) spriteRenderer = object->Child(0)->GetComponent<SpriteRenderer>();
}

void EnemyAction2017::OnStarted() {
  ChangeDataByDifficult();
}

void EnemyAction2017::OnDespawned() {
  EnemyData::OnDespawned();
  life = {};
  syncAnimation = isConnect = false;
  const Ref<PathMover> mover = M_SplineMove();
  mover->moveToPath = false;
  mover->loop = PathMover::Loop::None;
  mover->speed = speedStart;
}

void EnemyAction2017::RestartAnimator() {
  if (syncAnimation && enemyChangeAnimation) enemyChangeAnimation->ReplayState();
}

// Each factor is truncated in turn. A maxHP of 100 with factors 1.5 for the ship, 1.25 for the
// difficulty and 1.5 for the campaign level goes to 150, then 187, then 280.
void EnemyAction2017::ChangeDataByDifficult() {
  hasBeenScaled = true;
  if (toughAsShip) {
    maxHP = TruncateToInt(ShipToughness() * maxHP);
    // Filled here as well as at the end, because without a difficulty multiplier the method
    // returns early.
    currentHP = maxHP;
  }
  const std::optional<float> multiplier = DifficultyMultiplier();
  if (!multiplier) return;
  maxHP = TruncateToInt(*multiplier * maxHP);
  if (IsMode(Mode::Campaign)) {
    const double levelModifier = CacheGame::GetValueLevelModifiServer(CacheGame::GetCurrentLevel());
    maxHP = TruncateToInt(levelModifier * maxHP);
  }
  currentHP = maxHP;
}

Routine EnemyAction2017::StartShootLoop(float timeDelay, bool pausing) {
  while (true) {
    if (pausing) M_SplineMove()->Pause();
    Shoot();
    do {
      // Raging can only shorten the wait: with a rageReload of 1.2, a delay of 3 becomes 1.2 and a
      // delay of 0.8 stays. An enemy off screen when the wait ends waits a whole turn again before
      // the next attack.
      co_await Seconds(IsRaging() ? std::min(timeDelay, life.rageReload) : timeDelay);
    } while (!enemyInScreen);
    // Chosen after the wait, so the new guns belong to the coming attack and not to the one just
    // made.
    if (enemyChangeGunIns) enemyChangeGunIns->GetTypeGunToShoot();
  }
}

// Waits out a slow because its end writes back the speed saved at its start, which would undo a
// change made meanwhile. The flag is set on applying, not on calling, so of several calls waiting
// together only the first to get through counts.
Routine EnemyAction2017::ChangeSpeedWhenFree(float speed, bool Life::* done) {
  while (life.isSlow)
    co_await NextFrame();
  if (!std::exchange(life.*done, true)) M_SplineMove()->speed = speed;
}

Routine EnemyAction2017::StartBurnEnemy(float timeBurn) {
  ShowStatus(fx_Burn, &EffectList::fxBurnEnemy);
  // Ticks at 0, 1, 2 and so on while below timeBurn, so 2.5 seconds give three ticks, the first at
  // once.
  for (int elapsed = 0; elapsed < timeBurn; ++elapsed) {
    if (currentHP > 0) {
      if (enemyCollisionBase) enemyCollisionBase->PoolExplosiveSmall(spriteRenderer, RestingColor());
      // A burn never kills: the next hit does, at any hit points not above 0.
      currentHP = std::max(currentHP - maxHP / kBurnsToKill, 0);
    }
    co_await Seconds(1);
  }
  if (fx_Burn) fx_Burn->Stop();
  Tint(RestingTint());
}

void EnemyAction2017::HoldForWarning() {
  M_SplineMove()->Pause();
  Delay(this, kWarningSeconds, [this] { M_SplineMove()->Resume(); });
}

void EnemyAction2017::CountKill() {
  if (const Ref<PanelUITop> hud = PanelUITop::Instance()) hud->SetTextScore(score);
  SoundManager::SoundEnemyDie();
  const Ref<MainScene> scene = MainScene::Instance();
  if (!scene) return;
  ++scene->numEnemyKilled;
  // The endless tally leaves out hazards and kills after the game has finished, while
  // numEnemyKilled above counts them.
  if (!IsMode(Mode::EndLess) || scene->gameFinished || object->tag == Tags::kHazard) return;
  ++scene->numberEnemyEndLessKilled;
  if (enemyType != HaskCacheGame::EnemyEnum::None) scene->listEnemyTypeDieEndless.push_back(ToInt(enemyType));
}

void EnemyAction2017::ShowStatus(Ref<ParticleSystem>& particles, Template EffectList::* effect) {
  const Ref<EffectList> effects = EffectList::Instance();
  if (!effects || !((*effects).*effect)) return;
  // particles refers to the caller's field, so a spawned effect is kept there for next time. One
  // that is no longer a child of this enemy is replaced, not played elsewhere.
  if (!particles || particles->object->Parent() != object) {
    particles = Pool::Named(Const::explosiveName)
                    .SpawnUnder((*effects).*effect, object)
                    ->GetComponent<ParticleSystem>();
  }
  particles->object->SetActive(true);
  particles->Play();
}

void EnemyAction2017::Tint(Color EffectList::* tint) {
  const Ref<EffectList> effects = EffectList::Instance();
  if (effects && spriteRenderer) spriteRenderer->color = (*effects).*tint;
}

// Slow outranks rage, so an enemy that starts raging while slowed shows the rage colour only when
// the slow ends.
Color EffectList::* EnemyAction2017::RestingTint() const {
  if (life.isSlow) return &EffectList::colorSlowEnemy;
  return IsRaging() ? &EffectList::colorRagingEnemy : &EffectList::colorNormalEnemy;
}

Color EnemyAction2017::RestingColor() const {
  const Ref<EffectList> effects = EffectList::Instance();
  return effects ? (*effects).*RestingTint() : kWhite;
}

std::vector<Ref<EnemyPart>> EnemyAction2017::Parts() const {
  return object->GetComponentsInChildren<EnemyPart>(Inactive::Include);
}

void EnemyAction2017::Describe(Schema<EnemyAction2017>& s) {
  s.Base<EnemyData>().Fields(FIELD(gunCtrlList), FIELD(enemyHpBarIns), FIELD(toughAsShip));
  s.Operations(OP(Shoot), OP(PauseAndShoot), OP(ShootLoop), OP(PauseAndShootLoop), OP(Rage), OP(Pause),
               OP(PauseListEnemy), OP(WarningHazzard), OP(WarningNhen), OP(DropItem), OP(ChangeToPathLoop),
               OP(SetNextPath), OP(StartFollowPlayer), OP(ChangeSpeed), OP(ChangeSpeedNew), OP(BurnEnemy));
  // The actions use the result of M_SplineMove without a null test, so content lacking a PathMover
  // is rejected here.
  s.Check([](EnemyAction2017& enemy) {
    if (!enemy.GetComponent<PathMover>()) throw ContentError("a standard enemy needs a PathMover");
  });
}
REGISTER_COMPONENT(EnemyAction2017);

}  // namespace korvane
