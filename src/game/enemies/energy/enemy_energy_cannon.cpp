// Stops, turns part of the way towards the ship, and fires one beam when its two charge lines have met.
#include "core/util/helper_hask.h"
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "kit/delay.h"

namespace korvane {
namespace {

// One step at this speed is a third of the way.
constexpr float kAimSpeed = 20;
constexpr float kAfterburnSeconds = 0.25f;

}  // namespace

class EnemyEnergyCannon : public EnemyAbility {
 public:
  void StartRotateChargeLoop(float timeLoop) {
    BeginLoop(timeLoop, [this] { Charge(); });
  }
  // The template binds it to the end of a charge line's turn.
  void StartShootAfterCharge();

  void OnDisabled() override { ShowChargeLines(false); }
  static void Describe(Schema<EnemyEnergyCannon>& s);

 private:
  void Charge();
  void ResetChargeAfterShoot();
  void ShowChargeLines(bool shown);

  Ref<EnemyBeam> beam;
  std::vector<Ref<RotationTween>> chargeLines;
  float timeActiveLaser = 1.5f;
};

void EnemyEnergyCannon::StartShootAfterCharge() {
  ShowChargeLines(false);
  SetTrigger("isAttack2");
  beam->Burn();
  Delay(this, timeActiveLaser + kAfterburnSeconds, [this] { ResetChargeAfterShoot(); });
}

void EnemyEnergyCannon::Charge() {
  PausePath();
  if (const std::optional<Vec2> ship = ShipPosition()) HelperHask::LookAtToPosition(*ship, object, kAimSpeed);
  SetTrigger("isAttack1");
  ShowChargeLines(true);
  beam->Charge();
}

void EnemyEnergyCannon::ResetChargeAfterShoot() {
  beam->Extinguish();
  SetTrigger("isAttack3");
  object->SetAngle(0);
  ResumePath();
}

void EnemyEnergyCannon::ShowChargeLines(bool shown) {
  for (const Ref<RotationTween>& line : chargeLines) {
    line->object->SetActive(shown);
    if (shown) line->Restart();
  }
}

void EnemyEnergyCannon::Describe(Schema<EnemyEnergyCannon>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(beam).Required(), FIELD(chargeLines).Required(),
                                FIELD(timeActiveLaser));
  s.Operations(OP(StartRotateChargeLoop), OP(StartShootAfterCharge));
}
REGISTER_COMPONENT(EnemyEnergyCannon);

}  // namespace korvane
