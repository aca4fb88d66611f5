#include <fmt/core.h>

#include "engine/collision/collider.h"
#include "engine/content/event_list.h"
#include "game/bosses/world/death/death.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using DeathTest = PlayerFixture;

// What the ship meets of an override, second by second from its start: it is held safe while the field
// clears, Death leaves the screen at 3.5 s and its crystal comes at 4 s, and the ship is free again at 5 s.
TEST_F(DeathTest, AnOverrideHoldsTheShipSafeForFiveSecondsWhileDeathLeavesAndItsCrystalComes) {
  struct Moment {
    float seconds;
    bool shipSafe;
    bool deathAway;
    bool crystal;
  };
  constexpr Moment kTimeline[] = {
      {0.1f, true, false, false}, {3.4f, true, false, false}, {3.6f, true, true, false},
      {3.9f, true, true, false},  {4.1f, true, true, true},   {4.9f, true, true, true},
      {5.1f, false, true, true},
  };
  Fly();
  const Ref<BossDeathAction> death = Spawn("extends: bosses/world/death")->GetComponent<BossDeathAction>();
  Step();
  ASSERT_FALSE(Ship().aircraftIsReloading);
  death->InitForOverride();
  float now = 0;
  for (const Moment& moment : kTimeline) {
    StepSeconds(moment.seconds - now);
    now = moment.seconds;
    const std::string at = fmt::format("at {} s", moment.seconds);
    EXPECT_EQ(Ship().aircraftIsReloading, moment.shipSafe) << at;
    EXPECT_EQ(death->object->Position().y > 6.4f, moment.deathAway) << at;
    EXPECT_EQ(death->bossDeathCrystal && death->bossDeathCrystal->object->IsActiveSelf(), moment.crystal)
        << at;
  }
}

// Shooting the crystal down at T stuns Death at T + 2 s, which cancels what was left of the override: it is
// back on its stage and hittable at T + 3.5 s, and its normal list comes back at T + 2 s + timeStun.
TEST_F(DeathTest, ACrystalShotDownStunsDeathAndItsNormalListWaitsForTheStun) {
  Fly();
  const Ref<BossDeathAction> death = Spawn("extends: bosses/world/death")->GetComponent<BossDeathAction>();
  Step();
  int normal = 0;
  const_cast<EventList&>(death->GetActionInPhase("UltiBombLaser")->action).Add(kNoOwner, [&normal] {
    ++normal;
  });
  death->InitForOverride();
  StepSeconds(6);
  ASSERT_TRUE(death->bossDeathCrystal && death->bossDeathCrystal->object->IsActiveSelf());
  death->bossDeathCrystal->GetComponent<BossDeathCrystalCollision>()->TakeDamage(100'000'000, false);
  const Ref<Collider> body = death->GetComponent<Collider>();
  struct Moment {
    float seconds;
    bool crystal;
    bool onStage;
    int normal;
  };
  const float stun = death->timeStun;
  const Moment kTimeline[] = {
      {1.9f, true, false, 0},
      {3.4f, false, false, 0},
      {3.6f, false, true, 0},
      {2 + stun - 0.1f, false, true, 0},
      {2 + stun + 0.1f, false, true, 1},
  };
  float now = 0;
  for (const Moment& moment : kTimeline) {
    StepSeconds(moment.seconds - now);
    now = moment.seconds;
    const std::string at = fmt::format("at T + {} s", moment.seconds);
    EXPECT_EQ(death->bossDeathCrystal->object->IsActiveSelf(), moment.crystal) << at;
    EXPECT_EQ(death->object->Position() == Vec3(0, 4, 0) && body->IsEnabled(), moment.onStage) << at;
    EXPECT_EQ(normal, moment.normal) << at;
  }
}

}  // namespace
}  // namespace korvane
