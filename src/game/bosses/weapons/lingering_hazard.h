// What a boss's shot leaves behind, such as a fire or a web: an effect from "ExplosionPool" that is deadly by
// its tag, and goes away after a while or when it drifts off the screen.
#pragma once

#include "core/prelude.h"

namespace korvane {

class LingeringHazard : public Component {
 public:
  explicit LingeringHazard(float lifetime) : lifetime(lifetime) {}

  void OnEnabled() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Despawn();

  float lifetime;
};

}  // namespace korvane
