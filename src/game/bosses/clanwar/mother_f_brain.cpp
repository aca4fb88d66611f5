// MotherFBrain, the clan-war brain: a target gun, small satellites with two sets of guns, a turning ring of
// large satellites that fire under shields, and circles that pulse around the ship.
#include "engine/base/random.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

// Seconds between the ring showing and its first two satellites joining it.
constexpr float kSatellitesArrive = 3;
constexpr float kShieldRises = 0.75f;
constexpr int kCirclesLookedAt = 2;
// The attack ends this many pulses before the phase's number: the circles then finish theirs.
constexpr int kPulsesLeftToFinish = 2;

// Empty references are skipped, so a template may leave some of the objects unset.
void ShowAll(const std::vector<Ref<Object>>& objects, bool shown) {
  for (const Ref<Object>& item : objects)
    if (item) item->SetActive(shown);
}

}  // namespace

struct BossMotherFBrainTargetGun : ClanWarBossGun {
  BossMotherFBrainTargetGun() : ClanWarBossGun({.windUp = 2, .burst = 2.5f}) {}
};
REGISTER_COMPONENT(BossMotherFBrainTargetGun);

// The small satellites: their main guns take the bullet data, their second guns a list of their own. Either
// wind-down puts out every charge effect.
class BossMotherFBrainVeTinhNho : public ClanWarBossGun {
 public:
  BossMotherFBrainVeTinhNho() : ClanWarBossGun({.windUp = 2, .burst = 2.5f}) {}

  // The base's bulletData gets nothing from an attack here, so step 2 and the stop are overridden
  // to work on this list.
  void HandOver(std::vector<BulletData> data) override { bulletDataMainGun = std::move(data); }
  void ShootMainWeaponStep2() override {
    FireList(bulletDataMainGun);
    Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
  }
  void StopShootMainWeapon() override {
    // Has to match the default routine name of FireList. It keeps guns whose turn has not come
    // from starting, and StopList then ends those already firing.
    StopRoutine("fire");
    StopList(bulletDataMainGun);
  }

  // Shares its timing with the main guns: firing starts 2 seconds after this call and stops 2.5
  // seconds later.
  void ShootSecondWeaponStep1() {
    ShowEffects(effectStep1Gun);
    Delay(this, timing.windUp, [this] { ShootSecondWeaponStep2(); });
  }
  void ShootSecondWeaponStep2() {
    if (!object->IsActiveInScene()) return;
    // The routine has a name of its own, so the main guns' stop leaves it running and the two
    // attacks can overlap.
    StartRoutine("second", FireSecond(bulletDataSecondGun));
    Delay(this, timing.burst, [this] { ShootSecondWeaponStep3(); });
  }
  void ShootSecondWeaponStep3() {
    StopRoutine("second");
    for (const BulletData& data : bulletDataSecondGun)
      if (data.bulletInfo) data.bulletInfo->StopShotRoutine();
    HideEffects(effectStep1Gun);
  }

  static void Describe(Schema<BossMotherFBrainVeTinhNho>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(bulletDataMainGun), FIELD(bulletDataSecondGun));
    s.Operations(OP(ShootSecondWeaponStep1), OP(ShootSecondWeaponStep2), OP(ShootSecondWeaponStep3));
  }

  std::vector<BulletData> bulletDataMainGun;
  // Written directly by ShootVeTinhNhoSecondGun, which has to do so before step 1; HandOver does
  // not touch it.
  std::vector<BulletData> bulletDataSecondGun;

 private:
  static Routine FireSecond(std::vector<BulletData> guns) { return ShootBullet(std::move(guns)); }
};
REGISTER_COMPONENT(BossMotherFBrainVeTinhNho);

// One large satellite's gun, which fires for `timeShowShield` seconds under its shield.
class BossMotherFBrainVeTinhToMainGun : public Component {
 public:
  // The shield goes up first and the gun follows 0.75 seconds later, so with a timeShowShield of 2
  // the shield stands for 2.75 seconds in all.
  void ShowShieldStep1() {
    if (effectShield) effectShield->SetActive(true);
    Delay(this, kShieldRises, [this] { ShowShieldStep2(); });
  }
  void ShowShieldStep2() {
    ShootMainGun();
    Delay(this, timeShowShield, [this] { ShowShieldStep3(); });
  }
  void ShowShieldStep3() {
    StopShootMainGun();
    if (effectShield) effectShield->SetActive(false);
  }
  // Its shot list repeats until the shield goes down.
  void ShootMainGun() {
    if (!object->IsActiveInScene() || !gun) return;
    // Set before the start, so that the list repeats from this run on. A looping gun does not end
    // by itself, which is why step 3 and OnDisabled both stop it.
    gun->m_loop = true;
    gun->StartShotRoutine();
  }
  void StopShootMainGun() {
    if (gun) gun->StopShotRoutine();
  }
  void OnDisabled() override { StopShootMainGun(); }

  static void Describe(Schema<BossMotherFBrainVeTinhToMainGun>& s) {
    s.Base<Component>().Fields(FIELD(gun), FIELD(effectShield), FIELD(timeShowShield));
    s.Operations(OP(ShowShieldStep1), OP(ShowShieldStep2), OP(ShowShieldStep3));
  }

 private:
  Ref<UbhShotCtrl> gun;
  Ref<Object> effectShield;
  float timeShowShield = 0;
};
REGISTER_COMPONENT(BossMotherFBrainVeTinhToMainGun);

// The ring of large satellites: two join it a moment after it shows, two more when the boss adds them, and
// now and then it turns faster for a while.
class BossMotherFBrainVeTinhTo : public Component {
 public:
  void AddVeTinhPhare2() { ShowAll({objVetinh3, objVetinh4}, true); }
  // Halving the tween's duration, 8 to 4 by default, doubles the turning speed until RunNormally
  // sets it back after timneRotationFast seconds.
  void ChangeDurationRotation() {
    if (tweenRotation) tweenRotation->duration = intDurationFast;
    ShowAll(fxRotationFastList, true);
    Delay(this, timneRotationFast, [this] { RunNormally(); });
  }

  void OnEnabled() override {
    Delay(this, kSatellitesArrive, [this] { ShowAll({objVetinh1, objVetinh2}, true); });
  }
  // Brings the ring back to its opening state: at the next showing two satellites join again, and
  // the other two wait for AddVeTinhPhare2. RunNormally ends a fast spell that was cut short.
  void OnDisabled() override {
    ShowAll({objVetinh1, objVetinh2, objVetinh3, objVetinh4}, false);
    RunNormally();
  }

  static void Describe(Schema<BossMotherFBrainVeTinhTo>& s) {
    s.Base<Component>().Fields(FIELD(tweenRotation), FIELD(intDurationNormal), FIELD(intDurationFast),
                               FIELD(timneRotationFast), FIELD(objVetinh1), FIELD(objVetinh2),
                               FIELD(objVetinh3), FIELD(objVetinh4), FIELD(fxRotationFastList),
                               FIELD(listVeTinhTo));
    s.Operations(OP(AddVeTinhPhare2), OP(ChangeDurationRotation));
  }

  std::vector<Ref<BossMotherFBrainVeTinhToMainGun>> listVeTinhTo;

 private:
  void RunNormally() {
    if (tweenRotation) tweenRotation->duration = intDurationNormal;
    ShowAll(fxRotationFastList, false);
  }

  Ref<RotationTween> tweenRotation;
  float intDurationNormal = 8;
  float intDurationFast = 4;
  float timneRotationFast = 2;
  Ref<Object> objVetinh1, objVetinh2, objVetinh3, objVetinh4;
  std::vector<Ref<Object>> fxRotationFastList;
};
REGISTER_COMPONENT(BossMotherFBrainVeTinhTo);

// Declared ahead because the circle and its attack refer to each other; the circle's methods are
// defined after both classes.
class BossMotherFBrainCircleScale;

// One circle: each run of its scale tween is a pulse, whose end calls DeActive.
class CircleScaleControll : public Component {
 public:
  void OnEnabled() override;
  void DeActive();
  static void Describe(Schema<CircleScaleControll>& s);

  // Set by EndCircleScale for a circle still in its pulse. The circle goes out when that pulse
  // ends, and clears the flag for its next showing.
  bool isDeActive = false;

 private:
  Ref<ScaleTween> tweenScale;
  Ref<RotationTween> tweenRotation;
  Ref<BossMotherFBrainCircleScale> circleScale;
};

// The circle attack: its circles show one after another and pulse until the phase's number of pulses.
class BossMotherFBrainCircleScale : public Component {
 public:
  void OnEnabled() override {
    // The boss is looked up by its tag only while bossAction is unset; a known one gives an empty
    // reference here and skips the search.
    if (const Ref<Object> boss = bossAction ? Ref<Object>{} : Scenes::FindByTag("Boss10"))
      bossAction = boss->GetComponent<ClanWarBossAction>();
    // Has to come after the lookup, because SetCount asks for the boss's phase. A phase number of
    // 2 or less marks the circles at once, and each then pulses a single time.
    SetCount(0);
    StartRoutine(Appear());
  }
  int GetNumberCircleInPhase(int phase) const {
    // phase counts from 0, so 1 takes the number of Phase2 and 2 that of Phase3. Any other value
    // takes that of Phase1.
    return phase == 2 ? numberCircle_Phase3 : phase == 1 ? numberCircle_Phase2 : numberCircle_Phase1;
  }
  void SetCount(int value) {
    count = value;
    // count adds up the pulses of all circles. With two circles and a number of 6, the fourth
    // pulse marks both; one then finishes its running pulse and the other does one more, which
    // makes six.
    if (count >= GetNumberCircleInPhase(bossAction ? bossAction->phase : 0) - kPulsesLeftToFinish)
      EndCircleScale();
  }
  int Count() const { return count; }
  void EndCircleScale() {
    for (const Ref<CircleScaleControll>& circle : circleScaleElement)
      if (circle) circle->isDeActive = true;
  }
  // Called by a circle that has just gone out. While either of the first two circles is still
  // active the attack stays; otherwise its whole object is hidden until CircleScale shows it
  // again.
  void DeActive() {
    SetCount(0);
    for (int index = 0; index < kCirclesLookedAt && index < std::ssize(circleScaleElement); ++index)
      if (circleScaleElement[index]->object->IsActiveSelf()) return;
    object->SetActive(false);
  }

  static void Describe(Schema<BossMotherFBrainCircleScale>& s) {
    s.Base<Component>().Fields(FIELD(circleScaleElement), FIELD(timeBetween), FIELD(numberCircle_Phase1),
                               FIELD(numberCircle_Phase2), FIELD(numberCircle_Phase3), FIELD(bossAction));
    s.Operations(OP(GetNumberCircleInPhase));
  }

 private:
  Routine Appear() {
    // Loops over a copy, so a change to the member during a wait cannot invalidate the loop. With
    // timeBetween at 3 the circles show at 0, 3 and 6 seconds.
    for (const Ref<CircleScaleControll>& circle : std::vector(circleScaleElement)) {
      if (circle) circle->object->SetActive(true);
      co_await Seconds(timeBetween);
    }
  }

  std::vector<Ref<CircleScaleControll>> circleScaleElement;
  float timeBetween = 3;
  int numberCircle_Phase1 = 0, numberCircle_Phase2 = 0, numberCircle_Phase3 = 0;
  Ref<ClanWarBossAction> bossAction;
  int count = 0;
};
REGISTER_COMPONENT(BossMotherFBrainCircleScale);

void CircleScaleControll::OnEnabled() {
  if (!circleScale) circleScale = object->GetComponentInParent<BossMotherFBrainCircleScale>();
  // The casts give both pointers one type, which the braced list needs. Both tweens are restarted
  // because DeActive leaves them disabled when a circle goes out.
  for (TweenComponent* tween :
       {static_cast<TweenComponent*>(tweenRotation.Get()), static_cast<TweenComponent*>(tweenScale.Get())})
    if (tween) tween->Restart();
}

void CircleScaleControll::DeActive() {
  if (tweenScale) tweenScale->SetEnabled(false);
  if (isDeActive) {
    // Left set, the flag would end the next showing after one pulse.
    isDeActive = false;
    if (tweenRotation) tweenRotation->SetEnabled(false);
    // Hidden before the attack is told: BossMotherFBrainCircleScale::DeActive looks for active
    // circles and would otherwise still find this one and keep the attack on screen.
    object->SetActive(false);
    if (circleScale) circleScale->DeActive();
    return;
  }
  // This call can mark this very circle. It still restarts below and goes out at the end of that
  // last pulse.
  if (circleScale) circleScale->SetCount(circleScale->Count() + 1);
  if (tweenScale) tweenScale->Restart();
}

void CircleScaleControll::Describe(Schema<CircleScaleControll>& s) {
  s.Base<Component>().Fields(FIELD(tweenScale), FIELD(tweenRotation), FIELD(circleScale), FIELD(isDeActive));
  s.Operations(OP(DeActive));
}
REGISTER_COMPONENT(CircleScaleControll);

class BossMotherFBrainClanWarAction : public ClanWarBossAction {
 public:
  void ShootTarget() { Attack("ShootTarget", bossGunTarger); }
  void ShootVeTinhNho() { Attack("ShootVeTinhNho", bossVeTinhNho); }
  void ShootVeTinhNhoSecondGun() {
    if (!bossVeTinhNho) return;
    bossVeTinhNho->bulletDataSecondGun = GetBulletDataAction("ShootVeTinhNhoSecondGun");
    bossVeTinhNho->ShootSecondWeaponStep1();
  }
  void ChangeSpeedVeTinhTo() {
    if (bossVeTinhTo) bossVeTinhTo->ChangeDurationRotation();
  }
  void ShowShieldVeTinhTo() {
    if (!bossVeTinhTo) return;
    // Satellites that are not in the scene are passed over, so those that have not joined the ring
    // raise no shield.
    for (const Ref<BossMotherFBrainVeTinhToMainGun>& gun : bossVeTinhTo->listVeTinhTo)
      if (gun && gun->object->IsActiveInScene()) gun->ShowShieldStep1();
  }
  void AddVeTinhTo() {
    if (bossVeTinhTo) bossVeTinhTo->AddVeTinhPhare2();
  }
  void CircleScale() {
    if (!bossCircleScale || listPointAround.empty()) return;
    // The index runs from 0 to the size less one, which is why an empty list returns above. The
    // position is set before the object is shown, so the circles open at the chosen point.
    bossCircleScale->object->SetPosition(listPointAround[Random::Range(0, std::ssize(listPointAround))]);
    bossCircleScale->object->SetActive(true);
  }

  // Its circles are made once, in every mode, and wait hidden.
  void OnStarted() override {
    // bossCircleScale is not a described field, so it is empty until the circles are made here;
    // the test keeps a second call from making another set.
    if (!bossCircleScale && bossCircleScalePrefab) {
      const Ref<Object> circles = Instantiate(bossCircleScalePrefab, Vec3{0}, kNoRotation);
      bossCircleScale = circles->GetComponent<BossMotherFBrainCircleScale>();
      circles->SetActive(false);
    }
    ClanWarBossAction::OnStarted();
  }

  static void Describe(Schema<BossMotherFBrainClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossGunTarger), FIELD(bossVeTinhNho), FIELD(bossVeTinhTo),
                                       FIELD(listPointAround), FIELD(bossCircleScalePrefab));
    s.Operations(OP(ShootTarget), OP(ShootVeTinhNho), OP(ShootVeTinhNhoSecondGun), OP(ChangeSpeedVeTinhTo),
                 OP(ShowShieldVeTinhTo), OP(AddVeTinhTo), OP(CircleScale));
  }

 private:
  Ref<ClanWarBossGun> bossGunTarger;
  Ref<BossMotherFBrainVeTinhNho> bossVeTinhNho;
  Ref<BossMotherFBrainVeTinhTo> bossVeTinhTo;
  std::vector<Vec3> listPointAround;
  Ref<BossMotherFBrainCircleScale> bossCircleScale;
  Template bossCircleScalePrefab;
};
REGISTER_COMPONENT(BossMotherFBrainClanWarAction);

struct BossMotherFBrainCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossMotherFBrainCollision);

}  // namespace korvane
