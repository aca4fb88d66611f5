#include "engine/base/log.h"
#include "engine/collision/body.h"
#include "engine/pool/pool.h"
#include "engine/render/lightning_bolt.h"
#include "engine/render/trail_renderer.h"
#include "engine/shot/bullet.h"
#include "engine/shot/shot_pattern.h"
#include "engine/time/local_clock.h"
#include "game/fight/enemy/enemy_data.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/level_manager.h"
#include "game/player/weapons/gun_missile_homing.h"
#include "game/player/weapons/missiles.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

class ItemWeaponsTest : public PlayerFixture {
 protected:
  // Pointing up from the origin.
  Ref<Object> Launch(std::string_view kind) {
    const Ref<Object> missile =
        Spawn(fmt::format("{{rotation: 90, Bullet: {{}}, MissileHommingCtrl: {{typeMissile: {}, "
                          "initialVelocity: 1, speedRotation: 8}}}}",
                          kind));
    missile->GetComponent<MissileHommingCtrl>()->FindTarget();
    return missile;
  }

  static int TotalHitPoints() {
    int total = 0;
    for (const Ref<BaseEnemy>& enemy : LevelManager::aliveEnemy)
      total += enemy->currentHP;
    return total;
  }
};

TEST_F(ItemWeaponsTest, EachIsWorthSecondsOfTheMainGun) {
  LoadScene("Pickups");
  StepSeconds(8);
  Hub().playerControllerScript->PlayerStopShoot();
  StepSeconds(1);
  for (const char* weapon : {"items/missiles", "items/laser", "items/wave_cutter", "items/bomb"}) {
    const int before = TotalHitPoints();
    ItemController::Spawn(Template::Named(weapon), Ship().object->Position());
    StepSeconds(7);
    EXPECT_GT(before - TotalHitPoints(), 1500) << weapon;
    EXPECT_LT(before - TotalHitPoints(), 16000) << weapon;
  }
}

// Each pattern that fires its lines on its own clock counts each pause on that clock frame by frame: a
// slow-down that starts or ends during a pause paces the rest of it, as it does the lines left. Four lines, 1
// s apart on the clock.
TEST_F(ItemWeaponsTest, EachPatternPausesOnItsClockFrameByFrame) {
  struct Pattern {
    std::string_view kind, bullet, fields;
    int ways;
  };
  constexpr std::string_view plain = "{Bullet: {}}", bolt = "player/bullets/bolt";
  const Pattern patterns[] = {
      {"BulletItemNWayShot", plain, "m_wayNum: 3, m_nextLineDelay: 1", 3},
      {"SprayShot", plain, "ways: 3, lineDelay: 1", 3},
      {"UbhNwayShot", plain, "m_wayNum: 3, m_nextLineDelay: 1", 3},
      {"NwayShootBulletLockOn", "{Bullet: {}, BulletLockOnCustom: {}}",
       "m_wayNum: 3, m_nextLineDelay: 1, m_targetTagName: Foe", 3},
      {"TessarLinearShot", bolt, "m_betweenDelay: 1", 1},
      {"TessarLinearLockOnShot", bolt, "m_betweenDelay: 1, listTargetTagName: Foe", 1},
      {"TessarRandomShot", bolt, "m_randomDelayMin: 1, m_randomDelayMax: 1", 1},
      {"TessarNwayShot", bolt, "m_wayNum: 3, m_nextLineDelay: 1", 3},
      {"TessarSinWaveBulletNwayShot", bolt, "m_wayNum: 3, m_nextLineDelay: 1", 3},
  };
  struct Case {
    float scale;      // From the start.
    float scaleLate;  // From 0.75 s on.
    float at;
    int lines;
  };
  // Sped up at 0.75 s, the first pause ends at 0.875 s; slowed there, the second, begun at 0.5 s, at 1.25 s.
  const Case cases[] = {
      {1, 1, 1.9f, 2}, {0.5f, 0.5f, 1.9f, 1}, {0.5f, 0.5f, 2.1f, 2}, {1, 2, 0.9f, 2}, {1, 2, 1.6f, 3},
      {2, 1, 1.1f, 2}, {2, 1, 1.6f, 3},       {2, 1, 2.1f, 3},       {2, 1, 2.3f, 4},
  };
  Spawn("{tag: Foe, position: [3, 3], CircleCollider: {}}");
  for (const Pattern& pattern : patterns) {
    for (const Case& c : cases) {
      Bullet::Supply().DespawnAll();
      Clocks::SetScale("Player", c.scale);
      const Ref<ShotPattern> gun =
          Spawn(fmt::format("{{LocalClock: {{clock: Player}}, {}: {{m_bulletPrefab: {}, {}, m_bulletNum: {}, "
                            "m_bulletSpeed: 0.01}}}}",
                            pattern.kind, pattern.bullet, pattern.fields, 4 * pattern.ways))
              ->GetComponent<ShotPattern>();
      gun->Shot();
      StepSeconds(0.75f);
      Clocks::SetScale("Player", c.scaleLate);
      StepSeconds(c.at - 0.75f);
      EXPECT_EQ(Bullet::Supply().Spawned().size(), size_t(c.lines * pattern.ways))
          << pattern.kind << ": " << c.scale << " then " << c.scaleLate << " at " << c.at;
      gun->object->SetActive(false);
    }
  }
  Clocks::SetScale("Player", 1);
}

TEST_F(ItemWeaponsTest, AnEnemyMissileFollowsForAWhileAndTheBosssThenBursts) {
  const Ref<Object> ship = Spawn("{tag: player, position: [-50, 0]}");
  const Ref<Object> plain = Launch("EnemyMissile");
  const Ref<Object> bursting = Launch("Boss2Missile");
  StepSeconds(0.2f);
  EXPECT_NEAR(plain->Angle(), 90, 0.01);
  StepSeconds(1.1f);
  ship->SetPosition2D({50, 0});
  StepSeconds(0.2f);
  EXPECT_NEAR(plain->Angle(), 180, 2);
  EXPECT_TRUE(bursting->IsActiveSelf());
  StepSeconds(0.7f);
  EXPECT_FALSE(bursting->IsActiveSelf());
}

TEST_F(ItemWeaponsTest, APlayersMissileNeedsAnEnemyInView) {
  const Ref<Object> enemy = Spawn("{tag: Enemy, layer: Enemy, position: [9, 0], CircleCollider: {}}");
  const Ref<Object> early = Launch("PlayerMissile");
  StepSeconds(0.5f);
  enemy->SetPosition2D({3, 0});
  const Ref<Object> late = Launch("PlayerMissile");
  StepSeconds(1.5f);
  EXPECT_NEAR(early->Angle(), 90, 0.01);
  EXPECT_GT(late->Position().x, 1);
}

// A missile whose target goes stops for that frame, and then flies straight on.
TEST_F(ItemWeaponsTest, AMissileHoldsStillForTheFrameInWhichItsTargetGoes) {
  const Ref<Object> ship = Spawn("{tag: player, position: [0, 50]}");
  const Ref<Object> missile = Launch("EnemyMissile");
  StepSeconds(0.5f);
  ship->SetActive(false);
  const Vec3 before = missile->Position();
  Step();
  EXPECT_EQ(missile->Position(), before);
  Step();
  EXPECT_NE(missile->Position(), before);
}

// A heat missile, which waits before it ignites, says so in the debug log; the wing's, which ignites at once,
// does not.
TEST_F(ItemWeaponsTest, AHeatMissileTellsTheDebugLogThatItWaitsToIgnite) {
  for (const bool isUnDelay : {false, true}) {
    const Ref<Object> missile =
        Spawn(fmt::format("{{Bullet: {{}}, MissileFindAllEnemy: {{isUnDelay: {}}}}}", isUnDelay));
    int told = 0;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      told += level == Log::Level::Debug && line == "Undelay";
    });
    missile->GetComponent<MissileFindAllEnemy>()->FindTarget({});
    Log::SetObserver(nullptr);
    EXPECT_EQ(told, isUnDelay ? 0 : 1) << isUnDelay;
  }
}

// The launcher's wait between missiles, a player's missile's wait before it arms and the chainsaw's spin
// count on their clock frame by frame: a slow-down that starts or ends during the wait paces the rest of it.
TEST_F(ItemWeaponsTest, TheLauncherAMissileAndTheChainsawWaitOnTheirClockChangedDuringTheWait) {
  Clocks::SetScale("Player", 1);
  const Ref<Object> launcher = Spawn(R"(
    LocalClock: {clock: Player}
    GunMissileHoming: {playerIns: ./Ship, timeLoop: 1, directMotion: [1, 0], distancePos: [1, 4],
                       nameMissile: {Body: {}, BulletHomingController: {}}}
    children: {Ship: {}})");
  const Ref<GunMissileHoming> gun = launcher->GetComponent<GunMissileHoming>();
  gun->StartRoutine(gun->StartShootMissile());
  Spawn("{tag: Enemy, layer: Enemy, position: [-3, 0], CircleCollider: {}}");
  const Ref<Object> missile = Spawn(R"(
    rotation: 90
    LocalClock: {clock: Player}
    Bullet: {}
    MissileHommingCtrl: {typeMissile: PlayerMissile, initialVelocity: 1, speedRotation: 8})");
  missile->GetComponent<MissileHommingCtrl>()->FindTarget();
  // Sped up to twice at 0.1 s, the missile arms at 0.175 s rather than 0.25 s, and the launcher's second
  // missile leaves at 0.55 s rather than 1 s.
  StepSeconds(0.1f);
  Clocks::SetScale("Player", 2);
  StepSeconds(0.1f);
  EXPECT_GT(missile->Angle(), 91) << "armed";
  StepSeconds(0.6f);
  EXPECT_EQ(Pool::Named("BulletHomingPool").Spawned().size(), 2u);
  launcher->Find("Ship")->SetActive(false);
  // The chainsaw spins 3.5 s on its clock once placed, which it is a few hundredths of a second after its
  // launch: sped up to twice at 1 s, it goes at about 2.3 s rather than 3.5 s.
  Clocks::SetScale("Player", 1);
  const Ref<Object> saw =
      Spawn("{LocalClock: {clock: Player}, Bullet: {}, BulletChainsawController: {posMove: [0, 0]}}");
  StepSeconds(1);
  Clocks::SetScale("Player", 2);
  StepSeconds(1.5f);
  EXPECT_FALSE(saw->IsActiveSelf()) << "spinning";
  Clocks::SetScale("Player", 1);
}

TEST_F(ItemWeaponsTest, TheLauncherCurvesItsMissilesOutAndStopsWithItsShip) {
  const Ref<Object> launcher = Spawn(R"(
    GunMissileHoming: {playerIns: ./Ship, directMotion: [1, 0], distancePos: [1, 4],
                       nameMissile: {Body: {}, BulletHomingController: {}}}
    children: {Ship: {}})");
  const Ref<GunMissileHoming> gun = launcher->GetComponent<GunMissileHoming>();
  gun->StartRoutine(gun->StartShootMissile());
  StepSeconds(0.7f);
  launcher->Find("Ship")->SetActive(false);
  StepSeconds(2);
  const std::vector<Ref<Object>> missiles = Pool::Named("BulletHomingPool").Spawned();
  ASSERT_EQ(missiles.size(), 2u);
  const Vec2 velocity = missiles[0]->GetComponent<Body>()->velocity;
  EXPECT_NEAR(glm::length(velocity), 6, 0.01);
  EXPECT_GT(velocity.y, velocity.x);
}

// A missile is launched by an impulse, which a heavier one feels less, and a new path wipes its old streak.
TEST_F(ItemWeaponsTest, AMissileIsLaunchedByAnImpulseAndANewPathWipesItsStreak) {
  const Ref<Object> missile = Spawn("{Body: {mass: 2}, BulletHomingController: {}, TrailRenderer: {}}");
  const Ref<BulletHomingController> flight = missile->GetComponent<BulletHomingController>();
  flight->SetupSpeedAndDuration(6, 1.1f, Vec2(0), Vec2(0, 4), Vec2(1, 1));
  StepSeconds(0.5f);
  EXPECT_NEAR(glm::length(missile->GetComponent<Body>()->velocity), 3, 0.01);
  const Ref<TrailRenderer> trail = missile->GetComponent<TrailRenderer>();
  EXPECT_FALSE(trail->IsEmpty());
  flight->SetupSpeedAndDuration(6, 1.1f, Vec2(5), Vec2(0, 4), Vec2(6, 6));
  EXPECT_TRUE(trail->IsEmpty());
}

// It links three things at most, however many bolts it has.
TEST_F(ItemWeaponsTest, LightningLinksWhatIsInItsAreaForAMoment) {
  struct Case {
    int inArea;
    size_t linked;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 3}}) {
    SCOPED_TRACE(c.inArea);
    Restart();
    for (int i = 0; i < c.inArea; ++i)
      Spawn("{layer: Enemy, CircleCollider: {}}");
    const Ref<Object> weapon = Spawn(R"(
      LightningWeapon: {}
      children:
        topLeft: {position: [-2, 2]}
        bottomRight: {position: [2, -2]}
        lightningBoltPrefab:
          children:
            Bolt: {repeat: {count: 4}, active: false, LightningBolt: {}, LightBoltSetCamera: {}})");
    StepSeconds(5.2f);
    EXPECT_EQ(weapon->GetComponentsInChildren<LightningBolt>().size(), c.linked);
    StepSeconds(0.5f);
    EXPECT_TRUE(weapon->GetComponentsInChildren<LightningBolt>().empty());
  }
}

}  // namespace
}  // namespace korvane
