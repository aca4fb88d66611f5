// Chain lightning: for the length of a skill it strikes the nearest enemies on screen again and again, one
// for each of its bolts. Its times are real seconds.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class LightningBolt;
}

namespace korvane {

// Shows the bolt between its object and the enemy, and hurts that.
void StrikeWithBolt(LightningBolt& bolt, const Collider& target, int damage);

class SornLightningBolt : public Component {
 public:
  // Each strike deals a third of the damage, and 1 more.
  void ActiveLightning(int damage, float usingSkillTime);

  void OnDisabled() override;
  static void Describe(Schema<SornLightningBolt>& s);

 private:
  Routine StrikeRepeatedly(int damage, int strikes);
  std::vector<Ref<Collider>> NearestEnemies() const;
  void Strike(int damage);
  void HideBolts();

  // How long a strike is seen, and the pause after it.
  float shootingTime = 0.5f;
  float waitingTime = 0.5f;
  // Each on an inactive object of its own.
  std::vector<Ref<LightningBolt>> bolts;
  // Shown during a strike.
  Ref<Object> fxBeforeShoot;
};

}  // namespace korvane
