// The base of every enemy and boss: its hit points and score, its named actions, and the path that a turn
// puts it on. It lives in "EnemyPool"; a life runs from Restart to Die. Its collision decides the damage.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/prelude.h"
#include "game/fight/mini_turn.h"

namespace engine {
class Path;
class PathMover;
}  // namespace engine

namespace korvane {

class EnemyCollisionBase;

NAMED_ENUM(EnemyKilledBy, Player, DeadZone, TimeOut, Server);

struct EnemyAction {
  static void Describe(Schema<EnemyAction>& s);

  std::string displayName;
  EventList action;
};

class BaseEnemy : public Component {
 public:
  // Overrides of these two call them too.
  virtual void Restart();
  // Only Player earns the score and runs deadEvent.
  virtual void Die(EnemyKilledBy type);
  // The turn's time is up. What happens is up to the "Time Out" actions.
  virtual void ForceRemove();
  virtual void OnTakeDamage(int damage);

  virtual void SetPathAndAction(const Template& path, const std::vector<PointAndAction>& bindings,
                                int framePauseAfterSetPath);
  // Follows a copy of the path, moved so that it starts where the enemy stands.
  virtual void SetPath(const Template& path, int framePauseAfterSetPath);
  void SetAction(std::string_view type, int x, std::string_view actionName);
  std::vector<std::string> GetListActionName() const;
  const EventList* GetActionByName(std::string_view name) const;

  Ref<PathMover> M_SplineMove() const;
  // Alive, as the pool sees it.
  bool IsSpawned() const;

  // The 2v2 partner's reports, which take effect in the next frame.
  void SetDie() { isDie = true; }
  void SetHPFromServer(int hp) { hpFromServer = hp; }

  // Overrides of these call them too.
  void OnEnabled() override;
  void OnFrame() override;
  void OnDespawned() override;
  static void Describe(Schema<BaseEnemy>& s);

  Ref<EnemyCollisionBase> enemyCollisionBase;
  // The kind's name.
  std::string ID;
  int score = 0;
  int maxHP = 0;
  Template dieExplosion;
  // Each life takes maxHP and score from the enemy table's row "world_id". World 0 is the level's.
  bool isGetData = false;
  int dataWorld = 1;
  int dataID = 1;
  EventList deadEvent;
  EventList forceRemoveEvent;

  int uid = 0;
  // Its place in its turn.
  int index = 0;
  int currentHP = 0;
  std::vector<float> properties;
  // Set by the fatal hit, so that a second one does nothing.
  bool fxDie = false;
  bool isRemoved = false;
  // How a turn varies the paths of this life: left for right, and with one more waypoint, in the world,
  // at the end of the first.
  bool mirrorPaths = false;
  std::optional<Vec2> restingPlace;

 protected:
  // Called when the start pause is over, so that a group can animate in step.
  virtual void RestartAnimator() {}
  // In the start pause, where its speed is not its own.
  bool IsWaitingToMoveOff() const;
  // A copy from "PathPool", which goes back at the next call or at the enemy's death.
  Ref<Path> SpawnPath(const Template& path, Vec3 position);
  void ReturnPath();

  Ref<Object> newPathTransform;

 private:
  void GetDataExcel();
  Routine PauseAndResumeMoveAfterFrame(float startSpeed, int frame);
  void BindToWaypoints(PointAndAction::Trigger trigger, int x, const EventList& action);
  void ReportKillToPartner();

  std::vector<EnemyAction> m_Action;
  // The same as a map from name to calls, which a template that extends another can add to.
  std::map<std::string, EventList, std::less<>> actions;
  bool isDie = false;
  std::optional<int> hpFromServer;
};

}  // namespace korvane
