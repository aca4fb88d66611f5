/*
 * Fires shot patterns described in text and checks the bullets' angles, flight and release. Fire()
 * puts the fields into a pattern whose bullets run on the Foe clock and shoots at once; the
 * bullets are then found through Bullet::Supply(), which the tests share with the pattern.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/pool/pool.h"
#include "engine/shot/shot_pattern.h"
#include "engine/time/local_clock.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class ShotTest : public support::EngineTest {
 protected:
  Ref<ShotPattern> Fire(std::string_view fields) {
    // Doubled braces come out as single ones; the last pair takes the fields.
    const auto yaml = fmt::format(
        "SprayShot: {{m_bulletPrefab: {{Bullet: {{}}, LocalClock: {{clock: Foe}}}}, {}}}", fields);
    const Ref<ShotPattern> shot = Spawn(yaml)->GetComponent<ShotPattern>();
    shot->Shot();
    return shot;
  }

  static std::vector<int> Angles() {
    std::vector<int> angles;
    for (const Ref<Object>& bullet : Bullet::Supply().Spawned())
      angles.push_back(RoundToInt(bullet->Angle()));
    return angles;
  }
};

TEST_F(ShotTest, AVolleyFiresItsLinesAndIgnoresCallsMeanwhile) {
  Spawn("{tag: player, position: [-3, 0]}");
  const Ref<ShotPattern> shot = Fire("m_bulletNum: 5, ways: 3, between: 10, aimAt: player, turnPerLine: 5");
  int finished = 0;
  shot->finished.Add(kNoOwner, [&] { ++finished; });
  shot->Shot();
  // The player is to the left, at 90 degrees, with the other ways 10 to either side. The second
  // Shot() adds nothing. The next line has the 2 bullets left of 5, turned by 5: 95 and 105.
  EXPECT_THAT(Angles(), ElementsAre(90, 100, 80));
  StepSeconds(0.2f);
  EXPECT_THAT(Angles(), ElementsAre(90, 100, 80, 95, 105));
  EXPECT_EQ(finished, 1);
}

TEST_F(ShotTest, FlightChangesWhereABulletIsAfterASecond) {
  // The speed is 2. With acceleration 4 it reaches 4 after half a second: 1.5 + 2 = 3.5. Turning
  // 180 degrees draws a half circle of length 2, whose diameter is 4 / pi.
  const std::pair<const char*, Vec2> cases[] = {
      {"{}", {0, -2}},
      {"{acceleration: 4, maxSpeed: 4}", {0, -3.5}},
      {"{pauseAt: 0.25, resumeAt: 0.75}", {0, -1}},
      {"{turn: 180}", {4 / kPi, 0}},
      {"{waveRange: 40, waveSpeed: 6.283}", {0, -1.94}},
  };
  for (const auto& [flight, expected] : cases) {
    Fire(fmt::format("flight: {}", flight));
    StepSeconds(1);
    EXPECT_LT(glm::distance(Bullet::Supply().Spawned().at(0)->Position2D(), expected), 0.05) << flight;
    // Leaves the next case's bullet as the first one spawned.
    Bullet::Supply().DespawnAll();
  }
}

TEST_F(ShotTest, ABulletReleasesItselfOnItsOwnClock) {
  Clocks::SetScale("Foe", 0.5f);
  Fire("flight: {releaseAt: 1}");
  const Ref<Bullet> bullet = Bullet::Supply().Spawned().at(0)->GetComponent<Bullet>();
  // At half speed the clock reaches 1 after 2 seconds: still flying at 1.9, released by 2.1. The
  // Release() below is then a second one and must do no harm.
  StepSeconds(1.9f);
  EXPECT_TRUE(bullet->IsFlying());
  StepSeconds(0.2f);
  bullet->Release();
  EXPECT_TRUE(Angles().empty());
}

}  // namespace
}  // namespace engine
