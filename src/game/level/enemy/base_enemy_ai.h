// The scripted enemy, whose turn hands it its hit points, a chain of moves and a change of path.
#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "game/fight/base_enemy.h"

namespace engine {
class SpriteRenderer;
}

namespace korvane {

class UbhShotCtrl;

struct EFirstProperty {
  static void Describe(Schema<EFirstProperty>& s);

  // Negative: the template's.
  int score = -1;
  int HP = -1;
  float speed = 3;
  Ease easeType = Ease::Linear;
  bool moveToPath = false;
  int startPoint = 0;
};

// What happens at one waypoint of the new path.
struct DataActionSetPath {
  NESTED_ENUM(ActionSetPath, SpeedChange = 2, PauseMove = 4, Shotting = 8);
  static void Describe(Schema<DataActionSetPath>& s);

  std::vector<ActionSetPath> actionSetPath;
  int point = 0;
  // The new speed, and the seconds before it.
  Vec2 dataSpeed{0};
  // The seconds of the pause, and those before the guns start.
  Vec2 delayPauseMove{0};
};

struct AttrSetPath {
  // PathTurnES takes the turn's own path again, with the ease that it had.
  NESTED_ENUM(TypeSetPath, NewPath, NewPathES, PathTurnES);
  static void Describe(Schema<AttrSetPath>& s);

  TypeSetPath setPathType = TypeSetPath::PathTurnES;
  Ease easyNew = Ease::Linear;
  Template newPath;
  // Before dataAction is bound; negative: never.
  float delaySetPath = 0;
  std::vector<DataActionSetPath> dataAction;
};

// One move of the chain.
struct DataTweenGoToPoint {
  // Shoot as it starts, shoot as it ends, leave the chain for the new path.
  NESTED_ENUM(TypeShot, ShotOPlay = 2, ShotODone = 4, SwitchSNP = 8);
  static void Describe(Schema<DataTweenGoToPoint>& s);

  std::vector<TypeShot> typeTimeShot;
  // Before the guns start: at its start and at its end.
  Vec2 delayShot{0};
  Ease easeType = Ease::Linear;
  Vec2 position{0};
  bool isRelative = false;
  Vec2 durationNDelay{0};
  LoopType loopType = LoopType::Restart;
  int numberLoop = 1;
  // Its right side turns towards the goal, taking speedLook seconds.
  bool lookAhead = false;
  float speedLook = 0.5f;
  // The angle that it turns to afterwards, if above 0.
  float lookBottomComplete = -1;
};

struct ExtrasAction {
  static void Describe(Schema<ExtrasAction>& s);

  float delayShooting = 0;
  float delayResume = 0;
  Template itemObj;
};

class BaseEnemyAI : public BaseEnemy {
 public:
  void SetupFirstProperty(const EFirstProperty& first);
  // Leaves the path and begins the chain of moves.
  void SetGoToPoint();
  void SetNewPath();
  void StartShotingGun();
  void StartShottingGunWithDelay() { StartGunsAfter(extraA.delayShooting); }
  void StopShotingGun();
  void StopPathAfterDelay();
  void SpawnItem();
  void ForceDie();
  void DebugTest(std::string_view text);

  void Die(EnemyKilledBy type) override;
  // Only the flash.
  void OnTakeDamage(int power) override;
  void OnCreated() override;
  void OnDespawned() override;
  static void Describe(Schema<BaseEnemyAI>& s);

  std::vector<DataTweenGoToPoint> tweenGoPoint;
  AttrSetPath attrSetPath;

 private:
  void ProcessGoToPoint(size_t step);
  void FinishMove(size_t step, const DataTweenGoToPoint& move);
  void LookAtGoal(const DataTweenGoToPoint& move);
  void TurnTo(float angle, float seconds);
  void BindPathActions();
  void RunPathAction(const DataActionSetPath& action);
  void StartGunsAfter(float seconds);
  void Drop(const Template& item);

  ExtrasAction extraA;
  Ref<SpriteRenderer> spriteEnemy;
  Color spriteColorChange;
  float timeChangeColor = 0;
  Ref<UbhShotCtrl> ubhShotCtrl;
  // Left behind when the player kills it.
  Template gemPrefab;

  Tween moving;
  Tween turning;
  float tempSpeedEnemy = 0;
};

}  // namespace korvane
