// Moves its object by velocity, forces and gravity, and bounces it off solid colliders. Its object also
// hears of the contacts of every collider below it, so a body at rest gathers those of a boss's parts.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Body : public Component {
 public:
  // Acts during the next physics step.
  void AddForce(Vec2 force) { pendingForce += force; }
  void AddImpulse(Vec2 impulse) { velocity += impulse / mass; }
  // Leaves a solid surface that it has sunk into.
  void Rebound(Vec2 normal, float depth);

  void OnPhysicsStep() override;
  // A pooled body comes back at rest.
  void OnDisabled() override;
  static void Describe(Schema<Body>& s);

  Vec2 velocity{0};
  // Degrees a second.
  float spin = 0;
  float mass = 1;
  float drag = 0;
  // 1 falls as on Earth, a unit being a metre.
  float gravityScale = 0;
  // The share of its speed into a surface with which it leaves.
  float bounce = 0;

 private:
  Vec2 pendingForce{0};
};

}  // namespace engine
