/*
 * Runs what stands around the boss in its fight: crystals whose destruction stuns it, shields that
 * charge a beam and become whole again, and black holes placed from the screen edges that shoot
 * spheres and lasers. Damage enters through the crystal's collision component, which lowers the
 * hit points kept in the crystal itself and later calls the boss. Shots are chains of delays
 * started by one call, and flags such as isDie and isShoot tell the rest of the code where a part
 * stands. The black hole controller must know its screen anchors before it can place its elements
 * and decide how many of them take part.
 */
#include <algorithm>

#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/world/death/death.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"

namespace korvane {
namespace {

constexpr float kStunAfter = 2;
constexpr float kShieldCharge = 3, kShieldRest = 2.5f;
constexpr int kShieldDefaultHP = 1000;
constexpr int kExtraElements = 4;
constexpr float kTallScreenTop = 6.4f;
constexpr Vec3 kMuzzle{0, 0.5f, 0};
constexpr float kMuzzleFlash = 0.25f, kLaserCharge = 1.5f, kSphereDelay = 0.2f, kSphereSettle = 0.05f;

}  // namespace

// The override's crystal.

void BossDeathCrystal::ResetData() {
  // Without a boss the crystal takes its phase 1 hit points. In a phase other than 1 or 2 neither
  // line below applies and both values stay as they were.
  const int bossPhase = bossDeathAction ? bossDeathAction->phase : 1;
  if (bossPhase == 1) currentHP = maxHP = maxHP_Phase1;
  if (bossPhase == 2) currentHP = maxHP = maxHP_Phase2;
  if (fx_lighting) fx_lighting->Play();
  fxDie = isShootSphereLoop = false;
}

void BossDeathCrystal::ShootSphereLoop(float) {
  if (std::exchange(isShootSphereLoop, true) || !gunShpere || !object->IsActiveInScene()) return;
  gunShpere->StartShotRoutine();
}

Routine BossDeathCrystal::StartShootSphereLoop(float timeLoop) {
  while (object->IsActiveInScene()) {
    co_await Seconds(timeLoop);
    if (gunShpere) gunShpere->StartShotRoutine();
  }
  StopAllRoutines();
}

void BossDeathCrystal::Describe(Schema<BossDeathCrystal>& s) {
  s.Base<Component>().Fields(FIELD(bossDeathAction), FIELD(gunShpere), FIELD(fx_lighting),
                             FIELD(maxHP_Phase1), FIELD(maxHP_Phase2), FIELD(currentHP), FIELD(maxHP),
                             FIELD(fxDie));
  s.Operations(OP(ResetData), OP(ShootSphereLoop));
}
REGISTER_COMPONENT(BossDeathCrystal);

void BossDeathCrystalCollision::OnCreated() {
  EnemyCollisionBase::OnCreated();
  if (!spr && !object->Children().empty()) spr = object->Children().front()->GetComponent<SpriteRenderer>();
  if (!bossDeathCrystal) bossDeathCrystal = GetComponent<BossDeathCrystal>();
}

// bossDeathCrystal must be set before the first hit; OnCreated looks it up on the same object. The
// hit points live in the crystal, so ResetData there is what refills them.
void BossDeathCrystalCollision::TakeDamage(int damage, bool fromServer) {
  BossDeathCrystal& crystal = *bossDeathCrystal;
  crystal.currentHP -= DamageToBoss(damage);
  if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(crystal.currentHP, crystal.maxHP);
  if (crystal.currentHP > 0) {
    PoolExplosiveSmall(spr);
    SoundManager::SoundBullet_Enemy();
  } else if (!std::exchange(crystal.fxDie, true)) {
    if (crystal.fx_lighting) crystal.fx_lighting->Play();
    Pool_EffectDie();
    if (!bossDeathAction) bossDeathAction = crystal.bossDeathAction;
    Delay(this, kStunAfter, [this] {
      if (bossDeathAction) bossDeathAction->BossStun();
    });
  }
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void BossDeathCrystalCollision::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  const Ref<CheckEnemyInScene> seen = GetComponent<CheckEnemyInScene>();
  // A beam counts only while the level is being played. An object with no CheckEnemyInScene passes
  // the screen test; one that has it must be marked as on screen.
  if (IsLevelPlaying() && (!seen || seen->enemyInScreen)) TakeDamage(laserPower, false);
}

void BossDeathCrystalCollision::Pool_EffectDie() {
  EffectList::Play(&EffectList::bossDie, object->Position());
}

void BossDeathCrystalCollision::Describe(Schema<BossDeathCrystalCollision>& s) {
  s.Base<EnemyCollisionBase>().Fields(FIELD(bossDeathCrystal), FIELD(enemyHpBarIns), FIELD(bossDeathAction),
                                      FIELD(spr));
}
REGISTER_COMPONENT(BossDeathCrystalCollision);

// The shields.

void BossDeathCrystalShieldCollision::ResetData() {
  // A maximum of zero is taken as unset, and is filled in before the base reset runs.
  if (maxHP == 0) maxHP = kShieldDefaultHP;
  DamageablePart::ResetData();
  // The revival animation is triggered only if the shield was broken, because the exchange returns
  // the old flag while clearing it.
  if (std::exchange(isDie, false) && anim) anim->SetTrigger("isDeadToIdle");
  if (spriteBasedLaser) spriteBasedLaser->Extinguish();
}

// Besides the base class's own breaking, this raises isReduce, which starts the count in OnFrame
// that makes the shield whole again, and switches the boss's collider on.
void BossDeathCrystalShieldCollision::Break() {
  isDie = true;
  DamageablePart::Break();
  if (anim) anim->SetTrigger("isDead");
  isReduce = true;
  if (bossDeathAction && bossDeathAction->object) {
    if (const Ref<Collider> body = bossDeathAction->GetComponent<Collider>()) body->SetEnabled(true);
  }
}

void BossDeathCrystalShieldCollision::ShootGun() {
  if (gun_Step2) gun_Step2->StartShotRoutine();
}

// It charges, fires its gun with its beam, and is whole again a little after.
void BossDeathCrystalShieldCollision::ShootLaser() {
  // A broken shield skips the charge and the shot, yet the reset at the end is still booked, so
  // this call also restores it: with timeShootLaser 2, after 4.5 seconds.
  if (!isDie) {
    if (!fx_Tu && fx_TuPrefab) {
      const Ref<Object> glow = Instantiate(fx_TuPrefab, object);
      glow->SetLocalPosition(Vec3{0});
      fx_Tu = glow->GetComponent<ParticleSystem>();
    }
    if (fx_Tu) fx_Tu->Play();
    if (spriteBasedLaser) spriteBasedLaser->Charge();
    Delay(this, kShieldCharge, [this] {
      ShootGun();
      if (fx_Tu) fx_Tu->Stop();
      // The shield can break during the three seconds of charge, so isDie is read again before the
      // beam burns.
      if (spriteBasedLaser && !isDie) spriteBasedLaser->Burn();
      Delay(this, timeShootLaser, [this] {
        if (spriteBasedLaser) spriteBasedLaser->Extinguish();
      });
    });
  }
  Delay(this, timeShootLaser + kShieldRest, [this] { ResetData(); });
}

void BossDeathCrystalShieldCollision::OnStarted() {
  if (!bossDeathAction) bossDeathAction = object->GetComponentInParent<BossDeathAction>();
  // With isDie cleared first, the reset below sets no revival trigger on a fresh shield.
  isDie = false;
  ResetData();
}

void BossDeathCrystalShieldCollision::OnFrame() {
  if (!isReduce) return;
  time += Time::Delta();
  // The sum grows only while isReduce is set and goes back to zero after the reset, so the next
  // break counts from the start. With timeReduce 5 the shield returns on the first frame that
  // takes the sum past 5.
  if (time <= timeReduce) return;
  ResetData();
  isReduce = false;
  time = 0;
}

void BossDeathCrystalShieldCollision::Describe(Schema<BossDeathCrystalShieldCollision>& s) {
  s.Base<DamageablePart>().Fields(FIELD(anim), FIELD(spriteBasedLaser), FIELD(timeShootLaser),
                                  FIELD(timeReduce), FIELD(gun_Step2), FIELD(gun_Step1), FIELD(fx_TuPrefab),
                                  FIELD(bossDeathAction));
  s.Operations(OP(Reduce), OP(ShootGun), OP(ShootLaser));
}
REGISTER_COMPONENT(BossDeathCrystalShieldCollision);
void BossDeathCrystalShieldController::Describe(Schema<BossDeathCrystalShieldController>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(BossDeathCrystalShieldController);

// A black hole.

void BossDeathBlackHoldElement::Trigger(std::string_view name) {
  if (anim) anim->SetTrigger(name);
}

void BossDeathBlackHoldElement::LaserOff() {
  if (lineBaseLaser) lineBaseLaser->Extinguish();
}

void BossDeathBlackHoldElement::OnEnabled() {
  if (!anim && !object->Children().empty()) anim = object->Children().front()->GetComponent<Animator>();
  // An element can be switched on many times, so each time its gun, beam, animation and isShoot
  // are put back to rest.
  isShoot = false;
  if (gunSphere) gunSphere->StopShotRoutine();
  if (anim) anim->Play("BlackHoldElement_Idle");
  LaserOff();
}

void BossDeathBlackHoldElement::OnDisabled() {
  // The pending step of the laser is held in a, that of the sphere shot in b. Disposing both keeps
  // a switched-off element from carrying on with a shot already begun.
  a.Dispose();
  b.Dispose();
  LaserOff();
}

void BossDeathBlackHoldElement::Hide() {
  if (gunSphere) gunSphere->StopShotRoutine();
  LaserOff();
  a.Dispose();
  b.Dispose();
  if (object->IsActiveSelf()) object->SetActive(false);
}

void BossDeathBlackHoldElement::MakeShootEffect() {
  if (fx_Shoot || !fx_ShootPrefab) return;
  const Ref<Object> muzzle = Instantiate(fx_ShootPrefab, object);
  muzzle->SetLocalPosition(kMuzzle);
  fx_Shoot = muzzle->GetComponent<ParticleSystem>();
}

void BossDeathBlackHoldElement::ShootLaser() {
  isShoot = true;
  Trigger("isAttack1");
  MakeShootEffect();
  Delay(this, kMuzzleFlash, [this] {
    if (fx_Shoot) fx_Shoot->Play();
  });
  // The beam burns 1.5 seconds after the call and goes out timeActiveLaser later: with 2, it burns
  // from 1.5 to 3.5 seconds. The inner delay is stored in the same handle, so disposing it stops
  // whichever step is still to come.
  a = Delay(this, kLaserCharge, [this] {
    if (!lineBaseLaser) return;
    lineBaseLaser->Burn();
    a = Delay(this, timeActiveLaser, [this] {
      Trigger("isAttack3");
      LaserOff();
      isShoot = false;
    });
  });
}

void BossDeathBlackHoldElement::ShootGunSphere() {
  isShoot = true;
  MakeShootEffect();
  Trigger("isAttack1");
  b = Delay(this, kSphereDelay, [this] {
    if (!gunSphere || !object->IsActiveInScene()) return;
    gunSphere->StartShotRoutine();
    b = Delay(this, kSphereSettle, [this] {
      Trigger("isAttack3");
      isShoot = false;
    });
  });
}

void BossDeathBlackHoldElement::Describe(Schema<BossDeathBlackHoldElement>& s) {
  s.Base<Component>().Fields(FIELD(gunSphere), FIELD(lineBaseLaser), FIELD(timeActiveLaser),
                             FIELD(fx_ShootPrefab), FIELD(anim), FIELD(isShoot));
  s.Operations(OP(Hide), OP(ShootLaser), OP(ShootGunSphere), OP(ChangeAnimToAttack1), OP(ChangeAnimToAttack2),
               OP(ChangeAnimToAttack3), OP(ChangeAnimToIdle));
}
REGISTER_COMPONENT(BossDeathBlackHoldElement);

void BossDeathBlackHoldController::OnStarted() {
  anchorLeft = ScreenAnchor(&MainScene::posAnchorLeft);
  anchorRight = ScreenAnchor(&MainScene::posAnchorRight);
  anchorTop = ScreenAnchor(&MainScene::posAnchorTop);
  anchorBottom = ScreenAnchor(&MainScene::posAnchorBottom);
  // Usable reads this flag and SetPositionStart reads both it and the anchors, so all of them are
  // set before the call below.
  isCheckLongScreen = anchorTop.y > kTallScreenTop;
  SetPositionStart();
}

void BossDeathBlackHoldController::SetPositionStart() {
  const std::pair<Ref<Object>, Vec3> holders[] = {{blackHoldTop, anchorTop},
                                                  {blackHoldRight, anchorRight},
                                                  {blackHoldBottom, anchorBottom},
                                                  {blackHoldLeft, anchorLeft}};
  for (const auto& [holder, at] : holders) {
    if (holder) holder->SetPosition(at);
  }
  const int usable = Usable();
  // With 12 elements, an ordinary screen leaves 0 to 7 on and 8 to 11 off; a tall one leaves all
  // 12 on.
  for (int i = 0; i < std::ssize(elementBlackHold); ++i)
    elementBlackHold[i]->object->SetActive(i < usable);
  if (isCheckLongScreen) return;
  for (const Ref<BossDeathBlackHoldElement> extra : elementBlackHoldExtra)
    extra->object->SetActive(false);
}

int BossDeathBlackHoldController::Usable() const {
  const int n = std::ssize(elementBlackHold);
  return isCheckLongScreen ? n : std::max(0, n - kExtraElements);
}

void BossDeathBlackHoldController::StartActiveBlackHoleElement() {
  for (int i = 0; i < Usable(); ++i)
    elementBlackHold[i]->object->SetActive(true);
}

void BossDeathBlackHoldController::StartHideBlackHoleElement() {
  for (const Ref<BossDeathBlackHoldElement> element : elementBlackHold)
    element->Hide();
}

// No more than there are elements to choose from, and none without any.
void BossDeathBlackHoldController::Choose(int number, int limit) {
  listElement.clear();
  // Draws are repeated until enough different indices are found. If wanted could exceed limit, the
  // loop would run out of new indices and not end; a zero or negative number leaves the list
  // empty.
  const int wanted = std::min(number, limit);
  while (std::ssize(listElement) < wanted) {
    const int index = Random::Range(0, limit);
    if (std::ranges::find(listElement, index) == listElement.end()) listElement.push_back(index);
  }
}

void BossDeathBlackHoldController::BlackHoleControllShootGunSphere(int number) {
  Choose(number, Usable());
  for (const int index : listElement)
    elementBlackHold[index]->ShootGunSphere();
}

// On an ordinary screen the last usable element never fires a laser.
void BossDeathBlackHoldController::BlackHoleControllShootLaser(int number) {
  const int n = std::ssize(elementBlackHold);
  // One fewer than Usable on an ordinary screen: 12 elements give a limit of 7, so indices 0 to 6
  // can be drawn and a request for 9 lasers starts 7.
  Choose(number, isCheckLongScreen ? n : std::max(0, n - kExtraElements - 1));
  for (const int index : listElement)
    elementBlackHold[index]->ShootLaser();
}

void BossDeathBlackHoldController::Describe(Schema<BossDeathBlackHoldController>& s) {
  s.Base<Component>().Fields(FIELD(blackHoldTop), FIELD(blackHoldRight), FIELD(blackHoldBottom),
                             FIELD(blackHoldLeft), FIELD(bossDeathAction), FIELD(elementBlackHold),
                             FIELD(elementBlackHoldExtra), FIELD(isCheckLongScreen));
  s.Operations(OP(SetPositionStart), OP(StartActiveBlackHoleElement), OP(StartHideBlackHoleElement),
               OP(BlackHoleControllShootGunSphere), OP(BlackHoleControllShootLaser));
}
REGISTER_COMPONENT(BossDeathBlackHoldController);

}  // namespace korvane
