// BoLanCut, the clan war's beetle: a centre gun, side guns that also throw plasma, a head gun with a second
// volley of its own, meteors that can be shot down, and a spit that sets the bottom of the screen alight.
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSpitCharge = 2.5f;
constexpr float kSeaLights = 2.3f;
constexpr float kMeteorBreaks = 0.1f;

// Starts the whole list in one go; entries without a bulletInfo are passed over.
void StartAll(const std::vector<BulletData>& guns) {
  for (const BulletData& data : guns)
    if (data.bulletInfo) data.bulletInfo->StartShotRoutine();
}

}  // namespace

// Its stop starts its guns again: bind nothing to it.
class BossBoLanCutClanWarMainWeapon : public ClanWarBossGun {
 public:
  BossBoLanCutClanWarMainWeapon() : ClanWarBossGun({.windUp = 0.2f, .burst = 2, .idleDelay = 1}) {}

  // The guns are stopped as soon as this step begins, while the idle animation waits for
  // idleDelay, one second.
  void ShootMainWeaponStep3() override {
    SetTrigger(anim, "isAttack3");
    if (object->IsActiveInScene()) StopList();
    Delay(this, timing.idleDelay, [this] { ChangeAnim_Atk_To_Idle(); });
  }
  void StopShootMainWeapon() override {
    if (object->IsActiveInScene()) StartAll(bulletData);
  }

 private:
  // The qualified name skips virtual dispatch. A plain StopShootMainWeapon() would reach the
  // override above and start the guns instead of stopping them.
  void StopList() { ClanWarBossGun::StopShootMainWeapon(); }
};
REGISTER_COMPONENT(BossBoLanCutClanWarMainWeapon);

// Its plasma is a list of its own, which its stop leaves alone.
class BossBoLanCutWeaponLeftRight : public ClanWarBossGun {
 public:
  BossBoLanCutWeaponLeftRight()
      : ClanWarBossGun({.windUp = 0.3f, .burst = 2, .stopDelay = 0, .idleDelay = 0.5f}) {}

  // Uses the same wind-up as the main volley, 0.3 seconds. The boss's ShootPlasma must have filled
  // bulletDataPlasma by the time the second step reads it.
  void ShootPlasmaStep1() {
    SetTrigger(anim, "isAttack1");
    Delay(this, timing.windUp, [this] { ShootPlasmaStep2(); });
  }
  void ShootPlasmaStep2() {
    SetTrigger(anim, "isAttack2");
    if (object->IsActiveInScene()) StartRoutine(ShootBullet(bulletDataPlasma));
  }

  static void Describe(Schema<BossBoLanCutWeaponLeftRight>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(bulletDataPlasma));
    s.Operations(OP(ShootPlasmaStep1), OP(ShootPlasmaStep2));
  }

  std::vector<BulletData> bulletDataPlasma;
};
REGISTER_COMPONENT(BossBoLanCutWeaponLeftRight);

// Two volleys after the same charge, and one wind-down for both.
class BossBoLanCutClanWarMainWeaponHead : public ClanWarBossGun {
 public:
  BossBoLanCutClanWarMainWeaponHead() : ClanWarBossGun({.windUp = 2, .burst = 2}) {}

  void ShootMainWeaponStep2() override { Fire(bulletData); }
  // The sole volley enters here and skips the main volley's first step, but shows the same charge
  // effects. With windUp 2 and burst 2, it fires 2 seconds after this call, and the guns stop and
  // the effects go out at 4 seconds.
  void ShootBulletSoleStep1() {
    ShowEffects(effectStep1Gun);
    ShootSoleStep2();
  }
  // Waits out the charge, then fires the sole's list.
  void ShootSoleStep2() {
    Delay(this, timing.windUp, [this] { Fire(bulletDataSole); });
  }
  // The effects are hidden together with the stop and not at the shot, so they stay lit through
  // the burst. The base's stop is named outright, and both volleys end in it.
  void ShootMainWeaponStep3() override {
    Delay(this, timing.burst, [this] {
      ClanWarBossGun::StopShootMainWeapon();
      HideEffects(effectStep1Gun);
    });
  }

  static void Describe(Schema<BossBoLanCutClanWarMainWeaponHead>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(bulletDataSole));
    s.Operations(OP(ShootBulletSoleStep1), OP(ShootSoleStep2));
  }

  std::vector<BulletData> bulletDataSole;

 private:
  void Fire(const std::vector<BulletData>& guns) {
    // The lists are told apart by address, not by content. The gun's own list goes through
    // FireBulletData, any other is run as a routine; a copy of bulletData passed here would take
    // the second way.
    if (&guns == &bulletData) {
      FireBulletData();
    } else {
      StartRoutine(ShootBullet(guns));
    }
    ShootMainWeaponStep3();
  }
};
REGISTER_COMPONENT(BossBoLanCutClanWarMainWeaponHead);

// Spits at the ship, and a little later the bottom of the screen burns for as long as the phase says.
class BossBoLanCutSpitFire : public Component {
 public:
  // The steps chain by delays: 0.2 seconds to the charge, 2.5 to the shot and 2.3 more to the
  // fire, so the sea lights 5 seconds after this call.
  void SpitFireStep1() {
    SetTrigger(anim, "isAttack1");
    Delay(this, 0.2f, [this] { SpitFireStep2(); });
  }
  void SpitFireStep2() {
    SetTrigger(anim, "isAttack2");
    ShowEffect(effectTu);
    Delay(this, kSpitCharge, [this] {
      HideEffect(effectTu);
      // Only the shot depends on the gun and on the object being active. The third step follows
      // either way, so the animation gets back to idle and the sea still burns.
      if (object->IsActiveInScene() && gun) gun->StartShotRoutine();
      SpitFireStep3();
    });
  }
  void SpitFireStep3() {
    SetTrigger(anim, "isAttack3");
    Change_Atk_To_Idle();
  }
  void Change_Atk_To_Idle() {
    SetTrigger(anim, "isIdle");
    Delay(this, kSeaLights, [this] { LightTheSea(); });
  }
  void EndSeaFire(int phase) {
    // Phases 0, 1 and 2 choose the three times, by default 4, 5 and 6 seconds.
    const float seconds = phase == 0   ? timeShowFireSea_Phase1
                          : phase == 1 ? timeShowFireSea_Phase2
                          : phase == 2 ? timeShowFireSea_Phase3
                                       : -1;
    Delay(this, seconds, [this] {
      // Looping is switched off, but the fire's object stays active, ready to be lit again. The
      // collider goes off at the same moment, whatever the particles are still showing.
      for (const Ref<ParticleSystem>& fire : {effectSpitFireChild, effectSpitFireChild1})
        if (fire) fire->loop = false;
      if (collider) collider->SetEnabled(false);
    });
  }

  void OnStarted() override {
    // An effect that is already set is kept. Without a prefab there is none, and LightTheSea then
    // does nothing.
    if (effectSpitFire || !effectSpitFirePrefab) return;
    const Ref<MainScene> scene = MainScene::Instance();
    // The fire lies at the scene's bottom anchor. The fixed point 6.4 below the origin serves when
    // there is no scene or no anchor.
    const Vec3 bottom =
        scene && scene->posAnchorBottom ? scene->posAnchorBottom->Position() : Vec3{0, -6.4f, 0};
    effectSpitFire = Instantiate(effectSpitFirePrefab, bottom, kNoRotation);
    effectSpitFire->SetActive(false);
    collider = effectSpitFire->GetComponent<Collider>();
    // The flames are found by their place in the prefab: its first two children must carry the
    // particle systems. A missing child leaves its reference empty, which the loops over the
    // flames skip.
    const auto& children = effectSpitFire->ChildList();
    if (children.size() > 0) effectSpitFireChild = children[0]->GetComponent<ParticleSystem>();
    if (children.size() > 1) effectSpitFireChild1 = children[1]->GetComponent<ParticleSystem>();
  }

  static void Describe(Schema<BossBoLanCutSpitFire>& s) {
    s.Base<Component>().Fields(FIELD(effectSpitFirePrefab), FIELD(effectTu), FIELD(anim), FIELD(gun),
                               FIELD(bossAction), FIELD(timeShowFireSea_Phase1),
                               FIELD(timeShowFireSea_Phase2), FIELD(timeShowFireSea_Phase3),
                               FIELD(effectSpitFire));
    s.Operations(OP(SpitFireStep1), OP(SpitFireStep2), OP(SpitFireStep3), OP(Change_Atk_To_Idle),
                 OP(EndSeaFire));
  }

 private:
  // One fire object is used again for every spit, so this undoes what EndSeaFire did the last
  // time: looping and the collider are switched back on before the new end is scheduled.
  void LightTheSea() {
    if (!effectSpitFire) return;
    effectSpitFire->SetActive(true);
    for (const Ref<ParticleSystem>& fire : {effectSpitFireChild, effectSpitFireChild1}) {
      if (!fire) continue;
      fire->loop = true;
      fire->Play();
    }
    if (collider) collider->SetEnabled(true);
    // The phase is read as the fire is lit, not as the spit began, so a phase that changes during
    // those 5 seconds already counts. Without a bossAction it burns for the first phase's time.
    EndSeaFire(bossAction ? bossAction->phase : 0);
  }

  Template effectSpitFirePrefab;
  Ref<ParticleSystem> effectTu;
  Ref<Object> effectSpitFire;
  Ref<ParticleSystem> effectSpitFireChild, effectSpitFireChild1;
  Animators anim;
  Ref<UbhShotCtrl> gun;
  Ref<Collider> collider;
  Ref<ClanWarBossAction> bossAction;
  float timeShowFireSea_Phase1 = 4, timeShowFireSea_Phase2 = 5, timeShowFireSea_Phase3 = 6;
};
REGISTER_COMPONENT(BossBoLanCutSpitFire);

// A meteor: a bullet with hit points of its own, kept here and never reported. Shot down, it bursts into its
// gun's shots and goes back to the pool, once for each time that it is fired.
class BossBoLanCutThienThachCollision : public EnemyCollisionBase {
 public:
  // The broken flag makes the burst happen once. With 3 hit points, a hit of 2 leaves 1 and shows
  // a small explosion; the next hit of 2 gives -1 and breaks the meteor. Later hits, until it is
  // enabled again, change nothing here and only reach the base.
  void TakeDamage(int damage, bool fromServer) override {
    if (IsLevelPlaying() && !broken) currentHP -= damage;
    if (currentHP < 1 && !broken) {
      broken = true;
      if (gun) gun->StartShotRoutine();
      // The gun is started before the release, which follows a tenth of a second later. That wait
      // is counted in real time, not in the game's.
      Delay(this, kMeteorBreaks, [this] { Bullet::ReleaseOn(Meteor()); }, TimeKind::Real);
      Pool_EffectDie();
    } else if (!broken) {
      PoolExplosiveSmall(spr);
      SoundManager::SoundBullet_Enemy();
    }
    EnemyCollisionBase::TakeDamage(damage, fromServer);
  }
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override {
    if (IsLevelPlaying()) TakeDamage(laserPower, false);
  }
  void Pool_EffectDie() override { EffectList::Play(&EffectList::enemyDie, object->Position()); }
  void HandleContact(Collider& other) override {
    EnemyCollisionBase::HandleContact(other);
    // Leaving through the dead zone is no kill: the meteor is released without its burst, its
    // shots or a change to broken.
    if (other.HasTag(Tags::kDeadZone)) Bullet::ReleaseOn(Meteor());
  }

  // Each reuse from the pool comes through here. Without the reset a meteor once shot down would
  // come back with no hit points and broken still set, and could not be shot down again.
  void OnEnabled() override {
    EnemyCollisionBase::OnEnabled();
    currentHP = maxHP;
    broken = false;
  }
  static void Describe(Schema<BossBoLanCutThienThachCollision>& s) {
    s.Base<EnemyCollisionBase>().Fields(FIELD(gun), FIELD(spr), FIELD(maxHP), FIELD(currentHP));
  }

 private:
  // The part that is hit may be a child of the bullet. It is the parent that is released then, and
  // the object itself only when it has none.
  Ref<Object> Meteor() const { return object->Parent() ? Ref<Object>(object->Parent()) : object; }

  Ref<UbhShotCtrl> gun;
  Ref<SpriteRenderer> spr;
  int maxHP = 1;
  int currentHP = 1;
  bool broken = false;
};
REGISTER_COMPONENT(BossBoLanCutThienThachCollision);

class BossBoLanCutClanWarAction : public ClanWarBossAction {
 public:
  void ShootMainWeaponCenter() { Attack("ShootMainWeaponCenter", bossMainWeanponCenter); }
  void ShootMainWeaponLeftRight() {
    Attack("ShootMainWeaponLeftRight", bossMainWeanponLeft, bossMainWeanponRight);
  }
  void ShootMainWeaponHead() { Attack("ShootMainWeaponHead", bossMainWeanponHead); }
  // Both sides share one list, fetched once and handed to both before either starts its wind-up.
  // It replaces the list of the previous plasma attack.
  void ShootPlasma() {
    const std::vector<BulletData> data = GetBulletDataAction("ShootPlasma");
    for (const Ref<BossBoLanCutWeaponLeftRight>& side : {bossMainWeanponLeft, bossMainWeanponRight})
      if (side) side->bulletDataPlasma = data;
    for (const Ref<BossBoLanCutWeaponLeftRight>& side : {bossMainWeanponLeft, bossMainWeanponRight})
      if (side) side->ShootPlasmaStep1();
  }
  void ShootBulletSole() {
    if (!bossMainWeanponHead) return;
    // The head reads this list only when its 2-second charge is over, so it must stay in place
    // until then. A second call within the charge replaces it for the volley that is still
    // waiting.
    bossMainWeanponHead->bulletDataSole = GetBulletDataAction("ShootBulletSole");
    bossMainWeanponHead->ShootBulletSoleStep1();
  }
  void ShootSpitFire() {
    if (bossSpitFire) bossSpitFire->SpitFireStep1();
  }
  // Its own: the routines stop, and the bar stays.
  void OnDisabled() override { StopAllRoutines(); }

  static void Describe(Schema<BossBoLanCutClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossMainWeanponCenter), FIELD(bossMainWeanponLeft),
                                       FIELD(bossMainWeanponRight), FIELD(bossMainWeanponHead),
                                       FIELD(bossSpitFire));
    s.Operations(OP(ShootMainWeaponCenter), OP(ShootMainWeaponLeftRight), OP(ShootMainWeaponHead),
                 OP(ShootPlasma), OP(ShootBulletSole), OP(ShootSpitFire));
  }

 private:
  Ref<BossBoLanCutClanWarMainWeapon> bossMainWeanponCenter;
  Ref<BossBoLanCutWeaponLeftRight> bossMainWeanponLeft, bossMainWeanponRight;
  Ref<BossBoLanCutClanWarMainWeaponHead> bossMainWeanponHead;
  Ref<BossBoLanCutSpitFire> bossSpitFire;
};
REGISTER_COMPONENT(BossBoLanCutClanWarAction);

// Adds nothing to the clan-war collision; it exists so that it can be registered under a name of
// its own.
struct BossBoLanCutCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossBoLanCutCollision);

}  // namespace korvane
