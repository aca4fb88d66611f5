// The mosquito trembles before it fires, and whirls while it fires its crazy gun.
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/crazy/crazy_enemy.h"

namespace korvane {

class EnemyMuoiCrazy : public CrazyEnemy {
 public:
  void ChangeAnimAtk_To_Idle() override {
    CrazyEnemy::ChangeAnimAtk_To_Idle();
    // Ends the trembling and the whirl together with the attack, as the path resumes.
    HoldStill();
  }

  void OnEnabled() override {
    CrazyEnemy::OnEnabled();
    HoldStill();
  }

  static void Describe(Schema<EnemyMuoiCrazy>& s) {
    s.Base<CrazyEnemy>().Fields(FIELD(tweenPosition).Required(), FIELD(tweenRotation).Required());
  }

 private:
  void BeginAttack() override {
    tweenPosition->Restart();
    // The base waits out the wind-up and then calls the Strike below, so the trembling fills that
    // time.
    CrazyEnemy::BeginAttack();
  }

  void Strike() override {
    if (isCrazy) tweenRotation->Restart();
    CrazyEnemy::Strike();
  }

  void HoldStill() {
    tweenPosition->SetEnabled(false);
    tweenRotation->SetEnabled(false);
    // The whirl may be cut off at any angle, and stopping the tween is not relied on to straighten
    // the body.
    tweenRotation->object->SetLocalRotation(kNoRotation);
  }

  Ref<PositionTween> tweenPosition;
  Ref<RotationTween> tweenRotation;
};
REGISTER_COMPONENT(EnemyMuoiCrazy);

}  // namespace korvane
