/*
 * Puts single enemies through hits, slows, burns, attacks and rage, and reads the outcome from
 * their hit points, their path mover, the pool of spawned bullets and the count of victories. Most
 * tests start a level of one squad through the fixture, act on the living enemy directly or by a
 * spawned projectile, and then step the clock. Enemies come from a pool, so several tests kill one
 * and check its second life in the same object.
 */
#include "core/save/cache_game.h"
#include "core/save/saved_devices.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_change_gun.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

// A grub's hit points when neither difficulty nor level scales them; the expected lives below are
// worked out from it.
constexpr int kLightHP = 160;

class EnemyTest : public LevelFixture {
 protected:
  void StartWithStandingEnemy() {
    StartLevel({kOneGrub});
    StepSeconds(2);
  }

  // Lays a projectile of power 7 on the first living enemy and runs one frame, in which the hit is
  // dealt. The freezing flag and the place must therefore be set before the step. The shot is
  // returned so that a test can see whether it is still active.
  Ref<Object> Hit(std::string_view tag, bool freezes = false) {
    const Ref<Object> shot =
        Spawn(fmt::format("{{layer: PlayerBullet, tag: {}, Bullet: {{}}, BulletPlayerValue: {{power: 7}}, "
                          "CircleCollider: {{}}}}",
                          tag));
    shot->GetComponent<BulletPlayerValue>()->isFreezeAmmo = freezes;
    shot->SetPosition(Enemy()->object->Position());
    Step();
    return shot;
  }
};

// All rows strike the same enemy in this order, so each compares with the hit points just before
// it. The four that hurt take 28 of 160, and it outlives them all. The order matters for the small
// bird: its first touch costs 7, and the next one, right after, costs nothing.
TEST_F(EnemyTest, AProjectilesTagDecidesTheDamageAndItsFate) {
  const struct {
    const char* enemyTag;
    const char* tag;
    int damage;
    bool fliesOn;
  } cases[] = {
      {"Enemy", "PlayerBullet", 7, false},         {"Hazzard", "PlayerBullet", 0, false},
      {"Enemy", "PlayerBulletHoming", 7, false},   {"Hazzard", "PlayerBulletHoming", 0, true},
      {"Enemy", "PlayerBulletWindSlash", 7, true}, {"Enemy", "Wing2SmallBird", 7, true},
      {"Enemy", "Wing2SmallBird", 0, true},        {"Enemy", "Unknown", 0, true},
  };
  StartWithStandingEnemy();
  for (const auto& hit : cases) {
    Enemy()->object->tag = hit.enemyTag;
    const int before = Enemy()->currentHP;
    const Ref<Object> shot = Hit(hit.tag);
    EXPECT_EQ(before - Enemy()->currentHP, hit.damage) << hit.enemyTag << hit.tag;
    EXPECT_EQ(shot->IsActiveSelf(), hit.fliesOn) << hit.enemyTag << hit.tag;
    // A shot that flies on still lies over the enemy and could strike again during the next row.
    shot->SetActive(false);
  }
}

TEST_F(EnemyTest, FreezingAmmunitionSlowsOnlyInTheEndlessMode) {
  StartWithStandingEnemy();
  // The campaign goes first: a slow from the endless mode could still hold the speed at 1 when the
  // campaign's 4 is checked.
  for (const auto& [mode, speed] : {std::pair(Mode::Campaign, 4.f), std::pair(Mode::EndLess, 1.f)}) {
    GameContext::modeGamePlay = mode;
    Hit("PlayerBullet", true);
    EXPECT_EQ(Enemy()->M_SplineMove()->speed, speed);
  }
}

TEST_F(EnemyTest, AConnectorTakesTwoThirdsOfEachHit) {
  StartLevel({"enemy: enemies/grub, path: paths/descend, count: 2, every: 0"});
  Step();
  Enemy(0)->isConnect = true;
  Enemy(0)->enemyConnector = Enemy(1)->enemyCollisionBase;
  Enemy(0)->enemyCollisionBase->TakeDamage(5, false);
  // Both shares of the 5 are rounded down: a third is 1.67 and costs the struck enemy 1, two
  // thirds are 3.33 and cost the connector 3. One point is lost.
  EXPECT_EQ(Enemy(0)->currentHP, kLightHP - 1);
  EXPECT_EQ(Enemy(1)->currentHP, kLightHP - 3);
}

TEST_F(EnemyTest, EveryLifeIsScaledOnceByDifficultyAndLevel) {
  CacheGame::SetDifficultCampaign("Hard");
  CacheGame::SetValueLevelModifiServer(CacheGame::GetCurrentLevel(), 1.5f);
  StartLevel({"enemy: enemies/grub, path: paths/descend, count: 2, every: 1"});
  Step();
  const Ref<BaseEnemy> enemy = Enemy();
  // The level's 1.5 and a doubling for the difficulty make 3, so 160 becomes 480.
  EXPECT_EQ(enemy->currentHP, kLightHP * 3);
  Kill(enemy);
  StepSeconds(1.5f);
  // The second enemy must be the first one's object, or the next check would say nothing of reuse.
  // Scaling the scaled life again would give 1440.
  EXPECT_EQ(Enemy(), enemy);
  EXPECT_EQ(enemy->currentHP, kLightHP * 3);
}

// A wall of a clan-war collection level holds as many more hit points as the ship strikes it harder than the
// first ship (content/settings/ship_toughness.yaml gives ship 12 half as many again at level 120), once a
// life.
TEST_F(EnemyTest, AWallMadeForAShipLevelIsAsToughAsTheShipFlown) {
  struct Case {
    int ship;
    int level;
    int hp;
  };
  for (const auto [ship, level, hp] : {Case{1, 120, 1000}, Case{12, 120, 1500}, Case{12, 52, 1000}}) {
    Restart();
    const Device aircraft(DeviceKind::Aircraft, ship);
    save::UnlockOf(aircraft).SetLocal(1);
    save::LevelOf(aircraft).SetLocal(level);
    save::RankOf(aircraft).SetLocal(ToInt(Rank::X));
    CacheGame::SetSpaceShipUserSelectedVellQO(ship);
    // The squad sets its own 1000 hit points, so the expected lives count from there and not from
    // a grub's 160.
    StartLevel(
        {"enemy: {extends: enemies/grub, EnemyAction2017: {isGetData: false, maxHP: 1000, toughAsShip: "
         "true}}, "
         "path: paths/descend, count: 2, every: 1"});
    Step();
    const Ref<BaseEnemy> enemy = Enemy();
    EXPECT_EQ(enemy->currentHP, hp) << ship << " " << level;
    Kill(enemy);
    StepSeconds(1.5f);
    EXPECT_EQ(Enemy(), enemy);
    // A second scaling would show here as 2250 for ship 12 at level 120.
    EXPECT_EQ(enemy->currentHP, hp) << ship << " " << level << ", second life";
  }
}

TEST_F(EnemyTest, ASpeedChangeWaitsOutASlowAndABurnNeverKills) {
  StartWithStandingEnemy();
  const Ref<EnemyAction2017> enemy = Enemy();
  enemy->SlowSpeed(1, 0.5f);
  // A slow during a slow is ignored: the speed stays 0.5, and the nine seconds asked for here do
  // not delay the change to 7, which is in force six seconds on.
  enemy->SlowSpeed(9, 0.1f);
  enemy->ChangeSpeedNew(7);
  EXPECT_EQ(enemy->M_SplineMove()->speed, 0.5f);
  // At 160 hit points a tick takes 1, so five ticks would take more than the 3 left.
  enemy->currentHP = 3;
  enemy->BurnEnemy(5);
  StepSeconds(6);
  EXPECT_EQ(enemy->M_SplineMove()->speed, 7);
  EXPECT_EQ(enemy->currentHP, 0);
  EXPECT_TRUE(enemy->IsSpawned());
}

// Each tick takes a hundredth of the most hit points, so one below a hundred loses nothing; a tick larger
// than what is left leaves nothing, and the next hit kills.
TEST_F(EnemyTest, ABurnTakesAHundredthATickAndLeavesNoLessThanNothing) {
  struct Case {
    int maxHP;
    int hp;
    int left;
  };
  StartWithStandingEnemy();
  const Ref<EnemyAction2017> enemy = Enemy();
  // The hundredth is rounded down: 250 loses 2 a tick, so five ticks turn 100 into 90; 99 loses 0;
  // 400 loses 4, more than the 3 that are left.
  for (const auto [maxHP, hp, left] : {Case{250, 100, 90}, Case{99, 50, 50}, Case{400, 3, 0}}) {
    enemy->maxHP = maxHP;
    enemy->currentHP = hp;
    enemy->BurnEnemy(5);
    StepSeconds(6);
    EXPECT_EQ(enemy->currentHP, left) << maxHP << " " << hp;
    EXPECT_TRUE(enemy->IsSpawned());
  }
  // The last case left the enemy at 0 and still spawned, which is the state this hit has to end.
  Hit("PlayerBullet");
  EXPECT_FALSE(enemy->IsSpawned());
}

TEST_F(EnemyTest, ASlowInTheStartPauseDoesNotLeaveItCrawling) {
  StartLevel({"enemy: enemies/grub, path: paths/descend, count: 5, every: 0"});
  Enemy()->SlowSpeed(1, 0.5f);
  // The slow of one second is over by now, so the speed must be the path's usual 4 and not one
  // remembered from the pause.
  StepSeconds(1.5f);
  EXPECT_EQ(Enemy()->M_SplineMove()->speed, 4);
}

TEST_F(EnemyTest, AnAttackPausesFiresAndFliesOn) {
  for (const auto& [name, bullets] : {std::pair("grub", 1u), std::pair("stinger", 3u)}) {
    Restart();
    StartLevel({fmt::format("enemy: enemies/{}, path: paths/fall, on: {{1: PauseAndShoot}}", name)});
    const Ref<PathMover> mover = Enemy()->M_SplineMove();
    ASSERT_TRUE(StepUntil([&] { return mover->IsPaused(); }));
    // The shot does not come with the halt: 0.3 s into the pause there must still be no bullet.
    StepSeconds(0.3f);
    EXPECT_TRUE(Bullet::Supply().Spawned().empty());
    ASSERT_TRUE(StepUntil([&] { return mover->IsMoving(); }, 2)) << name;
    EXPECT_EQ(Bullet::Supply().Spawned().size(), bullets);
    StepSeconds(5);
    EXPECT_TRUE(Bullet::Supply().Spawned().empty());
    // Flying off the path's end also finishes the only wave. The count is taken back to 0 after
    // the comparison, ready for the second enemy.
    EXPECT_EQ(victories--, 1);
  }
}

// The new bullets over that time, counted frame by frame.
int BulletsFiredWithin(float seconds, const std::function<void()>& step) {
  int fired = 0;
  size_t before = Bullet::Supply().Spawned().size();
  for (const double end = Time::Now() + seconds; Time::Now() < end;) {
    step();
    const size_t now = Bullet::Supply().Spawned().size();
    // Bullets that leave make the count fall, and an unsigned difference would wrap, so only rises
    // are added. One that leaves in the frame another is fired hides it, which makes the result a
    // lower bound.
    fired += now > before ? int(now - before) : 0;
    before = now;
  }
  return fired;
}

TEST_F(EnemyTest, OneThatOutstaysItsTurnFiresFasterAndLooksIt) {
  const Color raging{1, 0.5f, 0.5f, 1};
  StartLevel({"enemy: enemies/grub, path: paths/perch, timeout: 14, on: {end: ShootLoop}"});
  // This has to follow StartLevel, which spawns the effect list.
  EffectList::Instance()->colorRagingEnemy = raging;
  const Ref<EnemyAction2017> enemy = Enemy();
  const auto step = [this] { Step(); };
  // The 13.5 s end just short of the squad's limit of 14, and the extra second below passes it.
  // The second count runs equally long, so the two can be compared.
  const int calm = BulletsFiredWithin(13.5f, step);
  EXPECT_FALSE(enemy->IsRaging());
  StepSeconds(1);
  EXPECT_TRUE(enemy->IsRaging());
  EXPECT_EQ(enemy->Sprite()->color, raging);
  const int raged = BulletsFiredWithin(13.5f, step);
  EXPECT_GE(calm, 2);
  EXPECT_GE(raged, 2 * calm + 2) << calm;
  // A hit's flash fades back to the rage, not to the calm colour.
  Hit("PlayerBullet");
  StepSeconds(1);
  EXPECT_EQ(enemy->Sprite()->color, raging);
  EXPECT_EQ(victories, 0);
}

TEST_F(EnemyTest, OneStuckOffScreenIsKilledAsSoonAsHitsCount) {
  StartLevel({"enemy: enemies/grub, path: paths/descend, on: {start: Stop}"});
  StepSeconds(5);
  // Eight seconds off screen bring no kill while the game is stopping; once that is lifted, three
  // frames are enough.
  scene->gameStopping = true;
  StepSeconds(3);
  EXPECT_EQ(victories, 0);
  scene->gameStopping = false;
  Step(3);
  EXPECT_EQ(victories, 1);
}

TEST_F(EnemyTest, ItChangesGunSetsWithoutRepeatingOneUnlessThereIsNoOther) {
  // The first change already moves past the first set, so two sets begin with Other and then
  // alternate. A lone set is taken again each time.
  for (const auto& [sets, expected] :
       {std::pair("[[Spit], [Other]]", "OtherSpitOther"), std::pair("[[Spit]]", "SpitSpitSpit")}) {
    const Ref<Object> object = Spawn(fmt::format(R"(
      extends: enemies/grub
      EnemyChangeGun: {{listTypeGunEnemy: {}}}
      children:
        Other: {{UbhShotCtrl: {{m_startOnAwake: false}}}})",
                                                 sets));
    std::string used;
    for (int round = 0; round < 3; ++round) {
      object->GetComponent<EnemyChangeGun>()->GetTypeGunToShoot();
      used += object->GetComponent<EnemyAction2017>()->gunCtrlList.at(0)->object->name;
    }
    EXPECT_EQ(used, expected);
  }
}

TEST_F(EnemyTest, AMatchSparesOneStuckOffScreenButNotAHazardThatStops) {
  GameContext::modeGamePlay = Mode::pvp;
  StartLevel({"enemy: enemies/grub, path: paths/descend, on: {start: Stop}"});
  StepSeconds(10);
  EXPECT_EQ(victories, 0);
  Enemy()->object->tag = Tags::kHazard;
  // In the middle of the screen it is the standing still of a hazard that ends it, not being out
  // of sight.
  Enemy()->object->SetPosition2D({0, 0});
  StepSeconds(5.2f);
  EXPECT_EQ(victories, 1);
}

TEST_F(EnemyTest, AWarningHoldsItBackForAMoment) {
  StartLevel({"enemy: enemies/grub, path: paths/fall, on: {0: Warning}"});
  // The two checks close in on the end of the hold, between 1.7 and 1.9 s after the wave began.
  StepSeconds(1.7f);
  EXPECT_TRUE(Enemy()->M_SplineMove()->IsPaused());
  StepSeconds(0.2f);
  EXPECT_TRUE(Enemy()->M_SplineMove()->IsMoving());
}

TEST_F(EnemyTest, EveryKindThatHaltsToAttackFiresAndFliesOn) {
  for (const char* name : {"whorl", "seeker", "dart", "ram", "goliath", "seahorse", "manta", "veil",
                           "bombard", "weaver", "virus", "crab", "spiderling"}) {
    Restart();
    // The fixture has no player, so a bare object with its tag gives enemies that aim something to
    // find.
    Spawn("{tag: player, position: [0, -5]}");
    StartLevel({fmt::format("enemy: enemies/{}, path: paths/fall, on: {{1: PauseAndShoot}}", name)});
    const Ref<PathMover> mover = Enemy()->M_SplineMove();
    ASSERT_TRUE(StepUntil([&] { return mover->IsPaused(); })) << name;
    EXPECT_TRUE(StepUntil([] { return !Bullet::Supply().Spawned().empty(); }, 3)) << name;
    EXPECT_TRUE(StepUntil([&] { return mover->IsMoving(); }, 5)) << name;
  }
}

}  // namespace
}  // namespace korvane
