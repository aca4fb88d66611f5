// The two skills whose weapon is no gun: Twilight X's laser and the Thunderbolt's lightning. A 2v2 partner's
// are only for show, since its hits arrive from the partner.
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/ship_skill.h"
#include "game/fight/weapons/sorn_laser.h"
#include "game/player/weapons/sorn_lightning_bolt.h"
#include "kit/delay.h"

namespace korvane {

class Aircraft7TwilightX : public ShipSkill {
 public:
  void OnCreated() override {
    laserHitScript->OnLaserDamageTarget().Add(this,
                                              [this](const RayHit& hit) { LaserOnOnLaserHitTriggered(hit); });
  }

  static void Describe(Schema<Aircraft7TwilightX>& s) {
    s.Base<ShipSkill>().Fields(FIELD(laserHitScript).Required());
  }

 private:
  // The beam burns through the wind-up too.
  void ShootActiveSkill() override {
    WindUp(timeHideFxShootActiveSkill);
    laserHitScript->object->SetActive(true);
    burning.Dispose();
    burning = Delay(
        this, timeHideFxShootActiveSkill + Ship().SkillDuration(),
        [this] { laserHitScript->object->SetActive(false); }, TimeKind::Real);
  }

  // A report of a fight tells each burn by the power that it took off.
  void LaserOnOnLaserHitTriggered(const RayHit& hit) {
    const Aircraft& ship = Ship();
    if (!ship.playerInitScript->IsLocal()) return;
    const int power = ship.powerGunActiveSkill;
    if (SornLaser::BurnOrTell(hit, power, "Aircaft7"))
      Log::Debug("<color=#00fff9>LaserOnOnLaserHitTriggered:{}</color>", power);
  }

  Ref<SornLaser> laserHitScript;
  DisposableCoroutine burning;
};
REGISTER_COMPONENT(Aircraft7TwilightX);

class Aircraft10ThunderBolt : public ShipSkill {
 public:
  static void Describe(Schema<Aircraft10ThunderBolt>& s) {
    s.Base<ShipSkill>().Fields(FIELD(sornLightningBolt).Required());
  }

 private:
  void ShootActiveSkill() override {
    const Aircraft& ship = Ship();
    WindUp(timeHideFxShootActiveSkill + ship.SkillTimeBonus());
    const int damage = ship.playerInitScript->IsLocal() ? ship.powerGunActiveSkill : 0;
    sornLightningBolt->ActiveLightning(damage, ship.SkillDuration());
  }

  Ref<SornLightningBolt> sornLightningBolt;
};
REGISTER_COMPONENT(Aircraft10ThunderBolt);

}  // namespace korvane
