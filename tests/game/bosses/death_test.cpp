#include <fmt/core.h>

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

}  // namespace
}  // namespace korvane
