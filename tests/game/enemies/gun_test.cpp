/*
 * Runs a gun's shot list on the engine's stepped time and judges it by the bullets that it leaves
 * in the pool. StartGun builds a gun with one child for each kind of entry and starts it; a test
 * then steps time and compares the bullets' angles, their number or the count of finished
 * routines. The gun waits on a clock named Gun, whose scale some tests change. The last two tests
 * take bullets straight from the pool, without a gun.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/collision/collider.h"
#include "engine/pool/pool.h"
#include "engine/shot/bullet.h"
#include "engine/time/local_clock.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class GunTest : public support::EngineTest {
 protected:
  void StartGun(std::string_view fields) {
    // Doubled braces come out of the format as single ones, and the lone pair takes the fields. A
    // and B fire at 10 and 20 degrees, so an angle tells which entry fired.
    gun = Spawn(fmt::format(R"(
      UbhShotCtrl: {{m_startOnAwake: false, {}}}
      LocalClock: {{clock: Gun}}
      children:
        A: {{UbhNwayShot: {{m_bulletPrefab: bullets/enemy, m_wayNum: 1, m_centerAngle: 10}}}}
        B: {{UbhNwayShot: {{m_bulletPrefab: bullets/enemy, m_wayNum: 1, m_centerAngle: 20}}}}
        Fan: {{UbhNwayShot: {{m_bulletPrefab: bullets/enemy, m_bulletNum: 6, m_wayNum: 4}}}}
        Spiral: {{UbhSpiralShot_Boss: {{m_bulletPrefab: bullets/enemy, m_bulletNum: 3}}}}
        Blank: {{DeActiveBulletSlyte4: {{}}}})",
                            fields))
              ->GetComponent<UbhShotCtrl>();
    // The gun does not start on awake, so the callback is in place before the routine begins.
    gun->m_shotRoutineFinishedCallbackEvents.Add(kNoOwner, [this] { ++finished; });
    gun->StartShotRoutine();
  }

  static std::vector<int> Angles() {
    std::vector<int> angles;
    for (const Ref<Object>& bullet : Bullet::Supply().Spawned())
      angles.push_back(RoundToInt(bullet->Angle()));
    return angles;
  }

  Ref<UbhShotCtrl> gun;
  int finished = 0;
};

TEST_F(GunTest, PlaysItsListOnceWithFansAndSpirals) {
  StartGun("m_loop: false, m_shotList: [[Blank, 0.5], [Fan, 0.5], [Spiral, 1]]");
  // StartGun has already started the routine; a second start while it runs must add neither
  // bullets nor another finish.
  gun->StartShotRoutine();
  StepSeconds(3);
  // The fan's 6 bullets fill its 4 ways from the middle outwards, then begin again with 175 and
  // 185. The spiral adds the last three.
  EXPECT_THAT(Angles(), ElementsAre(175, 185, 165, 195, 175, 185, 180, 185, 190));
  EXPECT_EQ(finished, 1);
}

TEST_F(GunTest, LoopsOnItsLocalClockAndTakesANewDelayAtOnce) {
  Clocks::SetScale("Gun", 0.5f);
  StartGun("m_shotList: [[A, 0.5], [B, 5]]");
  // Changed while the gun still waits after A. At half speed A fires at 0 s, B at 1 s and A again
  // at 2 s; with the old delay of 5 the third shot would be missing.
  gun->m_shotList[1].m_afterDelay = 0.5f;
  StepSeconds(2.5f);
  gun->StopShotRoutine();
  StepSeconds(2);
  EXPECT_THAT(Angles(), ElementsAre(10, 20, 10));
  // A stopped routine does not count as a finished one.
  EXPECT_EQ(finished, 0);
}

// A wait between entries is counted on the gun's clock frame by frame: a slow-down that starts or ends during
// it paces the rest of it. A second's wait, the clock changed half a second in.
TEST_F(GunTest, AWaitFollowsItsClockChangedDuringIt) {
  struct Case {
    float scaleLate;
    float at;
    size_t fired;
  };
  // Slowed, the wait ends at 1.5 s; sped up, at 0.75 s.
  const Case cases[] = {{0.5f, 1.25f, 1}, {0.5f, 1.6f, 2}, {2, 0.7f, 1}, {2, 0.9f, 2}};
  for (const Case& c : cases) {
    // Bullets of the case before would add to this one's count.
    Bullet::Supply().DespawnAll();
    Clocks::SetScale("Gun", 1);
    StartGun("m_loop: false, m_shotList: [[A, 1], [B, 1]]");
    StepSeconds(0.5f);
    Clocks::SetScale("Gun", c.scaleLate);
    StepSeconds(c.at - 0.5f);
    EXPECT_EQ(Bullet::Supply().Spawned().size(), c.fired) << c.scaleLate << " at " << c.at;
    // In the cases that end early B is still to come, and it must not fire into the next case.
    gun->object->SetActive(false);
  }
  Clocks::SetScale("Gun", 1);
}

TEST_F(GunTest, AtRandomEachEntryFiresOnceARound) {
  StartGun("m_atRandom: true, m_shotList: [[A, 0.1], [B, 0.1]]");
  // Shots fall at 0, 0.1 and so on to 0.5 s: six in all, three rounds of two entries. The order
  // within a round is open.
  StepSeconds(0.55f);
  EXPECT_THAT(Angles(), UnorderedElementsAre(10, 10, 10, 20, 20, 20));
}

TEST_F(GunTest, RefusesALoopWithoutWaits) {
  // The list loops by default, and with no wait in it a round would never let a frame pass.
  StartGun("m_shotList: [[A, 0]]");
  EXPECT_FALSE(gun->shooting());
}

TEST_F(GunTest, AReusedBulletIsDisarmedAgain) {
  // The first life leaves the collider enabled, so the second shows that taking the bullet
  // disables it again.
  for (int life = 0; life < 2; ++life) {
    const Ref<Bullet> bullet = Bullet::Take(Template::Named("bullets/enemy_swelling"), {});
    const Ref<Collider> hit = bullet->object->GetComponentInChildren<Collider>();
    EXPECT_FALSE(hit->IsEnabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(hit->IsEnabled());
    bullet->Release();
  }
}

TEST_F(GunTest, AShellBurstsAndIsGone) {
  Bullet::Take(Template::Named("bullets/enemy_bursting"), {});
  StepSeconds(1.3f);
  // The shell would be a ninth bullet if it were still there.
  EXPECT_EQ(Angles().size(), 8u);
}

}  // namespace
}  // namespace korvane
