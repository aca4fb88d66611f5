// A turret that swings out from a ship, spins, fires and snaps back. No ship carries one; its template binds
// ResetPosition to the end of the spin.
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {

class Aircraft13SecondGunController : public Component {
 public:
  void StartRotate() {
    tweenScale->Restart();
    Tweens::MoveLocal(object, kSwungOut, kSwingSeconds).OnComplete(this, [this] {
      tweenScale->SetEnabled(false);
    });
    Delay(this, kSecondsBeforeSpin, [this] { tweenRotation->Restart(); });
  }

  // After a spin of a whole turn or more it stays folded.
  void ResetPosition() {
    gun->StartShotRoutine();
    Fold();
    const float pause = 2 * SecondsForHalfTurn() - tweenRotation->duration - kSecondsBeforeSpin;
    Delay(this, pause, [this] { StartRotate(); });
  }

  // Starts the row of turrets, each half a turn after the one before.
  Routine StartAction() {
    for (const Ref<Aircraft13SecondGunController>& turret : bulletRotate) {
      turret->StartRotate();
      co_await Seconds(SecondsForHalfTurn());
    }
  }

  void StopShoot() {
    StopAllRoutines();
    Tweens::Kill(object);
    tweenScale->SetEnabled(false);
    Fold();
  }

  static void Describe(Schema<Aircraft13SecondGunController>& s) {
    s.Base<Component>().Fields(FIELD(tweenRotation).Required(), FIELD(tweenScale).Required(),
                               FIELD(gun).Required(), FIELD(bulletRotate));
    s.Operations(OP(StartRotate), OP(ResetPosition), OP(StartAction), OP(StopShoot));
  }

 private:
  static constexpr Vec3 kSwungOut{-0.7f, -0.7f, 0};
  static constexpr float kSwingSeconds = 0.75f;
  static constexpr float kSecondsBeforeSpin = 0.5f;

  float SecondsForHalfTurn() const { return 180 * tweenRotation->duration / tweenRotation->to; }

  void Fold() {
    tweenRotation->SetEnabled(false);
    tweenRotation->object->SetLocalAngle(0);
    object->SetLocalScale(Vec3(0));
    object->SetLocalPosition(Vec3(0));
  }

  Ref<RotationTween> tweenRotation;
  Ref<ScaleTween> tweenScale;
  Ref<UbhShotCtrl> gun;
  std::vector<Ref<Aircraft13SecondGunController>> bulletRotate;
};
REGISTER_COMPONENT(Aircraft13SecondGunController);

}  // namespace korvane
