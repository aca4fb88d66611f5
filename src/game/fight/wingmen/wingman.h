// A drone that flies beside the ship and fires with it. There is one class for all nine: a type brings its
// level table, its row of rank skills and a template with its gun. Every drone is overcharged for a while
// when the ship uses its skill, and takes revenge when the ship loses a life.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"
#include "engine/tween/tween.h"
#include "game/fight/gun_types.h"

namespace korvane {

class PlayerInit;
class WingmanGun;
struct WingmanRankSkill;

class Wingman : public Component {
 public:
  // Before its first frame. The slot is LeftWingman or RightWingman.
  void InitData(WingmanTypeEnum type, Rank newRank, TypePlaneShot slot);
  // Gives the rank skills again, to a backup ship.
  void ReloadData();

  WingmanTypeEnum WingmanType() const { return wingmanType; }
  TypePlaneShot TypeWingmanShotBulletHell() const { return typeWingmanShotBulletHell; }
  bool HasSkillRank(Rank wanted) const { return rank >= wanted; }
  // Calamity and Salvation fly together, and each fires the other's gun too.
  bool IsInPair() const;

  void AddPowerLevel(int amount);
  // Adds a fraction to a multiplier that starts at 1.
  void ChangeMainWeaponPowerPercent(float amount);

  void ShootMainWeapon();
  void StopShootMainWeapon();

  void OverCharge_ChangePowerDrone();
  void Revenge();

  void OnStarted() override { Equip(); }
  static void Describe(Schema<Wingman>& s);

  Ref<PlayerInit> playerInitScript;
  int mainWeaponPowerLevel = 0;
  int mainWeaponPower = 0;
  SpriteName mainWeaponSprite;
  int mainWeaponPowerExtra = 0;
  SpriteName mainWeaponSpriteExtra;

 private:
  // The sum of what the rank skills have granted to a reaction.
  struct Reaction {
    void Add(float moreAmount, float moreSeconds) {
      amount += moreAmount;
      seconds += moreSeconds;
    }

    float amount = 0;
    float seconds = 0;
  };

  void Equip();
  void InitDataByRank();
  void Grant(const WingmanRankSkill& skill);
  void LoadMainWeaponPowerData();
  void SetGunPace(float percent);
  void ShowReaction(float seconds, std::function<void()> end);
  void EndReactions();

  Ref<WingmanGun> gun;
  // Only Calamity and Salvation have these two.
  Ref<WingmanGun> extraGun;
  Ref<Object> pairLook;
  Ref<Object> effectDrone;
  // One for every thirty levels.
  std::vector<SpriteName> listSpriteMainWeaponBullet;
  std::vector<SpriteName> listSpriteMainWeaponBulletExtra;

  WingmanTypeEnum wingmanType = WingmanTypeEnum::GatlingGun;
  Rank rank = Rank::C;
  TypePlaneShot typeWingmanShotBulletHell = TypePlaneShot::LeftWingman;
  float mainWeaponPowerPercent = 1;

  Reaction overcharge;
  Reaction revenge;
  bool isTakingRevenge = false;
  std::vector<Tween> reactionEnds;
};

}  // namespace korvane
