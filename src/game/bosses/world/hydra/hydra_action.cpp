/*
 * Drives the hydra boss through its attacks, its change from form 1, where just the heads can be
 * hit, to form 2, where the body opens, and its defeat and restart. A crystal attack animates one
 * head and, after a short delay, fires the guns of the named action. Flags tie the parts together:
 * a thunder strike waits for isEndBombCrystal, and diamonds and circles read isUltiThunder while
 * they flash. Longer sequences are nested delays and tween callbacks, so a step begins once the
 * one before it has finished.
 */
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/shot/shot_pattern.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/hydra/hydra.h"
#include "game/bosses/world/hydra/hydra_weapons.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr int kCrystalsMadeAhead = 8;
constexpr Vec3 kCrystalRest{0, 12, 0};
// The form change, counted from the second head's death.
constexpr float kBodyOpens = 2, kWarns = 1, kMovesOn = 1, kHeadsReturn = 4;
constexpr float kCrystalShotDelay = 1, kSpiralDelay = 0.4f, kHomingDelay = 1;
constexpr float kThunderMoveSeconds = 2, kOverrideMoveSeconds = 2.5f, kOverrideSettle = 1;
constexpr float kRingShows = 1, kRingFires = 1;

}  // namespace

struct BossHydraCollision : BossCollision {
  BossHydraCollision() : BossCollision(kWorldBossHits) {}
};
REGISTER_COMPONENT(BossHydraCollision);

// The bomb belongs to the right head, so nothing is launched without it. The number of crystals is
// the first dataExtra value of the phase entry, or 0 when there is no entry or the list is empty.
void BossHydraAction::BombCrystal(std::string_view actionName) {
  isEndBombCrystal = false;
  if (!bossHydraRightHeadAction || bossHydraRightHeadAction->isDead) return;
  const ActionInPhase* entry = GetActionInPhase(actionName);
  M_SplineMove()->Pause();
  StartRoutine(BombCrystal_Step1({.count = entry && !entry->dataExtra.empty() ? entry->dataExtra.front() : 0,
                                  .pool = listBossHydraDiamond,
                                  .prefab = bossHydraDiamondPrefab,
                                  .minX = minX,
                                  .maxX = maxX,
                                  .minY = minY,
                                  .maxY = maxY,
                                  .head = bossHydraRightHeadAction,
                                  .boss = Ref<BossHydraAction>(this),
                                  .ofBody = true}));
}

void BossHydraAction::CrystalShoot(std::string_view actionName) {
  Log::Debug("CrystalShoot");
  if (bossHydraLeftHeadAction->isDead) return;
  bossHydraLeftHeadAction->Anim().HeadChangeAnimAtk2_Atk1();
  // The name is copied into a std::string because the view may point at text that is gone by the
  // time the delay runs out. SpiralCrystal and HomingCrystal do the same.
  Delay(this, kCrystalShotDelay, [this, name = std::string(actionName)] { ShootGunInAction(name); });
}

void BossHydraAction::SpiralCrystal(std::string_view actionName) {
  Log::Debug("SpiralCrystal");
  if (bossHydraRightHeadAction->isDead) return;
  bossHydraRightHeadAction->Anim().HeadChangeAnimAtk3_Atk1();
  Delay(this, kSpiralDelay, [this, name = std::string(actionName)] { ShootGunInAction(name); });
}

void BossHydraAction::HomingCrystal(std::string_view actionName) {
  Log::Debug("HomingCrystal");
  if (bossHydraLeftHeadAction->isDead) return;
  bossHydraLeftHeadAction->Anim().HeadChangeAnimAtk3_Atk1();
  Delay(this, kHomingDelay, [this, name = std::string(actionName)] { ShootGunInAction(name); });
}

// The circles are the targets of the bolts, so with none on the field the call does nothing. A
// bomb that is still running holds the strike back.
void BossHydraAction::UltiThunder() {
  if (BossHydraDiamondCircle::listDiamondCircle.empty()) return;
  if (isEndBombCrystal) return StrikeFromStage();
  StartRoutine(StrikeAfterBomb());
}

// The strike waits for the bomb's laser to be over.
Routine BossHydraAction::StrikeAfterBomb() {
  co_await Until([this] { return isEndBombCrystal; });
  StrikeFromStage();
}

// Both ways into the strike meet here. The path mover is stopped before the tween, or the two
// would both move the body. isUltiThunder is set on arrival, 2 seconds later, so diamonds that
// finish flashing during the move still explode.
void BossHydraAction::StrikeFromStage() {
  StopAllRoutines();
  M_SplineMove()->Stop();
  Tweens::Move(object, kStage, kThunderMoveSeconds).OnComplete(this, [this] {
    isUltiThunder = true;
    bossHydraUltiThunder->ActiveLightning([boss = Ref<BossHydraAction>(this)] {
      if (boss) boss->StartActionAfterUltiThunder();
    });
  });
}

void BossHydraAction::StartActionAfterUltiThunder() {
  isUltiThunder = false;
  SetNextPath();
  StartNormalList();
}

// Override, ThunderRage and UltiThunderOverride each add one to dem, and the last of them hands
// the count to CheckEndOverride after its strike. Here the collider goes off 3.5 seconds after the
// call: 2.5 to reach kStage and 1 to settle.
void BossHydraAction::Override() {
  ++dem;
  Tweens::Move(object, kStage, kOverrideMoveSeconds).OnComplete(this, [this] {
    if (fx_Override) fx_Override->Play();
    Delay(this, kOverrideSettle, [this] {
      if (!isOverride) animController->ChangeAnimF2toF3();
      if (collider) collider->SetEnabled(false);
      M_SplineMove()->Pause();
    });
  });
}

void BossHydraAction::ThunderRage(std::string_view) {
  ++dem;
  const ActionInOverride* entry = GetActionInOverride("ThunderRage");
  M_SplineMove()->Stop();
  if (!isOverride) {
    isOverride = true;
    bossHydraLeftHeadAction->Anim().AnimHeadResetAllTrigger();
    ForEachHead([](BossHydraHead& head) { head.Anim().HeadChangeAnimToOverride(); });
  }
  // Taken by value because the guns are used 2 seconds later, 1 until the ring shows and 1 more
  // until it fires. Without an entry the list is empty, but the ring still appears.
  std::vector<BulletData> guns = entry ? entry->bulletData : std::vector<BulletData>{};
  Delay(this, kRingShows, [this, guns] {
    ForEachHead([](BossHydraHead& head) { head.Anim().HeadChangeAnimHide(); });
    bossHydraHeadAround->object->SetActive(true);
    bossHydraHeadAround->StartAround();
    Delay(this, kRingFires, [this, guns] { StartRoutine(BossHydraHeadAround::Shoot(guns)); });
  });
}

void BossHydraAction::UltiThunderOverride() {
  isUltiThunder = true;
  ++dem;
  // There is no test for circles here, unlike in UltiThunder: with none on the field the lightning
  // still charges, waits and calls back, so the end check is reached.
  bossHydraUltiThunder->ActiveLightning([boss = Ref<BossHydraAction>(this)] {
    if (boss) boss->StartActionAfterUltiThunderOverride();
  });
}

void BossHydraAction::StartActionAfterUltiThunderOverride() {
  isUltiThunder = false;
  CheckEndOverride(dem);
}

void BossHydraAction::Pause() {
  M_SplineMove()->Pause();
}

// Refused while either head is still in its loop, and once form 2 has begun. isForm2 is set before
// the first delay, so a second call during the opening can't start the sequence twice.
void BossHydraAction::StartActionFrom2() {
  if (bossHydraRightHeadAction->isLoop || bossHydraLeftHeadAction->isShootLoop || isForm2) return;
  isForm2 = true;
  // The delays are nested, so their times add up: the body opens and can be hit at 2 seconds, the
  // warning comes at 3, the path resumes at 4, and at 8 the heads are restored and the attacks
  // begin.
  Delay(this, kBodyOpens, [this] {
    ShowBar();
    animController->ChangeAnimF1toF2();
    if (tweenScale) {
      tweenScale->SetEnabled(true);
      tweenScale->Restart();
    }
    if (collider) collider->SetEnabled(true);
    if (edgeCollider2D) edgeCollider2D->SetEnabled(true);
    Delay(this, kWarns, [this] {
      WarningBoss();
      Delay(this, kMovesOn, [this] {
        M_SplineMove()->Resume();
        Delay(this, kHeadsReturn, [this] {
          ForEachHead([](BossHydraHead& head) { head.Restore(); });
          StartBossAction();
        });
      });
    });
  });
}

void BossHydraAction::OnNormalActionStart() {
  WorldBossAction::OnNormalActionStart();
  if (bossHydraHeadAround && bossHydraHeadAround->object->IsActiveSelf())
    bossHydraHeadAround->object->SetActive(false);
  ForEachHead([](BossHydraHead& head) { head.Anim().Play("HeadIdle"); });
}

Routine BossHydraAction::PrepareOverride() {
  ForEachHead([](BossHydraHead& head) {
    head.ShowBar(false);
    head.SetHittable(false);
  });
  co_return;
}

void BossHydraAction::OnReturnedToStage() {
  animController->ChangeAnimF3toF2();
}

void BossHydraAction::OnBackFromOverride() {
  ForEachHead([](BossHydraHead& head) {
    head.ShowBar(true);
    head.SetHittable(true);
  });
}

void BossHydraAction::OnEnabled() {
  WorldBossAction::OnEnabled();
  // True means that no bomb is running, so a strike that comes before the first bomb does not
  // wait.
  isEndBombCrystal = true;
  isForm2 = isUltiThunder = false;
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
  if (tweenScale) tweenScale->SetEnabled(false);
}

void BossHydraAction::OnStarted() {
  WorldBossAction::OnStarted();
  minX = ScreenAnchor(&MainScene::posAnchorLeft).x;
  maxX = ScreenAnchor(&MainScene::posAnchorRight).x;
  minY = ScreenAnchor(&MainScene::posAnchorBottom).y;
  maxY = ScreenAnchor(&MainScene::posAnchorTop).y;
  if (!obj && bound) obj = Instantiate(bound, Vec3{0}, kNoRotation);
  StartRoutine(MakeCrystals());
  // Form 1: only the heads can be hit.
  if (collider) collider->SetEnabled(false);
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
  if (!isForm2) {
    if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossHealbar();
  }
}

// A new life opens in form 1 again.
void BossHydraAction::Restart() {
  WorldBossAction::Restart();
  isForm2 = isUltiThunder = false;
  isEndBombCrystal = true;
  if (collider) collider->SetEnabled(false);
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossHealbar();
  // The cast drops the fraction: a headShare of 0.3 with a maxHP of 1001 gives each head 300.
  const int headHP = static_cast<int>(headShare * maxHP);
  ForEachHead([headHP](BossHydraHead& head) { head.Revive(headHP); });
  // OnDefeated switches these two objects off, so a new life has to switch them on again.
  bossHydraBombLaserController->object->SetActive(true);
  bossHydraUltiThunder->object->SetActive(true);
}

void BossHydraAction::OnDisabled() {
  WorldBossAction::OnDisabled();
  isUltiThunder = false;
}

// Its heads and weapons go quiet with it.
void BossHydraAction::OnDefeated() {
  StopAllRoutines();
  ForEachHead([](BossHydraHead& head) {
    head.StopLoop();
    head.StopAllRoutines();
    head.SetHittable(false);
    head.ShowBar(false);
  });
  if (bossHydraHeadAround) bossHydraHeadAround->object->SetActive(false);
  for (const Ref<UbhShotCtrl> gun : object->GetComponentsInChildren<UbhShotCtrl>(Inactive::Include))
    gun->StopShotRoutine();
  for (const Ref<ShotPattern> pattern : object->GetComponentsInChildren<ShotPattern>(Inactive::Include))
    pattern->StopAllRoutines();
  // What it has left on the field goes with it.
  for (const Ref<BossHydraDiamon> crystal : std::vector(BossHydraDiamon::listDiamond))
    crystal->object->SetActive(false);
  // The loop runs over a copy because a circle that is disabled erases itself from
  // listDiamondCircle, which would break a loop over the list itself.
  for (const Ref<BossHydraDiamondCircle> circle : std::vector(BossHydraDiamondCircle::listDiamondCircle))
    circle->DeActive();
  bossHydraBombLaserController->object->SetActive(false);
  bossHydraUltiThunder->object->SetActive(false);
}

// The bound and the crystals are instantiated without a parent, so they would be left behind if
// the boss did not destroy them here.
void BossHydraAction::OnDestroyed() {
  if (obj) obj->Destroy();
  for (const Ref<BossHydraDiamon> crystal : *listBossHydraDiamond) {
    if (crystal) crystal->object->Destroy();
  }
}

// One crystal is made per frame, which spreads the cost of eight over eight frames. They wait
// inactive in the list that BombCrystal passes on as its pool.
Routine BossHydraAction::MakeCrystals() {
  for (int made = 0; made < kCrystalsMadeAhead && bossHydraDiamondPrefab; ++made) {
    co_await EndOfFrame();
    const Ref<Object> crystal = Instantiate(bossHydraDiamondPrefab, kCrystalRest, kNoRotation);
    crystal->SetActive(false);
    listBossHydraDiamond->push_back(crystal->GetComponent<BossHydraDiamon>());
  }
}

void BossHydraAction::ForEachHead(const std::function<void(BossHydraHead&)>& act) const {
  if (bossHydraLeftHeadAction) act(*bossHydraLeftHeadAction);
  if (bossHydraRightHeadAction) act(*bossHydraRightHeadAction);
}

void BossHydraAction::Describe(Schema<BossHydraAction>& s) {
  s.Base<WorldBossAction>().Fields(
      FIELD(animController).Required(), FIELD(bound).Required(), FIELD(bossHydraDiamondPrefab).Required(),
      FIELD(bossHydraBombLaserController).Required(), FIELD(bossHydraUltiThunder).Required(),
      FIELD(bossHydraLeftHeadAction).Required(), FIELD(bossHydraRightHeadAction).Required(),
      FIELD(tweenScale), FIELD(bossHydraHeadAround).Required(), FIELD(fx_Override), FIELD(edgeCollider2D),
      FIELD(isEndBombCrystal), FIELD(isUltiThunder), FIELD(isForm2), FIELD(headShare));
  s.Operations(OP(BombCrystal), OP(CrystalShoot), OP(SpiralCrystal), OP(HomingCrystal), OP(UltiThunder),
               OP(Override), OP(ThunderRage), OP(UltiThunderOverride), OP(Pause));
}
REGISTER_COMPONENT(BossHydraAction);

}  // namespace korvane
