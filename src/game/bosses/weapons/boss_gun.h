// A boss's weapon in three steps: it winds up so that the player sees it coming, opens fire, and ceases.
// Its GunTiming says which steps follow by themselves; the others are called by content, from a clip's event
// or at the end of a shot list. Most weapons are one-line subclasses that only give a timing.
#pragma once

#include "game/enemies/attached_effects.h"

namespace engine {
class Animator;
}

namespace korvane {

class BossAction;
class UbhShotCtrl;

using Guns = std::vector<Ref<UbhShotCtrl>>;
using Animators = std::vector<Ref<Animator>>;

void StartGuns(const Guns& guns);
void StopGuns(const Guns& guns);
void SetTrigger(const Animators& animators, std::string_view trigger);

// In seconds.
struct GunTiming {
  static constexpr float kByContent = -1;

  // From step 1 to step 2, and from there to step 3.
  float windUp = kByContent;
  float burst = kByContent;
  // From step 3 until the guns stop, until the wind-up effects go out, and until the idle pose.
  float stopDelay = 0;
  float effectDelay = 0;
  float idleDelay = kByContent;
};

class BossGun : public Component {
 public:
  struct TypeGunMainWeapon {
    static void Describe(Schema<TypeGunMainWeapon>& s);

    Guns oneTypeGun;
  };

  explicit BossGun(GunTiming timing = {}) : timing(timing) {}

  // The animators get the triggers isAttack1, isAttack2, isAttack3 and isIdle in turn.
  virtual void ShootMainWeaponStep1();
  virtual void ShootMainWeaponStep2();
  virtual void ShootMainWeaponStep3();
  void ChangeAnim_Atk_To_Idle();
  // Only stops the guns. Content also knows it as FinishTweenShootMainWeapon.
  virtual void StopShootMainWeapon();
  // For trying a weapon by itself.
  void StartShootTest();

  // The one that it hangs on.
  Ref<BossAction> Boss() const;

  // Overrides call this too.
  void OnDisabled() override;
  static void Describe(Schema<BossGun>& s);

 protected:
  // One of listTypeGun, but not the last one again; without types, the list for the boss's form.
  Guns ChooseGuns();

  GunTiming timing;
  AttachedEffects effectStep1Gun;
  Animators anim;
  Guns gunCtrlList;
  // For the second form. Without it the first list serves.
  Guns gunCtrlListPhase2;
  Guns gunCtrlListUse;

 private:
  std::vector<TypeGunMainWeapon> listTypeGun;
  int valueChoose = 0;
};

// What stops other weapons makes this one fire again, so its shot list must end by itself.
class RestartingGun : public BossGun {
 public:
  using BossGun::BossGun;

  void StopShootMainWeapon() override { StartGuns(gunCtrlList); }
};

}  // namespace korvane
