// Two components of the older rig's bullets.
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween_components.h"
#include "game/fight/battle.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"

namespace korvane {

// Knows what the loadout makes its kind of bullet worth, lets it grow anew, and ends it in a spider's silk.
// Enemies still go by the bullet's BulletPlayerValue.
class BulletPlayerController : public Component {
 public:
  NESTED_ENUM(TypeBullet, MainWeapon, MissileHoming, Laser, WindSlash, WingMan1Galting, WingMan2AutoGalting,
              SecondaryWeaponBurstShot, SecondaryWeaponChainsaw, Wingman4DouleGalting, WingMan5HomingMissile,
              SecondaryWeaponSuperSonic, MainWeaponScale);

  void OnEnabled() override {
    // Which of the rig's bullets flew, for a report of a shot that did not hurt as it should.
    Log::Error("{}", object->name);
    power = PowerIn(*GetDataShopToMain::Instance());
    if (scaleWindSlash) scaleWindSlash->Restart();
  }

  void OnTriggerEnter(Collider& other) override {
    const Ref<Bullet> bullet = object->GetComponentInParent<Bullet>();
    if (bullet && typeBullet != TypeBullet::Laser && other.HasTag("Boss4SpiderSilk")) bullet->Release();
  }

  static void Describe(Schema<BulletPlayerController>& s) {
    s.Base<Component>().Fields(FIELD(typeBullet), FIELD(power), FIELD(scaleWindSlash));
  }

 private:
  int PowerIn(const GetDataShopToMain& loadout) const {
    using enum TypeBullet;
    switch (typeBullet) {
      case MainWeapon:
      case MainWeaponScale:
        return loadout.mainWeaponPower;
      case MissileHoming:
        return loadout.missilePower;
      case WindSlash:
        return loadout.windSlashPower;
      case WingMan1Galting:
        return loadout.powerWingman1Galting;
      case WingMan2AutoGalting:
        return loadout.powerWingman2AutoGalting;
      case Wingman4DouleGalting:
        return loadout.powerWingman4DouleGalting;
      case WingMan5HomingMissile:
        return loadout.powerWingman5HomingMissile;
      case Laser:
        return power;
      default:
        return loadout.secondaryWeaponPower;
    }
  }

  TypeBullet typeBullet = TypeBullet::MainWeapon;
  int power = 0;
  Ref<ScaleTween> scaleWindSlash;
};
REGISTER_COMPONENT(BulletPlayerController);

// For its first moments it follows its target or, without one, drifts away from the player.
class BulletHomingPlayer : public Component {
 public:
  void OnEnabled() override { StartRoutine(Follow()); }

  static void Describe(Schema<BulletHomingPlayer>& s) {
    s.Base<Component>().Fields(FIELD(timeFollow), FIELD(speed), FIELD(target));
  }

 private:
  Routine Follow() {
    const Ref<Object> player = Scenes::FindByTag(Tags::kPlayer);
    for (float flown = 0; flown < timeFollow; flown += Time::Delta()) {
      co_await NextFrame();
      const Vec3 at = object->Position();
      const float step = speed * Time::Delta();
      if (target) {
        object->SetPosition(MoveTowards(at, target->Position(), step));
      } else if (player) {
        object->SetPosition(at + (at - player->Position()) * step);
      }
    }
  }

  float timeFollow = 1;
  float speed = 0;
  Ref<Object> target;
};
REGISTER_COMPONENT(BulletHomingPlayer);

}  // namespace korvane
