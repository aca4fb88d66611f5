/*
 * Turns forces, gravity and drag into velocity, and velocity into movement, once per physics step.
 * CollisionWorld calls Rebound for solid contacts.
 */
#include "engine/collision/body.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr Vec2 kGravity{0, -9.81f};
// Left in the surface, so that a resting contact stays one contact.
constexpr float kRestingDepth = 0.005f;

}  // namespace

void Body::Rebound(Vec2 normal, float depth) {
  object->Move({normal * std::max(depth - kRestingDepth, 0.f), 0});
  const float approach = glm::dot(velocity, normal);
  // Only a body moving inwards is turned: at -2 along the normal with a bounce of 0.5, it gains 3
  // and leaves at 1.
  if (approach < 0) velocity -= normal * approach * (1 + bounce);
}

void Body::OnPhysicsStep() {
  const float step = Time::kPhysicsDelta;
  // The exchange empties the force, so it acts for one step.
  velocity += (kGravity * gravityScale + std::exchange(pendingForce, Vec2(0)) / mass) * step;
  // Dividing keeps even a large drag from reversing the motion.
  velocity /= 1 + drag * step;
  if (velocity != Vec2(0)) object->Move({velocity * step, 0});
  if (spin != 0) object->Rotate(spin * step);
}

void Body::OnDisabled() {
  velocity = pendingForce = Vec2(0);
}

void Body::Describe(Schema<Body>& s) {
  s.Base<Component>().Fields(FIELD(velocity), FIELD(spin), FIELD(mass), FIELD(drag), FIELD(gravityScale),
                             FIELD(bounce));
  s.Check([](Body& body) {
    if (body.mass <= 0) throw ContentError("a body's mass must be above 0");
  });
}
REGISTER_COMPONENT(Body);

}  // namespace engine
