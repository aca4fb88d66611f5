// DomDom, the clan war's scorpion: a tail that strikes at the ship and throws plasma, antennae, a core, claws
// and a pair of lasers. Each wind-down is its volley's end, bound in the template.
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kPlasmaVolley = 2;
constexpr float kPlasmaArms = 2.5f;
constexpr float kShortestMiniGunDelay = 0.05f;
constexpr int kBeamPoints = 16;
// Has to stay from 1 to kBeamPoints - 2, the indexes that Grow visits. Outside them the hide
// routine would not start, and the second beam's hide routine is what releases the shot.
constexpr int kHideFromPoint = 10;
constexpr float kBeamRadius = 0.2f;
constexpr float kSecondBeamStep = 0.04f;
constexpr float kGoneAfter = 0.5f;
// Above this height the ship is taken to be this far below.
constexpr float kHighest = 2, kInstead = -4;

std::vector<Vec2> Flat(const std::vector<Vec3>& points) {
  std::vector<Vec2> flat;
  flat.reserve(points.size());
  for (const Vec3& point : points)
    flat.emplace_back(point);
  return flat;
}

}  // namespace

// Its plasma is a second attack with a list of its own, which the main attack's stop leaves alone.
class BossDomDomChuaTargetGun : public ClanWarBossGun {
 public:
  BossDomDomChuaTargetGun() : ClanWarBossGun({.windUp = 1.36f, .effectDelay = 1}) {}

  // The plasma shares the gun's timing and charge effects with the main attack. From here the guns
  // start at 1.36 seconds, stop at 3.36, and the effects go out at 4.36.
  void ShootPlasmaStep1() {
    ShowEffects(effectStep1Gun);
    Delay(this, timing.windUp, [this] { ShootPlasmaStep2(); });
  }
  void ShootPlasmaStep2() {
    // Only the firing depends on the gun being in the scene. Step 3 is scheduled either way, so
    // the charge effects are put out even when nothing was fired.
    if (object->IsActiveInScene()) StartRoutine("plasma", ShootBullet(bulletDataPlasma));
    Delay(this, kPlasmaVolley, [this] { ShootPlasmaStep3(); });
  }
  void ShootPlasmaStep3() {
    // The routine is stopped before its guns; in the other order a gun whose turn had not come
    // could still start after the loop below.
    StopRoutine("plasma");
    for (const BulletData& data : bulletDataPlasma)
      if (data.bulletInfo) data.bulletInfo->StopShotRoutine();
    Delay(this, timing.effectDelay, [this] { HideEffects(effectStep1Gun); });
  }

  static void Describe(Schema<BossDomDomChuaTargetGun>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(bulletDataPlasma));
    s.Operations(OP(ShootPlasmaStep1), OP(ShootPlasmaStep2), OP(ShootPlasmaStep3));
  }

  // Filled by BossDomDomClanWarAction::ShootPlasma before step 1, while HandOver goes on filling
  // bulletData for the main attack.
  std::vector<BulletData> bulletDataPlasma;
};
REGISTER_COMPONENT(BossDomDomChuaTargetGun);

struct BossDomDomChuaMainWeaponRau : ClanWarBossGun {
  BossDomDomChuaMainWeaponRau() : ClanWarBossGun({.windUp = 2, .stopDelay = 0.3f, .effectDelay = 0.3f}) {}
};
REGISTER_COMPONENT(BossDomDomChuaMainWeaponRau);

struct BossDomDomChuaMainWeaponCenter : ClanWarBossGun {
  BossDomDomChuaMainWeaponCenter() : ClanWarBossGun({.windUp = 0.2f, .idleDelay = 0}) {}
};
REGISTER_COMPONENT(BossDomDomChuaMainWeaponCenter);

// Each trigger goes to the animators of both sides.
class BossDomDomMainWeaponLeftRight : public ClanWarBossGun {
 public:
  BossDomDomMainWeaponLeftRight() : ClanWarBossGun({.windUp = 0.6f, .idleDelay = 0.6f}) {}

  // Joins the second side's animators to anim once, so that every later SetTrigger on anim reaches
  // both sides. Animators added to animMissileList after this are not picked up.
  void OnCreated() override { anim.insert(anim.end(), animMissileList.begin(), animMissileList.end()); }
  static void Describe(Schema<BossDomDomMainWeaponLeftRight>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(animMissileList));
  }

 protected:
  Animators animMissileList;
};
REGISTER_COMPONENT(BossDomDomMainWeaponLeftRight);

// Its list is its own `bulletdata`.
class BossDomDomChuaLaserGunLeftRight : public BossDomDomMainWeaponLeftRight {
 public:
  // The base's bulletData, which differs only by a capital, gets nothing from an attack. The
  // base's step 2 and stop work on that other list, so both are overridden below to use this one.
  void HandOver(std::vector<BulletData> data) override { bulletdata = std::move(data); }
  void ShootMainWeaponStep2() override {
    SetTrigger(anim, "isAttack2");
    FireList(bulletdata);
    Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
  }
  void StopShootMainWeapon() override {
    // The name has to match the default routine name of FireList. Ending the routine as well as
    // the guns means that a gun whose turn has not come does not start, unlike in the base's stop.
    StopRoutine("fire");
    StopList(bulletdata);
  }
  static void Describe(Schema<BossDomDomChuaLaserGunLeftRight>& s) {
    s.Base<BossDomDomMainWeaponLeftRight>().Fields(FIELD(bulletdata));
  }

 private:
  std::vector<BulletData> bulletdata;
};
REGISTER_COMPONENT(BossDomDomChuaLaserGunLeftRight);

// A plasma ball that, a while after it shows, fires its gun over and over for as long as it flies.
class BossDomDomChuaGunPlasma : public Component {
 public:
  // gun is a required field, so it is used without a null test. The scene is tested again after
  // the wait, since the ball can be gone by then.
  void OnEnabled() override {
    gun->m_loop = true;
    Delay(this, kPlasmaArms, [this] {
      if (object->IsActiveInScene()) gun->StartShotRoutine();
    });
  }
  static void Describe(Schema<BossDomDomChuaGunPlasma>& s) {
    s.Base<Component>().Fields(FIELD(gun).Required());
  }

 private:
  Ref<UbhShotCtrl> gun;
};
REGISTER_COMPONENT(BossDomDomChuaGunPlasma);

// A mini-gun shell: it stops after timeDelayShoot, bursts with one of its two guns at random and is gone.
class BossDomDomBulletMiniGun : public Component {
 public:
  void OnStarted() override { ubhBulletIns = GetComponent<Bullet>(); }
  void OnEnabled() override {
    // A timeDelayShoot of 0 or less still waits 0.05 seconds.
    Delay(this, std::max(timeDelayShoot, kShortestMiniGunDelay), [this] {
      if (ubhBulletIns) ubhBulletIns->Halt();
      // With fewer than two guns there is no burst, but the shell is released all the same. Guns
      // after the second are not picked.
      if (object->IsActiveInScene() && std::ssize(gunCtrlListUse) >= 2)
        if (const Ref<UbhShotCtrl> gun = gunCtrlListUse[Random::Range(0, 2)]) gun->StartShotRoutine();
      Bullet::ReleaseOn(object);
    });
  }
  static void Describe(Schema<BossDomDomBulletMiniGun>& s) {
    s.Base<Component>().Fields(FIELD(gunCtrlListUse), FIELD(timeDelayShoot));
  }

 private:
  Ref<Bullet> ubhBulletIns;
  Guns gunCtrlListUse;
  float timeDelayShoot = 1;
};
REGISTER_COMPONENT(BossDomDomBulletMiniGun);

// A laser shot in two beams, each drawn point by point and eaten from its start while it grows. Its points
// run away from the ship: the template turns it.
class BossDomDomLaserBullet : public Component {
 public:
  // Runs at every showing of the shot. The hide routines switch the colliders off at the end of a
  // flight, so they are switched on again before the drawing starts.
  void OnEnabled() override {
    player = Scenes::FindByTag("player");
    collider = GetComponent<EdgeCollider>();
    for (const Ref<EdgeCollider>& edge : {collider, colliderStep2})
      if (edge) edge->SetEnabled(true);
    StartRoutine(Draw());
  }
  // Leaves the lists empty for the next showing. They are cleared in place because a Beam refers
  // to them.
  void OnDisabled() override {
    endPos = Vec3{0};
    arrPoint.clear();
    arrPointStep2.clear();
    for (const Ref<LineRenderer>& beam : {line, lineStep2})
      if (beam) beam->points.clear();
    player = {};
  }

  static void Describe(Schema<BossDomDomLaserBullet>& s) {
    s.Base<Component>().Fields(FIELD(line), FIELD(lineStep2), FIELD(effectHead), FIELD(effectHeadStep1),
                               FIELD(timeDuration), FIELD(timeHide), FIELD(effect), FIELD(colliderStep2),
                               FIELD(positionLaserStep2));
  }

 private:
  // points is a reference to the member list, so copies of a Beam held by Grow and Shrink work on
  // one list at the same time. The line and the edge may be null.
  struct Beam {
    std::vector<Vec3>& points;
    Ref<LineRenderer> line;
    Ref<EdgeCollider> edge;
  };

  Ref<Object> Player() {
    if (!player) player = Scenes::FindByTag("player");
    return player;
  }

  // Lays out the beam's points from the origin, a step of `step` each.
  static void LayOut(Beam beam, Vec3 step) {
    beam.points.assign(kBeamPoints, Vec3{0});
    if (beam.line) beam.line->points = Flat(beam.points);
    if (beam.edge) beam.edge->radius = kBeamRadius;
    for (int i = 1; i < kBeamPoints; ++i)
      beam.points[i] = Vec3(Vec2(step) * static_cast<float>(i), 0);
    // The line starts with one point, and Grow lengthens it to i + 1 points at each step.
    if (beam.line) beam.line->points = {Vec2(beam.points[0].x, 0)};
  }

  // Its hide routine shortens the same list, so a wait can leave i past the end: the growth then stops.
  Routine Grow(Beam beam, float wait, Ref<ParticleSystem> head, Routine (BossDomDomLaserBullet::*hide)()) {
    std::vector<Vec2> drawn;
    // The size is read anew at every turn because Shrink takes points off the front meanwhile.
    // Undisturbed, i would run from 1 to 14; with both waits at 0.04 seconds, the hiding that
    // starts at 10 ends the growth after 12.
    for (int i = 1; i < std::ssize(beam.points) - 1; ++i) {
      co_await Seconds(wait);
      if (i >= std::ssize(beam.points) - 1) break;
      if (beam.line) {
        beam.line->points.resize(i + 1);
        beam.line->points[i] = Vec2(beam.points[i]);
      }
      if (head) head->object->SetLocalPosition(beam.points[i]);
      drawn.emplace_back(beam.points[i]);
      if (beam.edge) beam.edge->points = drawn;
      // Started and not awaited, so the beam shrinks at its start while its tip still grows. i
      // passes this value once, so the hide routine starts once per beam.
      if (i == kHideFromPoint) StartRoutine((this->*hide)());
    }
  }

  Routine Draw() {
    const Ref<Object> ship = Player();
    float y = ship ? ship->Position().y : kInstead;
    if (y > kHighest) y = kInstead;
    endPos = Vec3(startPos.x, y, 0);
    const Vec3 second(object->Position().x, object->Position().y + y, 0);
    if (lineStep2) lineStep2->object->SetPosition(second);
    if (effect) effect->object->SetPosition(second);
    // startPos stays at zero, so the step is endPos reversed, over 16. For y = -4 it is 0.25
    // upwards, and the last of the 16 points lies at 3.75.
    LayOut({arrPoint, line, collider}, (startPos - endPos) / static_cast<float>(kBeamPoints));
    ShowEffect(effectHeadStep1);
    // Awaiting the growth holds back the second beam until the first has stopped growing; the
    // first may still be shrinking then.
    co_await Grow({arrPoint, line, collider}, timeDuration, effectHeadStep1,
                  &BossDomDomLaserBullet::HideLine);
    HideEffect(effectHeadStep1);
    ShowEffect(effect);
    StartRoutine(DrawLaserStep2());
  }

  Routine DrawLaserStep2() {
    ShowEffect(effectHead);
    co_await Seconds(timeDuration);
    const Ref<Object> ship = Player();
    // The ship's place is read again here, so the second beam follows where the ship is now. For a
    // ship at (1, -3), v is (2, -6), the step is (-0.2, 0.6) and the last point is (-3, 9).
    // Without a ship all points stay at the origin.
    const Vec3 v = ship ? ship->Position() * 2.f : Vec3{0};
    LayOut({arrPointStep2, lineStep2, colliderStep2}, (startPos - v) / 10.f);
    co_await Grow({arrPointStep2, lineStep2, colliderStep2}, kSecondBeamStep, effectHead,
                  &BossDomDomLaserBullet::HideLineStep2);
  }

  Routine Shrink(Beam beam) {
    while (!beam.points.empty()) {
      co_await Seconds(timeHide);
      // OnDisabled also clears this list, so it is tested again after the wait: erasing from an
      // empty vector is undefined. A full list of 16 points at 0.04 seconds each is gone after
      // 0.64.
      if (beam.points.empty()) break;
      beam.points.erase(beam.points.begin());
      if (beam.line) beam.line->points = Flat(beam.points);
      if (beam.edge) beam.edge->points = Flat(beam.points);
    }
  }

  Routine HideLine() {
    co_await Shrink({arrPoint, line, collider});
    HideEffect(effect);
    if (collider) collider->SetEnabled(false);
  }

  Routine HideLineStep2() {
    co_await Shrink({arrPointStep2, lineStep2, colliderStep2});
    HideEffect(effectHead);
    if (colliderStep2) colliderStep2->SetEnabled(false);
    // The end of the second beam is the end of the whole shot. The first beam's HideLine releases
    // nothing.
    Delay(this, kGoneAfter, [this] { Bullet::ReleaseOn(object); });
  }

  Ref<LineRenderer> line, lineStep2;
  Ref<Object> player;
  // The second beam starts where the first one reached, not here.
  Ref<Object> positionLaserStep2;
  Vec3 startPos{0};
  Vec3 endPos{0};
  Ref<ParticleSystem> effectHead, effectHeadStep1;
  // The wait between two points of the first beam, and also the pause before the second beam is
  // laid out. The second beam grows at kSecondBeamStep instead.
  float timeDuration = 0.04f;
  float timeHide = 0.04f;
  Ref<ParticleSystem> effect;
  std::vector<Vec3> arrPoint, arrPointStep2;
  Ref<EdgeCollider> collider, colliderStep2;
};
REGISTER_COMPONENT(BossDomDomLaserBullet);

class BossDomDomClanWarAction : public ClanWarBossAction {
 public:
  // The string is the name of the entry whose bullet data is fetched and matches the operation's
  // name, odd spellings included. Rename one only together with the other and the phase table.
  void ShootTargetDuoi() { Attack("ShootTargetDuoi", bossTargetGun); }
  void ShootRau() { Attack("ShootRau", bossMainWeanponRau); }
  void ShootMainWeanponCenter() { Attack("ShootMainWeanponCenter", bossMainWeanponCenter); }
  void ShootMainWeanponLeftRight() { Attack("ShootMainWeanponLeftRight", bossMainWeanponLeftRight); }
  void ShootLaserLeftRight() { Attack("ShootLaserLeftRight", bossDomDomChuaLaserLeftRight); }
  // Does not go through Attack, which would put the list into bulletData and start the main
  // attack. The list has to be in place before step 1, as step 2 reads it after the wind-up.
  void ShootPlasma() {
    if (!bossTargetGun) return;
    bossTargetGun->bulletDataPlasma = GetBulletDataAction("ShootPlasma");
    bossTargetGun->ShootPlasmaStep1();
  }

  static void Describe(Schema<BossDomDomClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossTargetGun), FIELD(bossMainWeanponCenter),
                                       FIELD(bossMainWeanponLeftRight), FIELD(bossDomDomChuaLaserLeftRight),
                                       FIELD(bossMainWeanponRau));
    s.Operations(OP(ShootTargetDuoi), OP(ShootRau), OP(ShootMainWeanponCenter), OP(ShootMainWeanponLeftRight),
                 OP(ShootLaserLeftRight), OP(ShootPlasma));
  }

 private:
  Ref<BossDomDomChuaTargetGun> bossTargetGun;
  Ref<ClanWarBossGun> bossMainWeanponCenter, bossMainWeanponLeftRight, bossDomDomChuaLaserLeftRight,
      bossMainWeanponRau;
};
REGISTER_COMPONENT(BossDomDomClanWarAction);

struct BossDomDomClanWarCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossDomDomClanWarCollision);

}  // namespace korvane
