/*
 * Tries out bullets and shot patterns with movement or lifetimes of their own, inside a running
 * level. Fire spawns a pattern and shoots it at once, and Bullets lists what is then under the
 * bullet pool's root; Burst and LockOn build on Fire. Bullets from earlier shots in a test stay in
 * the count until they are gone, so the order of the steps matters. Other tests spawn a single
 * object and follow its position or whether it is still active.
 */
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/shot/shot_pattern.h"
#include "game/fight/battle.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class SpecialBulletTest : public LevelFixture {
 protected:
  void Fire(std::string_view pattern) { Spawn(pattern)->GetComponent<ShotPattern>()->Shot(); }
  static std::vector<Ref<Bullet>> Bullets() {
    return Bullet::Supply().Root()->GetComponentsInChildren<Bullet>();
  }

  void Burst(int fragments) {
    Fire(fmt::format("RandomShootMeteor: {{m_bulletPrefab: enemies/meteors/fragment, m_bulletNum: {}}}",
                     fragments));
    StepSeconds(1);
  }
  void LockOn(int ways) {
    Fire(
        fmt::format("NwayShootBulletLockOn: {{m_bulletPrefab: {{Bullet: {{}}, BulletLockOnCustom: {{}}}}, "
                    "m_bulletNum: 2, "
                    "m_bulletSpeed: 4, m_wayNum: {}, m_targetTagName: player}}",
                    ways));
  }
};

TEST_F(SpecialBulletTest, FragmentsShareTheQuartersUnlessThereAreTooFew) {
  Burst(8);
  std::array<int, 4> inQuarter{};
  // fmod keeps the sign of a negative angle, so 360 is added first: -45 becomes 315, and 315 / 90
  // is cut to quarter 3.
  for (const Ref<Bullet>& fragment : Bullets())
    ++inQuarter.at(std::fmod(fragment->object->Angle() + 360, 360) / 90);
  EXPECT_EQ(inQuarter, (std::array{2, 2, 2, 2}));
  Burst(3);
  // The first 8 are still flying, and 3 fragments, too few for four quarters, are all fired as
  // well.
  EXPECT_EQ(Bullets().size(), 11u);
}

TEST_F(SpecialBulletTest, ALockOnShotNeedsWaysAndATargetAndBouncesOnce) {
  LockOn(0);
  EXPECT_TRUE(Bullets().empty());
  // There is no player yet: the bullets do come out, but are gone within a tenth of a second.
  LockOn(2);
  EXPECT_EQ(Bullets().size(), 2u);
  StepSeconds(0.1f);
  EXPECT_TRUE(Bullets().empty());

  Spawn("{tag: player, position: [1, 0]}");
  LockOn(2);
  StepSeconds(4);
  // At speed 4 a bullet covers about 16 units in this time. It set off to the right, towards the
  // player, so being left of -5 means that it has turned back; the next side lets it go.
  EXPECT_LT(Bullets().at(0)->object->Position().x, -5);
  StepSeconds(1);
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(SpecialBulletTest, ABurrFiresItsOnlyGroupOrNothing) {
  // With no group to pick from, the burr must neither fire nor fail.
  Spawn("{extends: bullets/special/burr, BulletEnemy_307BolantoaController: {listTypeGun: []}}");
  StepSeconds(2.5f);
  EXPECT_TRUE(Bullets().empty());
  Spawn("{extends: bullets/special/burr, BulletEnemy_307BolantoaController: {listTypeGun: [Rings]}}");
  StepSeconds(2.05f);
  EXPECT_EQ(Bullets().size(), 10u);
}

TEST_F(SpecialBulletTest, AWispTakesItsOnlyPathAndGoesWithTheCampaignsBoss) {
  const Ref<Object> wisp = Spawn(
      "{extends: bullets/special/wisp, RandomMove: {listPathRandom: [Path: {points: [[1, 0], [1, -1]]}]}}");
  StepSeconds(1);
  EXPECT_EQ(wisp->Position2D(), Vec2(1, -1));
  // The endless mode comes first, since the wisp must outlast the boss's death there before the
  // campaign takes it away.
  scene->bossDead = true;
  GameContext::modeGamePlay = Mode::EndLess;
  Step(2);
  EXPECT_TRUE(wisp->IsActiveSelf());
  GameContext::modeGamePlay = Mode::Campaign;
  Step(2);
  EXPECT_FALSE(wisp->IsActiveSelf());
}

TEST_F(SpecialBulletTest, AYoyoRetracesItsEaseAndALockedAxisHolds) {
  const Ref<Object> bullet = Spawn(R"({Path: {points: [[0, 0], [4, 4]], straight: true}, SplineMoveBullet:
      {path: ^, local: true, onStart: true, timed: true, speed: 2, ease: InQuad, loop: Yoyo, lockPosition: Y}})");
  // The steps add up to 1 s and 3 s, the middle of the way out and of the way back, as a leg lasts
  // 2 s. InQuad gives 0.5 * 0.5 * 4 = 1 at both; easing afresh on the way back would give 3.
  for (const float seconds : {1, 2}) {
    StepSeconds(seconds);
    EXPECT_NEAR(bullet->Position().x, 1, 0.1);
    EXPECT_EQ(bullet->Position().y, 0);
  }
}

// A bullet returned early and taken again keeps none of its last flight's timers, and a mirrored sprite keeps
// the angle that its bullet came out at.
TEST_F(SpecialBulletTest, PooledBulletsForgetTheirLastFlightsTimers) {
  const Template fading =
      Template::FromValue(ParseYaml("{extends: bullets/enemy, BulletDeActiveByTime: {time: 1}}", "test"));
  Ref<Bullet> bullet = Bullet::Take(fading, Vec3(0));
  StepSeconds(0.3f);
  bullet->Release();
  StepSeconds(0.2f);
  bullet = Bullet::Take(fading, Vec3(0));
  // The first flight's timer would have run out 0.5 s into this one, so being active at 0.7 s
  // shows that it was dropped. The new timer ends at 1 s.
  StepSeconds(0.7f);
  EXPECT_TRUE(bullet->object->IsActiveSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(bullet->object->IsActiveSelf());

  // Without a gun the object goes when its shot falls due: with no delay, already as it is
  // spawned, before any step.
  for (const float delay : {0.f, 0.5f}) {
    const Ref<Object> gunless =
        Spawn(fmt::format("{{GameObjectShootBullet: {{timeStartShoot: {}}}}}", delay));
    if (delay > 0) {
      StepSeconds(delay - 0.1f);
      EXPECT_TRUE(gunless->IsActiveSelf());
      StepSeconds(0.2f);
    }
    EXPECT_FALSE(gunless->IsActiveSelf()) << delay;
  }

  const Ref<Object> orb = Pool::Named("ShotPool")
                              .Spawn(Template::FromValue(ParseYaml("extends: bullets/enemy_orb", "test")),
                                     Vec3(0), glm::angleAxis(glm::radians(30.f), Vec3(0, 0, 1)));
  // Turned after it has come out at 30 degrees. The sprite must stay at 360 - 30 = 330; mirroring
  // the new angle would give 270.
  orb->SetAngle(90);
  Step(2);
  EXPECT_NEAR(orb->Child(0)->Angle(), 330, 0.01);
}

}  // namespace
}  // namespace korvane
