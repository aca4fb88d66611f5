/*
 * Spawns and despawns copies of one small template and checks which objects come back, where they
 * are kept and when delayed despawns take effect. Despawned copies wait, inactive, under the
 * pool's root until a later spawn takes them.
 */
#include "engine/pool/pool.h"

#include "tests/support/engine_test.h"

namespace engine {
namespace {

class PoolTest : public support::EngineTest {
 protected:
  static Template Make(std::string_view yaml) { return Template::FromValue(ParseYaml(yaml, "test")); }

  Pool& pool = Pool::Named("TestPool");
  Template thing = Make("{name: Thing}");
};

TEST_F(PoolTest, ReusesWhatWasDespawnedEvenTwiceOrFromAnotherParent) {
  const Ref<Object> parent = Spawn("{position: [5, 0]}");
  const Ref<Object> first = pool.Spawn(thing, {1, 2, 0}, kNoRotation, parent);
  // The position is the scene's, not relative to the parent at (5, 0).
  EXPECT_EQ(first->Position2D(), Vec2(1, 2));
  pool.Despawn(first);
  // Were the copy stored twice, the two spawns below would both return it.
  pool.Despawn(first);
  EXPECT_FALSE(pool.IsSpawned(first) || first->IsActiveSelf());
  EXPECT_EQ(first->Parent(), pool.Root());

  EXPECT_EQ(pool.Spawn(thing, {}), first);
  EXPECT_NE(pool.Spawn(thing, {}), first);
  pool.DespawnAll();
  EXPECT_TRUE(pool.Spawned().empty());
}

TEST_F(PoolTest, PassesOverDestroyedCopies) {
  pool.Preload(thing, 2);
  // The count is a total to have ready, so asking for 2 again adds none.
  pool.Preload(thing, 2);
  ASSERT_EQ(pool.Root()->ChildCount(), 2);
  pool.Root()->Child(0)->Destroy();
  Step();
  EXPECT_TRUE(pool.Spawn(thing, {})->IsActiveInScene());
  EXPECT_EQ(pool.Root()->ChildCount(), 1);
}

TEST_F(PoolTest, ADelayedDespawnBelongsToOneLife) {
  const Ref<Object> object = pool.Spawn(thing, {});
  pool.DespawnAfter(object, 1);
  pool.Despawn(object);
  // This reuses the same object. The 1 s delay belonged to its earlier life, so it is still
  // spawned at 1.5 s and goes only after 2 s.
  pool.DespawnAfter(pool.Spawn(thing, {}), 2);
  StepSeconds(1.5f);
  EXPECT_TRUE(pool.IsSpawned(object));
  StepSeconds(0.6f);
  EXPECT_FALSE(pool.IsSpawned(object));
}

TEST_F(PoolTest, AnEffectDespawnsWhenItsParticlesAreGone) {
  const Ref<Object> effect =
      pool.SpawnEffect(Make("ParticleSystem: {sprite: white, burst: 3, lifetime: 0.5}"), {});
  // The particles live 0.5 s: at 0.4 s they hold the effect, by 0.7 s they are gone.
  StepSeconds(0.4f);
  EXPECT_TRUE(pool.IsSpawned(effect));
  StepSeconds(0.3f);
  EXPECT_FALSE(pool.IsSpawned(effect));
}

}  // namespace
}  // namespace engine
