/*
 * Checks which target a Laser reports and how often, with three colliders in a column and a
 * handler that counts the hits.
 */
#include "engine/render/laser.h"

#include "engine/base/time.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using LaserTest = support::EngineTest;

TEST_F(LaserTest, ReportsTheNearestTargetAtItsIntervalWhileOn) {
  Spawn("{position: [0, 1], layer: Item, CircleCollider: {radius: 0.5}}");
  const Ref<Object> target = Spawn("{position: [0, 3], layer: Enemy, CircleCollider: {radius: 0.5}}");
  Spawn("{position: [0, 5], layer: Enemy, CircleCollider: {radius: 0.5}}");
  const Ref<Laser> laser = Spawn("Laser: {layerMask: [Enemy], hitInterval: 0.1}")->GetComponent<Laser>();
  int hits = 0;
  laser->onHit.Add(laser, [&](const RayHit& hit) {
    ++hits;
    EXPECT_EQ(hit.collider->object, target);
  });

  Step(10);
  EXPECT_EQ(hits, 0);
  laser->SetOn(true);
  StepSeconds(0.25f);
  // Hits fall at 0, 0.1 and 0.2 seconds; the nearer Item is outside layerMask.
  EXPECT_EQ(hits, 3);

  laser->hitInterval = 0;
  // Even an interval of 0 gives no hit while time stands.
  Time::SetScale(0);
  Step(30);
  Time::SetScale(1);
  laser->SetOn(false);
  Step(30);
  EXPECT_EQ(hits, 3);
}

}  // namespace
}  // namespace engine
