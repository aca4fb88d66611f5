/*
 * Checks when a ParticleSystem emits, ends and starts again, by counting its particles after
 * stepping the engine through a known time. Particles() spawns a system from a comma-separated
 * list of fields, and the tests drive it through Play, Stop, Advance, its object's active state or
 * the time scale.
 */
#include "engine/render/particle_system.h"

#include "engine/base/time.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class ParticleSystemTest : public support::EngineTest {
 protected:
  Ref<ParticleSystem> Particles(const std::string& fields) {
    return Spawn("ParticleSystem: {sprite: fx_glow, " + fields + "}")->GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, EmitsWhatItsTimetableSays) {
  // Without prewarm, a lifetime of 10 outlasts the wait, so the count is all that was emitted: a
  // loop of 0.4 seconds bursts at 0, 0.4, 0.8 and 1.2, 4 times 2. Prewarm begins with the steady
  // state, 5 * 10 particles.
  const std::pair<const char*, int> afterOneSecondAndAHalf[] = {
      {"burst: 5", 5},
      {"burst: 5, bursts: [[0.5, 2], [1, 3]]", 10},
      {"burst: 5, startDelay: 2", 0},
      {"burst: 2, loop: true, duration: 0.4", 8},
      {"rate: 10, duration: 1", 10},
      {"rate: 5, loop: true", 8},
      {"rate: 5, loop: true, prewarm: true", 50},
      {"burst: 50, maxParticles: 30", 30},
      {"burst: 5, playOnEnable: false", 0},
  };
  for (const auto& [fields, count] : afterOneSecondAndAHalf) {
    const Ref<ParticleSystem> system = Particles(std::string("lifetime: 10, ") + fields);
    StepSeconds(1.5f);
    EXPECT_EQ(system->ParticleCount(), count) << fields;
  }
}

TEST_F(ParticleSystemTest, PlaysOnceWithItsChildrenAndOutlivesThem) {
  const Ref<Object> effect = Spawn(R"(
ParticleSystem: {sprite: fx_glow, burst: 3, lifetime: 0.2}
children:
  Smoke: {ParticleSystem: {sprite: fx_smoke, loop: true, rate: 60, lifetime: 0.5, playOnEnable: false}}
)");
  const Ref<ParticleSystem> system = effect->GetComponent<ParticleSystem>();
  // The system already plays from being spawned, so this starts the child and must not add a
  // second burst of 3.
  system->Play();
  Step(2);
  EXPECT_EQ(system->ParticleCount(), 3);

  system->Stop();
  StepSeconds(0.3f);
  EXPECT_FALSE(system->IsAlive(WithChildren::No));
  EXPECT_TRUE(system->IsAlive());
  StepSeconds(0.3f);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, StartsAfreshInEachPooledLife) {
  const Ref<ParticleSystem> system = Particles("burst: 3, lifetime: 5");
  Step();
  system->object->SetActive(false);
  // The first life's particles last 5 seconds; left in place they would make the count 6.
  system->object->SetActive(true);
  Step();
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, OnlyUnscaledOrAdvancedSystemsMoveWhileTimeStands) {
  const Ref<ParticleSystem> scaled = Particles("burst: 1, lifetime: 0.2");
  const Ref<ParticleSystem> unscaled = Particles("burst: 1, lifetime: 0.2, unscaled: true");
  Time::SetScale(0);
  // Thirty frames are half a second, well past the lifetime of 0.2.
  Step(30);
  EXPECT_FALSE(unscaled->IsAlive());
  EXPECT_TRUE(scaled->IsAlive());
  scaled->Advance(0.3f);
  EXPECT_FALSE(scaled->IsAlive());
}

}  // namespace
}  // namespace engine
