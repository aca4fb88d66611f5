// What the enemies with a second, crazy attack share. Their first gun is the normal one, the second the crazy
// one.
#pragma once

#include <set>

#include "game/enemies/hunter.h"

namespace korvane {

class CrazyEnemy : public Hunter {
 public:
  void PauseAndShootLoop(float timeDelay) { StartLoop(Loop::Pausing, timeDelay); }
  void PauseAndShootCrazyLoop(float timeDelay);
  void ShootLoop(float timeDelay) { StartLoop(Loop::Moving, timeDelay); }
  virtual void ChangeAnimAtk_To_Idle();

  // Overrides call it too.
  void OnEnabled() override;
  static void Describe(Schema<CrazyEnemy>& s);

 protected:
  // Unless it is overridden: the wind-up, and a moment later Strike.
  virtual void BeginAttack();
  virtual void Strike();
  // False where it has no such gun.
  bool StartGun(bool crazy);

  bool isCrazy = false;
  // Whether each attack of a loop after its first is written to the debug log too.
  bool tellsEachAttack = false;

 private:
  enum class Loop { Moving, Pausing, Crazy };

  // Each kind once in a life.
  void StartLoop(Loop loop, float timeDelay);
  Routine Repeat(Loop loop, float timeDelay);

  std::set<Loop> startedLoops;
};

}  // namespace korvane
