// The Overmind. Its eye aims at the ship, its two stalks spray, and bladed moons circle it and stop the
// player's shots. With a third of its hit points left it calls two more moons and fires more.
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/boss_gun.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kFirstMoonsDelay = 3;

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
  for (const Ref<Object> each : objects)
    each->SetActive(active);
}

}  // namespace

struct Boss10Collision : BossCollision {
  Boss10Collision() : BossCollision({.changesForm = true}) {}
};
REGISTER_COMPONENT(Boss10Collision);

// The stalks derive from it and so share its wind-up of two seconds.
struct Boss10GunTarger : BossGun {
  Boss10GunTarger() : BossGun({.windUp = 2}) {}
};
REGISTER_COMPONENT(Boss10GunTarger);

// The stalks.
struct Boss10VeTinhNho : Boss10GunTarger {};
REGISTER_COMPONENT(Boss10VeTinhNho);

// The moons.
class Boss10VeTinhTo : public Component {
 public:
  void AddVeTinhPhare2() { SetAllActive(secondPair, true); }

  // With the defaults an orbit takes 4 seconds instead of 8 for the next 2 seconds, so at an even
  // pace the moons cover half a circle in that time rather than a quarter.
  void ChangeDurationRotation() {
    SpinFast(true);
    Delay(this, timneRotationFast, [this] { SpinFast(false); });
  }

  // Each enabling starts with the first pair alone, after the delay; the second pair waits for the
  // next change of form.
  void OnEnabled() override {
    Delay(this, kFirstMoonsDelay, [this] { SetAllActive(firstPair, true); });
  }

  // Puts back what the other methods switch on, whatever the moment, so that the next enabling
  // begins without moons and at the normal pace.
  void OnDisabled() override {
    SetAllActive(firstPair, false);
    SetAllActive(secondPair, false);
    SpinFast(false);
  }

  static void Describe(Schema<Boss10VeTinhTo>& s) {
    s.Base<Component>().Fields(FIELD(tweenRotation).Required(), FIELD(intDurationNormal),
                               FIELD(intDurationFast), FIELD(timneRotationFast), FIELD(firstPair),
                               FIELD(secondPair), FIELD(fxRotationFastList));
  }

 private:
  // Pace and effects change together here. The tween's own duration is overwritten from the first
  // call on, so intDurationNormal must hold the pace wanted between fast spins.
  void SpinFast(bool fast) {
    tweenRotation->duration = fast ? intDurationFast : intDurationNormal;
    SetAllActive(fxRotationFastList, fast);
  }

  Ref<RotationTween> tweenRotation;
  // Seconds of one orbit, and how long a fast spin lasts.
  float intDurationNormal = 8;
  float intDurationFast = 4;
  float timneRotationFast = 2;
  // Either pair may be left empty, and then SetAllActive has nothing to do.
  std::vector<Ref<Object>> firstPair;
  std::vector<Ref<Object>> secondPair;
  std::vector<Ref<Object>> fxRotationFastList;
};
REGISTER_COMPONENT(Boss10VeTinhTo);

class Boss10Action : public BossAction {
 public:
  void ShootTarget(int timeDelay) { StartWeapon("Target", timeDelay, boss10GunTarger); }

  void ShootVeTinhNho(int timeDelay) { StartWeapon("Stalks", timeDelay, boss10VeTinhNho); }

  void ChangeSpeedVeTinhTo(int timeDelay) {
    // The moons are no BossGun, so their order goes through StartAttack with a callback instead of
    // StartWeapon.
    StartAttack("Spin", timeDelay, [this] { boss10VeTinhTo->ChangeDurationRotation(); });
  }

  void OnFormChanged() override { boss10VeTinhTo->AddVeTinhPhare2(); }

  static void Describe(Schema<Boss10Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss10GunTarger).Required(), FIELD(boss10VeTinhNho).Required(),
                                FIELD(boss10VeTinhTo).Required());
    s.Operations(OP(ShootTarget), OP(ShootVeTinhNho), OP(ChangeSpeedVeTinhTo));
  }

 private:
  Ref<Boss10GunTarger> boss10GunTarger;
  Ref<Boss10VeTinhNho> boss10VeTinhNho;
  Ref<Boss10VeTinhTo> boss10VeTinhTo;
};
REGISTER_COMPONENT(Boss10Action);

}  // namespace korvane
