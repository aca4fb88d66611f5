// The twin star: a core with two pods that ride the sides of the screen. The pods take turns to move and
// fire. They stop shots, but only the core can be hurt.
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

// A pod. Each enabling parks it at the start of its path; after that it moves only during a turn
// that the core gives it, and fires when that turn ends.
class EnemyTwinStarChild : public EnemyCollisionBase {
 public:
  // Its turn.
  void ChangeSpeed() { StartRoutine(ChangeSpeedChild(speedMovement, timeMovement)); }

  void OnEnabled() override {
    EnemyCollisionBase::OnEnabled();
    HideEffect(chargeEffect);
    const Ref<PathMover> mover = GetComponent<PathMover>();
    // The edge is read from the camera at each enabling. Any other value of typeEnemyChild leaves
    // the shift as it was.
    if (typeEnemyChild == "left") mover->shift.x = Camera::MainArea().min.x;
    if (typeEnemyChild == "right") mover->shift.x = Camera::MainArea().max.x;
    mover->reverse = false;
    // Started and paused at once, so that the Resume in ChangeSpeedChild has a move to carry on.
    mover->StartMove();
    mover->Pause();
  }

  void OnVisible() override { enemyInScreen = true; }
  void OnInvisible() override { enemyInScreen = false; }

  static void Describe(Schema<EnemyTwinStarChild>& s) {
    s.Base<EnemyCollisionBase>().Fields(FIELD(typeEnemyChild), FIELD(speedMovement), FIELD(timeMovement),
                                        FIELD(listGun), FIELD(chargeEffect));
  }

 private:
  Routine ChangeSpeedChild(float newSpeed, float timeEnd) {
    const Ref<PathMover> mover = GetComponent<PathMover>();
    // With a speed of 0 the mover stays paused, but the charge effect, the wait and the shots
    // still follow.
    if (newSpeed != 0) {
      mover->speed = newSpeed;
      mover->Resume();
    } else {
      Log::Error("Chua truyen` newSpeed vao` turn manager");
    }
    ShowEffect(chargeEffect);
    co_await Seconds(timeEnd);
    HideEffect(chargeEffect);
    mover->Pause();
    // The shots come after the pause, so the pod fires from where it stopped. Off screen, the turn
    // ends without shots.
    if (listGun && enemyInScreen) listGun->StartShotRoutine();
  }

  // "left" or "right": the edge that it rides.
  std::string typeEnemyChild;
  float speedMovement = 0;
  float timeMovement = 0;
  Ref<UbhShotCtrl> listGun;
  Ref<ParticleSystem> chargeEffect;

  bool enemyInScreen = false;
};
REGISTER_COMPONENT(EnemyTwinStarChild);

class EnemyTwinStarController : public EnemyAction2017 {
 public:
  // Once in a life.
  void ChangeSpeedAndMoveLoop(float timeLoop) {
    // While the loop runs, a further call is dropped along with its timeLoop.
    if (!turns.IsRunning()) turns = StartRoutine(StartChangeSpeedAndLoop(timeLoop));
  }

  bool AcceptsSupport() const override { return false; }

  static void Describe(Schema<EnemyTwinStarController>& s) {
    s.Base<EnemyAction2017>().Fields(FIELD(enemyTwinStarChild).Required());
    s.Operations(OP(ChangeSpeedAndMoveLoop));
  }

 private:
  Routine StartChangeSpeedAndLoop(float timeLoop) {
    // With two pods, turns 1, 2, 3 pick entries 1, 0, 1, so the second in the list begins.
    for (size_t turn = 1;; ++turn) {
      co_await Seconds(timeLoop);
      // Not awaited: timeLoop counts from start to start, and a pod whose timeMovement is longer
      // still moves when the next one sets off.
      enemyTwinStarChild.at(turn % enemyTwinStarChild.size())->ChangeSpeed();
    }
  }

  std::vector<Ref<EnemyTwinStarChild>> enemyTwinStarChild;
  RoutineHandle turns;
};
REGISTER_COMPONENT(EnemyTwinStarController);

}  // namespace korvane
