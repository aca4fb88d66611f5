// The patterns that fire missiles and item weapons. Guns reach them through content alone.
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/bullets/ubh_bullet_player.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/player/weapons/missiles.h"

namespace korvane {

// A pattern of a gun that a pickup has lent to the ship, and that hangs below it.
class ItemShot : public ShotPattern {
 protected:
  Ref<Bullet> TakeItemBullet(int Aircraft::* damage) {
    const Ref<Bullet> bullet = TakeBullet();
    const Ref<Aircraft> ship = object->GetComponentInParent<Aircraft>();
    if (bullet && ship) bullet->GetComponent<BulletItemValue>()->SetValueStart((*ship).*damage);
    return bullet;
  }
};

// Heat missiles: one after another they drift out around the ship, then take the enemies in view in turn.
class CtrMissileFindAllEnemy : public ItemShot {
 public:
  void Shot() override { StartRoutine(Salvo(FindEnemiesOnScreen())); }

  static void Describe(Schema<CtrMissileFindAllEnemy>& s) {
    s.Base<ShotPattern>().Fields(FIELD(timeNextMissile));
  }

 private:
  Routine Salvo(std::vector<Ref<Object>> enemies) {
    for (int i = 0; i < m_bulletNum; ++i) {
      FireAt(enemies.empty() ? Ref<Object>() : enemies[i % enemies.size()]);
      co_await Seconds(timeNextMissile);
    }
  }

  void FireAt(Ref<Object> enemy) {
    constexpr float kScatter = 1.5f;
    constexpr float kScatterSeconds = 0.75f;
    const Ref<Bullet> missile = TakeItemBullet(&Aircraft::damageHeatMissile);
    if (!missile) return;
    const Vec3 drift{Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter), 0};
    Tweens::Move(missile->object, drift, kScatterSeconds).SetRelative();
    missile->object->SetRotation(object->Rotation());
    missile->GetComponent<MissileFindAllEnemy>()->FindTarget(enemy);
  }

  float timeNextMissile = 0.2f;
};
REGISTER_COMPONENT(CtrMissileFindAllEnemy);

// The wave cutter: line after line of blades in a fan. Each pause follows the ship's clock as it begins,
// which the skill that slows the enemy quickens, so a slow-down that starts or ends in a volley paces the
// lines left.
class BulletItemNWayShot : public ItemShot {
 public:
  void Shot() override {
    if (!CanFireLines(m_wayNum)) return;
    const auto blades = [this](int way, int) {
      const Ref<Bullet> blade = TakeItemBullet(&Aircraft::damageWaveCutter);
      if (blade) Launch(*blade, m_bulletSpeed, FanAngle(way, m_wayNum, m_centerAngle, m_betweenAngle));
      return bool(blade);
    };
    FireLines(m_wayNum, m_nextLineDelay, blades, LinePause::OnLocalClock);
  }

  static void Describe(Schema<BulletItemNWayShot>& s) {
    s.Base<ShotPattern>().Fields(FIELD(m_wayNum), FIELD(m_centerAngle), FIELD(m_betweenAngle),
                                 FIELD(m_nextLineDelay));
  }

 private:
  int m_wayNum = 5;
  float m_centerAngle = 180;
  float m_betweenAngle = 10;
  float m_nextLineDelay = 0.1f;
};
REGISTER_COMPONENT(BulletItemNWayShot);

// One missile, which chooses its own target.
class CtrlMissilePlayer : public TessarShootSetData {
 public:
  void Shot() override {
    const Ref<UbhBulletPlayer> missile = TakeBullet().As<UbhBulletPlayer>();
    if (!missile) return;
    missile->object->SetRotation(object->Rotation());
    missile->GetComponent<MissileHommingCtrl>()->FindTarget();
    ChangePower();
    missile->SetPower(spriteUse, powerUse, {}, TypeGunPlayerShotBulletHell::None);
  }
};
REGISTER_COMPONENT(CtrlMissilePlayer);

}  // namespace korvane
