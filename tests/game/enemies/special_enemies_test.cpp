#include <algorithm>

#include "core/save/cache_game.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/input/input.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "game/enemies/damageable_part.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/level/turns/free_turn.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class SpecialEnemyTest : public LevelFixture {
 protected:
  // Its enemies stand where they are put, and the turn never ends.
  void SetUp() override { StartLevel({"enemy: enemies/grub, path: paths/descend, after: 1000"}); }

  Ref<EnemyAction2017> Put(std::string_view kind, Vec2 position = {0, 3}) {
    const Ref<Object> spawned =
        Pool::Named("EnemyPool").Spawn(Template::Named(fmt::format("enemies/{}", kind)), {position, 0});
    const Ref<EnemyAction2017> enemy = spawned->GetComponent<EnemyAction2017>();
    enemy->newPath_Loop = Template::Named("paths/beat");
    enemy->posStartPathLoop = {position, 0};
    enemy->Restart();
    Step(2);
    return enemy;
  }

  static void Order(Ref<BaseEnemy> enemy, std::string_view action = "Attack") {
    enemy->GetActionByName(action)->Raise();
  }
  static void Hit(Ref<BaseEnemy> enemy, int damage) { enemy->enemyCollisionBase->TakeDamage(damage, false); }
  static int Lost(Ref<BaseEnemy> enemy) { return enemy->maxHP - enemy->currentHP; }
  static bool Shows(Ref<BaseEnemy> enemy, std::string_view child) {
    return enemy->object->Find(child)->IsActiveSelf();
  }
  static bool Burns(Ref<BaseEnemy> enemy) {
    return enemy->object->GetComponentInChildren<EnemyBeam>()->IsBurning();
  }
  static size_t BulletCount() { return Bullet::Supply().Root()->GetComponentsInChildren<Bullet>().size(); }

  void PressSpace() {
    InputFeed::TrialKeyDown("space");
    Step(2);
    InputFeed::TrialKeyUp("space");
    Step(2);
  }
};

TEST_F(SpecialEnemyTest, EachKindSharesAHitWithItsLinkerByItsOwnRule) {
  const struct {
    const char* kind;
    int kept;
    int passedOn;
  } cases[] = {
      {"ram", 2, 4}, {"meteors/meteor", 3, 3}, {"chargers/spinner", 3, 3}, {"crazy/mad_whorl", 3, 3}};
  Put("grub", {-2, 3});
  for (const auto& [kind, kept, passedOn] : cases) {
    const auto linked = Put(kind, {2, 3});
    const auto linker = Put("support/linker");
    Order(linker);
    Hit(linked, 7);
    EXPECT_EQ(Lost(linked), kept) << kind;
    EXPECT_EQ(Lost(linker), passedOn) << kind;
    linker->Die(EnemyKilledBy::DeadZone);
    EXPECT_FALSE(linked->isConnect) << kind;
    linked->Die(EnemyKilledBy::DeadZone);
  }
}

TEST_F(SpecialEnemyTest, LinkersCometsAndTwinStarsAreNeverLinked) {
  const std::vector others{Put("support/linker"), Put("meteors/comet"), Put("elites/twin_star"), Put("grub")};
  Order(Put("support/linker"));
  for (const auto& other : others)
    EXPECT_FALSE(other->isConnect) << other->object->name;
}

TEST_F(SpecialEnemyTest, ALinkersBeamsBurnAtOnceAndEachOrderSearchesAgain) {
  const auto linker = Put("support/linker");
  Order(linker);
  EXPECT_FALSE(Burns(linker));
  const auto left = Put("grub", {-2, 3});
  const auto right = Put("grub", {2, 3});
  // A second order does not wait for the first one's next search.
  Order(linker);
  Step(1);
  EXPECT_TRUE(Burns(linker));
  EXPECT_TRUE(left->isConnect && right->isConnect);
}

TEST_F(SpecialEnemyTest, APrismStrikesBeforeItsBeamsAndIdlesOpenBeforeItCloses) {
  const auto prism = Put("lasers/prism");
  const Ref<Animator> body = prism->object->Find("Body")->GetComponent<Animator>();
  Order(prism);
  ASSERT_TRUE(StepUntil([&] { return body->CurrentState() == "Strike"; }));
  EXPECT_FALSE(Burns(prism));
  ASSERT_TRUE(StepUntil([&] { return body->CurrentState() == "Ajar"; }, 60 * 10));
  EXPECT_FALSE(Shows(prism, "shield"));
  ASSERT_TRUE(StepUntil([&] { return Shows(prism, "shield"); }));
  EXPECT_NE(body->CurrentState(), "Ajar");
}

TEST_F(SpecialEnemyTest, TheSpaceKeyTriesOutLinkerMenderAndPrism) {
  const auto patient = Put("grub", {-2, 3});
  const auto mender = Put("support/mender", {2, 3});
  const auto prism = Put("lasers/prism");
  Put("support/linker");
  PressSpace();
  EXPECT_TRUE(patient->isConnect);
  EXPECT_TRUE(Shows(mender, "timeHP"));
  StepSeconds(1);
  EXPECT_TRUE(Burns(prism));
}

// A mender tells the error log each heal that it finishes, and not one whose patient dies first; the space
// key tells it how many patients are in reach.
TEST_F(SpecialEnemyTest, AMenderTellsTheErrorLogOfTheHealsThatItFinishesAndThePatientsInReach) {
  std::vector<std::string> told;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) told.emplace_back(line);
  });
  const auto patient = Put("grub", {-2, 3});
  Put("grub", {-1, 3});
  const auto mender = Put("support/mender", {2, 3});
  Hit(patient, 1);
  Order(mender);
  StepSeconds(1);
  patient->Die(EnemyKilledBy::DeadZone);
  StepSeconds(1);
  EXPECT_TRUE(told.empty());
  // The space key's search finds the other grub, whose heal runs to its end.
  PressSpace();
  StepSeconds(4);
  Log::SetObserver(nullptr);
  EXPECT_EQ(told, (std::vector<std::string>{"1", "Done"}));
}

TEST_F(SpecialEnemyTest, OneRemovedInMidAttackComesBackIdleAndRepeatsItsAttackAgain) {
  for (const char* kind : {"lasers/rotor", "lasers/firefly", "energy/scorpion", "elites/overcharger"}) {
    SCOPED_TRACE(kind);
    const auto first = Put(kind);
    Order(first);
    ASSERT_TRUE(StepUntil([&] { return Burns(first); }));
    first->Die(EnemyKilledBy::DeadZone);
    const auto again = Put(kind);
    ASSERT_EQ(again, first);
    EXPECT_FALSE(StepUntil([&] { return Burns(again); }, 8));
    Order(again);
    for (const bool burning : {true, false, true})
      ASSERT_TRUE(StepUntil([&] { return Burns(again) == burning; }));
    again->Die(EnemyKilledBy::DeadZone);
  }
}

// A sword ship lunges at first with a factor of 12 and, once it has flown back, from 6, in this life and the
// next: the pool gives back the same ship, which keeps its factor, and one that died idle attacks at once.
TEST_F(SpecialEnemyTest, ASwordShipKeepsItsLungeFactorAndItsIdlenessIntoItsNextLife) {
  // The blade is out from the first lunge of an attack until its last.
  const auto lungeFactor = [this](Ref<EnemyAction2017> ship, float mostSeconds) {
    const Ref<Collider> blade = ship->object->Find("Blade")->GetComponent<Collider>();
    EXPECT_TRUE(StepUntil([&] { return blade->IsEnabled(); }, mostSeconds));
    Step();
    const Vec2 before = ship->object->Position2D();
    Step();
    constexpr float kNormalSpeed = 1.1f;
    const float factor = glm::distance(ship->object->Position2D(), before) / (kNormalSpeed * Time::Delta());
    EXPECT_TRUE(StepUntil([&] { return !blade->IsEnabled(); }));
    return factor;
  };
  constexpr float kAimAndWindUp = 1.2f;
  const auto first = Put("chargers/swordfish");
  Order(first);
  EXPECT_FALSE(
      StepUntil([&] { return first->object->Find("Blade")->GetComponent<Collider>()->IsEnabled(); }, 2.5f));
  EXPECT_NEAR(lungeFactor(first, 10), 12, 0.2f);
  EXPECT_NEAR(lungeFactor(first, 10), 6, 0.2f);
  constexpr float kFlightBack = 1.5f;
  StepSeconds(kFlightBack);
  first->Die(EnemyKilledBy::DeadZone);
  const auto again = Put("chargers/swordfish");
  ASSERT_EQ(again, first);
  Order(again);
  EXPECT_NEAR(lungeFactor(again, kAimAndWindUp), 6, 0.2f);
  again->Die(EnemyKilledBy::DeadZone);
}

// Its lunge waits while it is off the screen, and so does its blade.
TEST_F(SpecialEnemyTest, ASwordShipOffTheScreenKeepsItsBladeAway) {
  const auto ship = Put("chargers/swordfish", {0, 9});
  const Ref<Collider> blade = ship->object->Find("Blade")->GetComponent<Collider>();
  Order(ship);
  EXPECT_FALSE(StepUntil([&] { return blade->IsEnabled(); }, 6));
  EXPECT_FALSE(ship->enemyInScreen);
  ship->Die(EnemyKilledBy::DeadZone);
}

// Three heat a hit, ten a quiet second. A touch puts the cooling off until the running second ends, and one
// more: a touch within that second does not put it off again. Heat that cools onto a band's very edge, 40 or
// 70, leaves the shield in the band it was in; it cools below nought, so that more hits are needed to warm
// it again; and whatever touches the shield, a ship as well as a shot, puts its cooling off.
TEST_F(SpecialEnemyTest, ABulwarksShieldCoolsByTheSecondWhateverItsHeat) {
  const struct {
    int hits;
    float quiet;
    int touches;
    const char* touchedBy;
    float after;
    const char* colour;
  } cases[] = {{20, 3.2f, 0, "PlayerBullet", 0, "Yellow"},
               {30, 3.2f, 0, "PlayerBullet", 0, "Red"},
               {1, 2.2f, 15, "PlayerBullet", 0, "Blue"},
               {24, 1.5f, 1, "player", 1, "Red"},
               {24, 0.9f, 1, "PlayerBullet", 1.4f, "Yellow"}};
  const Ref<Object> shot = Object::Create("Shot");
  Collider& touch = *shot->AddComponent<CircleCollider>();
  for (const auto& [hits, quiet, touches, touchedBy, after, colour] : cases) {
    SCOPED_TRACE(hits);
    const auto bulwark = Put("shields/bulwark");
    Order(bulwark);
    const Ref<Object> shield = bulwark->object->Find("shield");
    ASSERT_TRUE(shield->IsActiveSelf());
    Component* heat = nullptr;
    for (const auto& component : shield->ComponentList()) {
      if (component->Class().name == "ShieldCollision") heat = component.get();
    }
    ASSERT_NE(heat, nullptr);
    shot->tag = "PlayerBullet";
    for (int hit = 0; hit < hits; ++hit)
      heat->OnTriggerEnter(touch);
    StepSeconds(quiet);
    shot->tag = touchedBy;
    for (int hit = 0; hit < touches; ++hit)
      heat->OnTriggerEnter(touch);
    StepSeconds(after);
    Step();
    ASSERT_TRUE(shield->IsActiveSelf());
    EXPECT_EQ(shield->GetComponent<Animator>()->CurrentState(), colour);
    bulwark->Die(EnemyKilledBy::DeadZone);
  }
}

// Its circle plays, and its body goes from winding up to striking, as soon as its charge begins; it settles
// once the pulse is over.
TEST_F(SpecialEnemyTest, AScorcherPlaysItsCircleAndStrikesAsItsChargeBegins) {
  const auto scorcher = Put("energy/scorcher");
  const Ref<Animator> body = scorcher->object->Child(0)->GetComponent<Animator>();
  Order(scorcher);
  Step();
  EXPECT_TRUE(Shows(scorcher, "fx_Circle"));
  StepSeconds(0.5f);
  EXPECT_EQ(body->CurrentState(), "Strike");
  StepSeconds(1.8f);
  EXPECT_EQ(body->CurrentState(), "Recover");
  EXPECT_FALSE(Shows(scorcher, "fx_Circle"));
  scorcher->Die(EnemyKilledBy::DeadZone);
}

TEST_F(SpecialEnemyTest, AScorcherKilledInItsPulseComesBackCold) {
  const auto scorcher = Put("energy/scorcher");
  Order(scorcher);
  ASSERT_TRUE(StepUntil([&] { return Shows(scorcher, "fx_Circle"); }));
  Kill(scorcher);
  ASSERT_EQ(Put("energy/scorcher"), scorcher);
  EXPECT_FALSE(Shows(scorcher, "fx_Circle"));
}

TEST_F(SpecialEnemyTest, AStunBreaksAnOverchargersChargeUntilALaterRound) {
  const auto overcharger = Put("elites/overcharger");
  Order(overcharger);
  for (int hits = 0; hits < 44; ++hits)
    Hit(overcharger, 1);
  StepSeconds(0.5f);
  EXPECT_TRUE(Shows(overcharger, "effect"));
  Hit(overcharger, 1);
  StepSeconds(3);
  EXPECT_FALSE(Shows(overcharger, "effect") || Shows(overcharger, "shield"));
  StepSeconds(1);
  EXPECT_TRUE(Shows(overcharger, "shield"));
  EXPECT_FALSE(StepUntil([&] { return Burns(overcharger); }, 5));
  EXPECT_TRUE(StepUntil([&] { return Burns(overcharger); }, 2));
}

// Its shield's fall is what shows that it can be hurt: a hit that it survives sounds, but does not flash it.
TEST_F(SpecialEnemyTest, AnOverchargerThatIsHitDoesNotFlash) {
  const auto overcharger = Put("elites/overcharger");
  Order(overcharger);
  StepSeconds(0.5f);
  ASSERT_FALSE(Shows(overcharger, "shield"));
  Hit(overcharger, 1);
  EXPECT_LT(overcharger->currentHP, overcharger->maxHP);
  EXPECT_FALSE(overcharger->Sprite()->IsFlashing());
  EXPECT_EQ(overcharger->Sprite()->color, overcharger->RestingColor());
}

TEST_F(SpecialEnemyTest, AWhorlThatRushesOffScreenDiesWithoutABurstAndComesBackUntinted) {
  const auto whorl = Put("crazy/mad_whorl", {0, 9});
  Kill(whorl);
  StepSeconds(1.4f);
  EXPECT_TRUE(whorl->IsSpawned());
  StepSeconds(0.5f);
  EXPECT_FALSE(whorl->IsSpawned());
  EXPECT_EQ(BulletCount(), 0u);
  ASSERT_EQ(Put("crazy/mad_whorl"), whorl);
  EXPECT_EQ(whorl->Sprite()->color, kWhite);
}

TEST_F(SpecialEnemyTest, ASpinnerThatOvershootsACornerKeepsToTheRim) {
  const auto spinner = Put("chargers/spinner");
  Order(spinner);
  StepSeconds(2);
  spinner->object->SetPosition2D({5, -7});
  Step(2);
  for (int frame = 0; frame < 120; ++frame, Step()) {
    const Vec2 outward = glm::abs(spinner->object->Position2D()) - Vec2{3.6f, 6.4f};
    ASSERT_NEAR(std::max(outward.x, outward.y), 0, 1e-3);
  }
}

TEST_F(SpecialEnemyTest, ASawLeavesItsPathAfterASecondAndDriftsAtTwoAndAHalfUnitsASecond) {
  const auto saw = Put("chargers/saw");
  StepSeconds(1.2f);
  const Vec2 from = saw->object->Position2D();
  StepSeconds(1);
  EXPECT_NEAR(glm::distance(saw->object->Position2D(), from), 2.5f, 0.05f);
}

TEST_F(SpecialEnemyTest, ASlasherBurnsOutAsAKill) {
  const auto slasher = Put("elites/slasher");
  Order(slasher, "Dead");
  StepSeconds(0.6f);
  EXPECT_FALSE(slasher->IsSpawned());
  EXPECT_EQ(scene->numEnemyKilled, 1);
}

TEST_F(SpecialEnemyTest, ACometFiresOnlyOnScreenAndRefusesToStand) {
  Order(Put("meteors/comet", {0, 9}), "Shoot");
  EXPECT_EQ(BulletCount(), 0u);
  const auto comet = Put("meteors/comet");
  Order(comet, "Shoot");
  EXPECT_EQ(BulletCount(), 2u);
  comet->newSpeed = 0;
  Order(comet, "ChangeSpeed");
  EXPECT_GT(comet->M_SplineMove()->speed, 0);
}

TEST_F(SpecialEnemyTest, LimbsGrowWithTheDifficultyInEveryLife) {
  CacheGame::SetDifficultCampaign("Hell");
  for (int life = 0; life < 2; ++life) {
    const auto widow = Put("elites/widow");
    const auto young = widow->object->GetComponentInChildren<DamageablePart>();
    EXPECT_NEAR(young->currentHP, 0.3 * widow->maxHP, 1);
    young->TakeDamage(young->currentHP, false);
    EXPECT_FALSE(widow->IsSpawned());
  }
}

// The crazy attacks say so to the debug log as they are ordered, and the arrow says so before each of its
// later attacks, crazy or not; the clan war's spiderling writes a debug line as it fires.
TEST_F(SpecialEnemyTest, OrderedAttacksAreToldToTheDebugLog) {
  const struct {
    const char* kind;
    const char* action;
    std::vector<std::string> lines;
    Log::Level level = Log::Level::Error;
  } cases[] = {
      {"crazy/mosquito", "PauseAndShootCrazyLoop", {"Shoot Crazy Loop"}},
      {"crazy/mad_dart",
       "PauseAndShootCrazyLoop",
       {"Shoot Crazy Loop", "Shoot Crazy Loop", "Shoot Crazy Loop"}},
      {"crazy/mad_dart", "PauseAndShootLoop", {"Shoot Loop", "Shoot Loop"}},
      // The prism's later volleys come from its own loop, which writes nothing more.
      {"lasers/prism", "Attack", {"Active Laser Reflect Loop"}},
      {"lasers/pylon", "Attack", {"EnemyLaserDie"}},
      {"lasers/stalker", "Attack", {"EnemyLaserDie"}},
      {"meteors/meteor", "Attack", {"ShootSelf"}},
      {"spiderling", "PauseAndShoot", {"BodyShoot"}, Log::Level::Debug},
  };
  for (const auto& ordered : cases) {
    const Ref<EnemyAction2017> enemy = Put(ordered.kind);
    std::vector<std::string> told;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == ordered.level && std::ranges::find(ordered.lines, line) != ordered.lines.end())
        told.emplace_back(line);
    });
    // The crazy loops of 3.5 to 4.5 s attack twice or thrice in 9 s; a laser enemy's beam is over within 4.
    Order(enemy, ordered.action);
    StepSeconds(9);
    Log::SetObserver(nullptr);
    EXPECT_EQ(told, ordered.lines) << ordered.kind << " " << ordered.action;
    enemy->object->SetActive(false);
  }
}

// The bearer tells the debug log of each ball that it grows, in every life.
TEST_F(SpecialEnemyTest, ABearerTellsTheDebugLogOfEachBallThatItGrows) {
  EffectList::Instance()->fxEnemy305Nhangnangluong = Template::Named("enemies/energy/ball");
  int told = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    told += level == Log::Level::Debug && line == "sinh ra bo nang luong";
  });
  for (int life = 1; life <= 2; ++life) {
    const Ref<EnemyAction2017> bearer = Put("energy/bearer");
    StepSeconds(1);
    EXPECT_EQ(told, life);
    bearer->Die(EnemyKilledBy::DeadZone);
  }
  Log::SetObserver(nullptr);
}

// The counter bug swallows a missile without a hit to see, and says so to the debug log; a plain enemy too
// swallows it, without a word.
TEST_F(SpecialEnemyTest, ACounterBugTellsTheDebugLogOfAMissileThatItSwallows) {
  const Ref<Object> missile = Object::Create("Missile");
  missile->tag = "PlayerMissile";
  Collider& touch = *missile->AddComponent<CircleCollider>();
  for (const auto& [kind, lines] : {std::pair("shields/bulwark", 1), std::pair("grub", 0)}) {
    const Ref<EnemyAction2017> enemy = Put(kind);
    int told = 0;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      told += level == Log::Level::Debug && line == "enemy Trigger Player";
    });
    enemy->GetComponent<EnemyCollisionBase>()->OnTriggerEnter(touch);
    Log::SetObserver(nullptr);
    EXPECT_EQ(told, lines) << kind;
    EXPECT_EQ(enemy->currentHP, enemy->maxHP) << kind;
    enemy->Die(EnemyKilledBy::DeadZone);
  }
}

TEST_F(SpecialEnemyTest, AnEnemyForgetsThePathThatItHasReturned) {
  const auto grub = Put("grub");
  grub->SetNextPath();
  grub->Die(EnemyKilledBy::DeadZone);
  EXPECT_FALSE(grub->M_SplineMove()->path);
}

TEST_F(SpecialEnemyTest, AFreeTurnFollowsItsTargetAndSpawnsNoMoreAfterItsTimeOut) {
  const Ref<Object> target = Spawn("position: [2, 3]");
  const auto turn =
      Spawn(
          R"(FreeTurnOrlenda: {followTarget: true, followTargetLerp: false, timeToNextEnemy: 1, timeToEnd: 1.5,
      timeToBegin: 2, listMiniTurn: [{enemyPrefab: enemies/grub, number: 0}, {enemyPrefab: enemies/mite, number: 3}]})")
          ->GetComponent<FreeTurnOrlenda>();
  FreeWave::StartTurn(*turn, target);
  EXPECT_EQ(turn->StartCountDelayTurn(), 0);
  target->SetPosition2D({-1, 4});
  StepSeconds(5);
  EXPECT_FALSE(turn->IsRunning());
  ASSERT_EQ(LevelManager::aliveEnemy.size(), 2u);
  EXPECT_TRUE(Enemy(0)->isRemoved);
  EXPECT_EQ(Enemy(0)->object->Position2D(), Vec2(-1, 4));
}

}  // namespace
}  // namespace korvane
