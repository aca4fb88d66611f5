#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "game/bosses/world/events/halloween_boss.h"
#include "game/bosses/world/events/summer_boss.h"
#include "game/fight/battle.h"
#include "game/fight/items/item_controller.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "tests/game/level/level_fixture.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

template <class Boss>
class EventBossTest : public LevelFixture {
 protected:
  void Summon(std::string_view boss) {
    ship = Spawn("tag: player");
    ship->SetPosition({0, -4, 0});
    Spawn("extends: hud/boss_bar");
    StartLevel({fmt::format("enemy: {}, path: paths/boss/entrance", boss)});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    this->boss = LevelManager::aliveEnemy.at(0).As<Boss>();
    ASSERT_TRUE(this->boss);
  }

  bool BossGone() const { return LevelManager::aliveEnemy.empty(); }

  // The text of the fight's clock on the hud, or nothing while it is hidden.
  static std::string Clock() {
    const Ref<Label> timer = PanelBossHealbar::Instance()->lTimerBossEvent;
    return timer->object->IsActiveSelf() ? std::string(timer->Text()) : std::string();
  }
  static std::string Reads(int seconds) { return Localize("boss_time", {{"time", seconds}}); }

  // The clock showed its first second only a second after the boss appeared and hid its 0 in the frame
  // that showed it.
  void ExpectClockCountsDownFrom(int whole) {
    EXPECT_EQ(Clock(), Reads(whole)) << "as the boss appears";
    StepSeconds(0.5f);
    EXPECT_EQ(Clock(), Reads(whole));
    StepSeconds(1);
    EXPECT_EQ(Clock(), Reads(whole - 1));
    StepSeconds(static_cast<float>(whole) - 2);
    EXPECT_EQ(Clock(), Reads(1));
    StepSeconds(0.75f);
    EXPECT_EQ(Clock(), Reads(0)) << "at its end";
  }

  Ref<Object> ship;
  Ref<Boss> boss;
};

class HalloweenTest : public EventBossTest<BossEventHalloweenAction> {
 protected:
  void SetUp() override {
    EventBossTest::SetUp();
    Summon("bosses/world/events/halloween");
  }

  static void Open(BossEventHalloweenCircleLockController& lock, int seals = 3) {
    for (int i = 0; i < seals; ++i)
      lock.DeActiveElement();
  }

  Ref<Collider> Body() const { return boss->GetComponent<CircleCollider>(); }
};

// The locks used to be made only by a step a second after the boss appeared, which a restart in that second
// cancelled; the fight then found no lock and sent the boss away at once.
TEST_F(HalloweenTest, ARestartBeforeTheLocksAppearMakesThemAndFightsInThePhaseOfTwoClosedLocks) {
  boss->StartBossAction();
  ASSERT_TRUE(boss->bossEventHalloweenCircleLockControllerLeft);
  ASSERT_TRUE(boss->bossEventHalloweenCircleLockControllerRight);
  EXPECT_EQ(boss->GetNumberPhase(), 0);
  EXPECT_FALSE(boss->isLeaving);
  StepSeconds(2);
  EXPECT_FALSE(boss->isLeaving);
}

// A key still on its way when the last seal opened used to give the lock's reward again and move the boss on
// once more, which sent it away with the other lock still closed.
TEST_F(HalloweenTest, ALockGivesItsRewardOnceAndALateKeyOnlyBurstsOnIt) {
  boss->StartBossAction();
  BossEventHalloweenCircleLockController& left = *boss->bossEventHalloweenCircleLockControllerLeft;
  Open(left);
  EXPECT_TRUE(left.giftGiven);
  EXPECT_FALSE(left.object->IsActiveSelf());
  EXPECT_EQ(boss->phase, 1);
  const size_t dropped = Scenes::FindAllByType<ItemController>().size();
  ASSERT_GT(dropped, 0u);
  left.DeActiveElement();
  EXPECT_EQ(Scenes::FindAllByType<ItemController>().size(), dropped);
  EXPECT_EQ(boss->phase, 1);
  EXPECT_FALSE(boss->isLeaving);
  Open(*boss->bossEventHalloweenCircleLockControllerRight);
  EXPECT_TRUE(boss->isLeaving);
  EXPECT_TRUE(StepUntil([this] { return BossGone(); }, 20)) << "the exit path leads to the dead zone";
}

// An override run cut short by a restart used to carry its count of steps into the next run, which then ended
// early or never, leaving the body without its collider until the clock sent the boss away.
TEST_F(HalloweenTest, AnOverrideRunCutShortCountsItsStepsAfreshAndGivesTheBodyBackAtItsEnd) {
  boss->StartBossAction();
  Open(*boss->bossEventHalloweenCircleLockControllerLeft);  // phase 1, whose override has two steps
  ASSERT_TRUE(StepUntil([this] { return !Body()->IsEnabled(); }, 5));
  boss->StartBossAction();  // after its first step
  const double restarted = Time::Now();
  ASSERT_TRUE(StepUntil([this] { return Body()->IsEnabled(); }, 10));
  EXPECT_GE(Time::Now() - restarted, 2.5) << "both steps of the new run";
  StepSeconds(3);
  EXPECT_TRUE(Body()->IsEnabled());
}

TEST_F(HalloweenTest, EmptiedItIsStunnedOnceDropsItsKeysAndComesBackWhole) {
  boss->StartBossAction();
  const int keysBefore = static_cast<int>(Scenes::FindAllByType<BossEventHalloweenKeyItem>().size());
  boss->enemyCollisionBase->TakeDamage(boss->maxHP, false);
  boss->enemyCollisionBase->TakeDamage(boss->maxHP, false);
  EXPECT_TRUE(boss->isStun);
  EXPECT_FALSE(Body()->IsEnabled());
  EXPECT_EQ(std::ssize(Scenes::FindAllByType<BossEventHalloweenKeyItem>()) - keysBefore, boss->numberKeyDrop);
  // Left alone, six keys fall into both locks, which would send it away still stunned.
  for (const Ref<BossEventHalloweenKeyItem>& key : Scenes::FindAllByType<BossEventHalloweenKeyItem>())
    key->object->SetActive(false);
  ASSERT_TRUE(StepUntil([this] { return !boss->isStun; }, boss->timeStun + 1));
  EXPECT_EQ(boss->currentHP, boss->maxHP);
  EXPECT_TRUE(Body()->IsEnabled());
}

TEST_F(HalloweenTest, ItsClockSendsItAwayWithTheLocksStillClosed) {
  boss->StartBossAction();
  ASSERT_TRUE(StepUntil([this] { return boss->isLeaving; }, 92));
  EXPECT_EQ(boss->phase, 0);
  EXPECT_TRUE(StepUntil([this] { return BossGone(); }, 20));
  EXPECT_EQ(Clock(), "") << "the clock goes with the boss";
}

TEST_F(HalloweenTest, ItsClockShowsEachSecondFromNinetyAndItsZeroAsItSendsTheBossAway) {
  ExpectClockCountsDownFrom(90);
  EXPECT_TRUE(boss->isLeaving);
}

class SummerTest : public EventBossTest<BossEventSummerAction> {
 protected:
  void SetUp() override {
    EventBossTest::SetUp();
    Summon("bosses/world/events/summer");
    controller = boss->object->GetComponentInChildren<BossEventSummerSheildController>();
    ASSERT_TRUE(controller);
  }

  std::vector<Ref<BossEventSummerShieldCore>> Whole() const {
    std::vector<Ref<BossEventSummerShieldCore>> whole;
    for (const Ref<BossEventSummerShieldCore> core : controller->shieldCore)
      if (core->object->IsActiveSelf()) whole.push_back(core);
    return whole;
  }

  static bool Exposed(const BossEventSummerShieldCore& core) {
    return core.GetComponent<Collider>()->IsEnabled();
  }

  Ref<BossEventSummerSheildController> controller;
};

TEST_F(SummerTest, ACoreBreaksOnlyWhileExposedAndTheTurnsExposeOneOfThreeThenOneOfTwoThenTheLast) {
  controller->ChangeShieldStep1();
  ASSERT_EQ(std::ranges::count_if(Whole(), [](auto core) { return Exposed(*core); }), 1);
  const std::vector<Ref<BossEventSummerShieldCore>> three = Whole();
  const Ref<BossEventSummerShieldCore> covered =
      *std::ranges::find_if(three, [](auto core) { return !Exposed(*core); });
  covered->TakeDamage(covered->hpShieldCore * 2, false);
  EXPECT_EQ(Whole().size(), 3u) << "hurt behind its shield, it holds";
  covered->HideShield();
  covered->TakeDamage(1, false);
  ASSERT_EQ(Whole().size(), 2u) << "the first hit after it is exposed breaks it";
  EXPECT_EQ(std::ranges::count_if(Whole(), [](auto core) { return Exposed(*core); }), 1);
  const std::vector<Ref<BossEventSummerShieldCore>> two = Whole();
  const Ref<BossEventSummerShieldCore> first =
      *std::ranges::find_if(two, [](auto core) { return Exposed(*core); });
  controller->ChangeShieldStep1();
  EXPECT_FALSE(Exposed(*first)) << "two cores take turns";
}

// A core's shield swallows a missile without a hit to see, and says so to the debug log.
TEST_F(SummerTest, ACoresShieldTellsTheDebugLogOfAMissileThatItSwallows) {
  const Ref<Object> missile = Object::Create("Missile");
  missile->tag = "PlayerMissile";
  Collider& touch = *missile->AddComponent<CircleCollider>();
  const Ref<BossEventSummerShieldCoreCollision> shield =
      controller->shieldCore.at(0)->object->GetComponentInChildren<BossEventSummerShieldCoreCollision>(
          Inactive::Include);
  ASSERT_TRUE(shield);
  int told = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    told += level == Log::Level::Debug && line == "enemy Trigger Player";
  });
  shield->OnTriggerEnter(touch);
  Log::SetObserver(nullptr);
  EXPECT_EQ(told, 1);
}

// A core's shield stops a wind slash as it stops a plain shot, though an enemy's body lets one fly on; the
// small bird flies on.
TEST_F(SummerTest, ACoresShieldStopsTheShipsShotsAWindSlashTooButNotTheSmallBird) {
  const std::pair<const char*, bool> cases[] = {
      {"PlayerBullet", false}, {"PlayerBulletWindSlash", false}, {"Wing2SmallBird", true}};
  const Ref<BossEventSummerShieldCoreCollision> shield =
      controller->shieldCore.at(0)->object->GetComponentInChildren<BossEventSummerShieldCoreCollision>(
          Inactive::Include);
  ASSERT_TRUE(shield);
  for (const auto& [tag, fliesOn] : cases) {
    const Ref<Object> shot =
        Spawn(fmt::format("{{layer: PlayerBullet, tag: {}, Bullet: {{}}, BulletPlayerValue: {{power: 7}}, "
                          "CircleCollider: {{}}}}",
                          tag));
    shield->OnTriggerEnter(*shot->GetComponent<Collider>());
    EXPECT_EQ(shot->IsActiveSelf(), fliesOn) << tag;
    shot->SetActive(false);
  }
}

// The shield loop goes on after the last core; each of its calls used to restart the exit path from its
// start, so that the boss never reached the dead zone.
TEST_F(SummerTest, WithTheLastCoreGoneItLeavesOnceAndReachesTheDeadZoneWhateverTheShieldLoopDoes) {
  boss->ChangeShieldGoldLoop(0.5f);
  for (int round = 0; round < 3; ++round) {
    controller->ChangeShieldStep1();
    for (const Ref<BossEventSummerShieldCore> core : Whole())
      if (Exposed(*core)) core->TakeDamage(core->hpShieldCore, false);
  }
  ASSERT_TRUE(Whole().empty());
  EXPECT_TRUE(boss->isLeaving);
  EXPECT_EQ(boss->time, 0);
  EXPECT_EQ(Clock(), "") << "the clock goes as the boss leaves";
  EXPECT_TRUE(StepUntil([this] { return BossGone(); }, 30));
}

TEST_F(SummerTest, ItsClockShowsEachSecondFromSixtyAndEndsOnZero) {
  ExpectClockCountsDownFrom(60);
  StepSeconds(2);
  EXPECT_EQ(Clock(), Reads(0));
}

using SummerSpawnTest = PlayerFixture;

// A spawn that chases the ship turns its nose, the down axis that it flies along out of reach, to the ship
// wherever both are, and so flies on the way that it was chasing once the ship is out of reach.
TEST_F(SummerSpawnTest, AChasingSpawnTurnsItsNoseToTheShipAndFliesOnThatWay) {
  Fly();
  const Vec2 shipAt = Ship().object->Position2D();
  for (const Vec2 offset : {Vec2{3, 2}, Vec2{-4, 1}, Vec2{-1, 6}}) {
    const Ref<Object> spawn = Spawn("extends: bosses/world/events/summer_spawn");
    spawn->SetPosition2D(shipAt + offset);
    StepSeconds(1.2f);
    const Vec2 nose = -Vec2(spawn->Up());
    const Vec2 toShip = glm::normalize(shipAt - spawn->Position2D());
    EXPECT_GT(glm::dot(nose, toShip), 0.99f) << offset.x << ", " << offset.y;
    Ship().aircraftIsReloading = true;
    const Vec2 before = spawn->Position2D();
    Step();
    EXPECT_GT(glm::dot(glm::normalize(spawn->Position2D() - before), toShip), 0.99f)
        << offset.x << ", " << offset.y;
    Ship().aircraftIsReloading = false;
    spawn->Destroy();
  }
}

}  // namespace
}  // namespace korvane
