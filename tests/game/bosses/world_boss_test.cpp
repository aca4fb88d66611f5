/*
 * Plays world bosses in a real level and checks what their phases, heads, shields, weapons and
 * strikes do over time. Most tests start a level, wait until the boss is in
 * LevelManager::aliveEnemy, then deal damage or call an attack directly and step the clock. Others
 * spawn a single weapon without a boss, and the last one tests the choice of phase as a plain
 * function. Listeners and observers write into locals of the test, so they have to be in place
 * before the steps that they count. Several time limits are sums of waits, so a change to a delay
 * in the content can move them.
 */
#include <fmt/ranges.h>

#include "core/save/hask_cache_game.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/event_list.h"
#include "engine/pool/pool.h"
#include "engine/render/lightning_bolt.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/world/death/death.h"
#include "game/bosses/world/hydra/hydra.h"
#include "game/bosses/world/hydra/hydra_weapons.h"
#include "game/bosses/world/world_boss_action.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class WorldBossTest : public LevelFixture {
 protected:
  // The boss has 1000 hit points and a second phase at 50 %, whose override has two steps with 1 s
  // set after the first. The wait is an EXPECT because gtest's ASSERT macros return without a
  // value, which a function that returns the boss cannot do.
  Ref<WorldBossAction> Summon() {
    StartLevel({R"(enemy: {extends: bosses/base, with: {action: WorldBossAction, hp: 1000},
        WorldBossAction: {phaseData: [
          {hpPercent: 100, listActionInPhase: [{actionName: A}]},
          {hpPercent: 50, listActionInPhase: [{actionName: B}], listactionOverride: {actionInOverride: [
            {actionOverrideName: O, action: PhaseEngine.FinishOverrideStep, timeNextAction: 1},
            {actionOverrideName: O, action: PhaseEngine.FinishOverrideStep}]}}]}},
        path: paths/boss/entrance)"});
    EXPECT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<WorldBossAction>();
    return boss;
  }

  void Hit(int damage) const { boss->enemyCollisionBase->TakeDamage(damage, false); }

  Ref<WorldBossAction> boss;
};

TEST_F(WorldBossTest, AnOverrideEndsAtTheStageAndTheNormalListFollowsItsRest) {
  Summon();
  // Leaves 500 of 1000, exactly the 50 % of phase 1, and the phase must not change; the single
  // point after it makes 499 and does change it.
  Hit(500);
  EXPECT_EQ(boss->phase, 0) << "the share itself is not below it";
  int normal = 0;
  Hit(1);
  ASSERT_EQ(boss->phase, 1);
  // The listener joins the action that the normal list of phase 1 runs, so the counter tells how
  // often that list has come round. The cast is needed because the phase data is handed out as
  // const.
  const_cast<EventList&>(boss->GetActionInPhase("B")->action).Add(kNoOwner, [&normal] { ++normal; });
  StepSeconds(1.9f);
  EXPECT_EQ(normal, 0);
  // 3.6 s after the hit in all, so the first run of the list has to fall between 1.9 s and 3.6 s,
  // and a second one must not have come yet.
  StepSeconds(1.7f);
  EXPECT_EQ(normal, 1);
}

TEST_F(WorldBossTest, ARestartDuringTheReturnMoveLeavesItsNormalListToFollow) {
  Summon();
  Hit(501);
  int normal = 0;
  const_cast<EventList&>(boss->GetActionInPhase("B")->action).Add(kNoOwner, [&normal] { ++normal; });
  StepSeconds(1.5f);
  // Called 1.5 s after the hit. By 4 s the count must be exactly one: zero would mean that the
  // restart had dropped the waiting list, two that it had run it twice.
  boss->StartBossAction();  // the override again, whose return move is still under way
  StepSeconds(2.5f);
  EXPECT_EQ(normal, 1) << "the first return's list";
}

// The octopus and the Hydra tell the error log whether a step of their override ends it; the other bosses
// that share their engine write nothing.
TEST_F(WorldBossTest, TheOctopusAndTheHydraTellTheErrorLogWhetherTheirOverrideEnds) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"devil_octopus", {"False"}}, {"hydra", {"False"}}, {"sword_saint", {}}, {"war_turtle", {}}};
  for (const auto& [name, expected] : cases) {
    StartLevel({fmt::format("enemy: bosses/world/{}, path: paths/boss/entrance", name)});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<WorldBossAction>();
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      // Other error lines may come up meanwhile, so only the two words that can be the answer are
      // kept.
      if (level == Log::Level::Error && (line == "True" || line == "False")) lines.emplace_back(line);
    });
    boss->CheckEndOverride(-1);
    // The observer holds a reference to this round's lines, which end with the loop body, so it
    // has to go before the next round begins.
    Log::SetObserver(nullptr);
    EXPECT_EQ(lines, expected) << name;
  }
}

TEST_F(WorldBossTest, TheWorldBossesTakeUpAnAssaultsHitPointsAndLeaveThemAtZero) {
  for (const std::string_view name :
       {"hydra", "death", "devil_octopus", "light_keeper", "sword_saint", "war_turtle"}) {
    // Set anew for each boss and before the level starts: the round before has left the stored hit
    // points at zero, and the boss takes them up as it enters. Its maximum stays at the 9000 of
    // its own content.
    GameContext::modeGamePlay = Mode::BossAssault;
    HaskCacheGame::SetCurrentHPBossAssault(5000);
    StartLevel({fmt::format(
        "enemy: {{extends: bosses/world/{}, with: {{hp: 9000}}}}, path: paths/boss/entrance", name)});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<WorldBossAction>();
    EXPECT_EQ(boss->currentHP, 5000) << name;
    EXPECT_EQ(boss->maxHP, 9000) << name;
    // 5000 - 1000 leaves 4000 in the cache, and the next hit takes exactly the rest, so the stored
    // value has to end at zero.
    Hit(1000);
    EXPECT_EQ(HaskCacheGame::currentHPBossAssaultCache, 4000) << name;
    Hit(4000);
    EXPECT_EQ(HaskCacheGame::GetCurrentHPBossAssault(), 0) << name;
    StepSeconds(2);
    EXPECT_TRUE(LevelManager::aliveEnemy.empty()) << name;
  }
}

TEST_F(WorldBossTest, BlackHolesFireAtMostAsManyAsTheyHaveAndTheLastOfAnOrdinaryScreenNoLaser) {
  const Ref<BossDeathBlackHoldController> holes =
      Spawn("extends: bosses/world/death/black_holes")->GetComponent<BossDeathBlackHoldController>();
  StepSeconds(0.1f);
  // 99 is far more than there are holes, so the answer is the cap itself: five for the laser, six
  // for the spheres. Both rounds use one controller, so a choice that was added to the earlier
  // one, not put in its place, would give eleven.
  for (const auto [laser, expected] : {std::pair{true, 5}, {false, 6}}) {
    laser ? holes->BlackHoleControllShootLaser(99) : holes->BlackHoleControllShootGunSphere(99);
    // A copy, so that sorting does not reorder the controller's own list.
    std::vector<int> chosen = holes->listElement;
    std::ranges::sort(chosen);
    EXPECT_EQ(std::ssize(chosen), expected);
    // unique returns the leftover tail, which begins at the end only if no number came twice. With
    // the largest below the cap, the laser's five are then the holes 0 to 4, and hole 5 is left
    // out.
    EXPECT_EQ(std::ranges::unique(chosen).begin(), chosen.end()) << "each once";
    EXPECT_LT(chosen.back(), expected);
  }
  // The round before left six in the list, so an empty one shows that a request for none clears
  // it.
  holes->BlackHoleControllShootLaser(0);
  EXPECT_TRUE(holes->listElement.empty());
}

TEST_F(WorldBossTest, ABallInACornerLeavesOneDiamond) {
  Spawn("{EffectList: {}}");
  const Ref<Object> ball = Spawn("extends: bosses/world/hydra/ball");
  StepSeconds(0.4f);
  // Past the right edge and the top at once.
  ball->SetPosition({3.5f, 6.8f, 0});
  ASSERT_TRUE(StepUntil([ball] { return !ball->IsActiveSelf(); }));
  int diamonds = 0;
  // Counts what the ball left in the pool by component, since other enemies may be spawned from
  // the same pool.
  for (const Ref<Object> spawned : Pool::Named("EnemyPool").Spawned())
    diamonds += spawned->GetComponent<EnemyDiamond>() ? 1 : 0;
  EXPECT_EQ(diamonds, 1);
}

// A laser reaches a head only on the screen, as it does the body: above it, as the Hydra comes in, it takes
// no hit points.
TEST_F(WorldBossTest, AHydrasHeadTakesALasersHitOnlyOnTheScreen) {
  // The path starts at y = 20 to give the test time to hit the head while it is still above the
  // screen.
  StartLevel({R"(enemy: {extends: bosses/world/hydra, with: {hp: 100000}},
      path: {extends: paths/boss/entrance, Path: {points: [[0, 20], [0, 2.8], [1.4, 2.6], [0, 2.2], [-1.4, 2.5],
          [-1.2, 2.8], [0, 2.7]]}})"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossHydraAction> hydra = LevelManager::aliveEnemy.at(0).As<BossHydraAction>();
  const Ref<BossHydraHeadCollision> head =
      hydra->object->FindDescendant("HeadL")->GetComponent<BossHydraHeadCollision>();
  ASSERT_GT(head->object->Position().y, 12) << "the entrance starts far above the screen";
  const int whole = head->currentHP;
  head->LaserOnOnLaserHitTriggeredEnemy(10);
  EXPECT_EQ(head->currentHP, whole);
  const Ref<CheckEnemyInScene> seen = head->GetComponent<CheckEnemyInScene>();
  ASSERT_TRUE(seen);
  ASSERT_TRUE(StepUntil([&] { return seen->enemyInScreen; }, 30));
  // The same call with the same 10 as before, so only the head's place on the screen can make the
  // difference.
  head->LaserOnOnLaserHitTriggeredEnemy(10);
  EXPECT_LT(head->currentHP, whole);
}

// A head that falls puts its bar away at once: left to fade, it showed the hit points that it had before.
TEST_F(WorldBossTest, AHydrasHeadThatFallsHidesItsBarAtOnce) {
  StartLevel({R"(enemy: {extends: bosses/world/hydra, with: {hp: 100000}}, path: paths/boss/entrance)"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossHydraAction> hydra = LevelManager::aliveEnemy.at(0).As<BossHydraAction>();
  const Ref<Object> headObject = hydra->object->FindDescendant("HeadL");
  const Ref<BossHydraHeadCollision> head = headObject->GetComponent<BossHydraHeadCollision>();
  const auto shown = [&] {
    return headObject->FindDescendant("sBgBar")->GetComponent<SpriteRenderer>()->IsEnabled() ||
           headObject->FindDescendant("clippedHp")->GetComponent<SpriteRenderer>()->IsEnabled();
  };
  // Half of the maximum, rounded down, must be at least one point and must leave the head
  // standing, or the bar would not be shown first.
  ASSERT_GT(head->maxHP, 2);
  head->TakeDamage(head->maxHP / 2, false);
  Step();
  ASSERT_TRUE(shown());
  head->TakeDamage(head->maxHP, false);
  ASSERT_TRUE(head->IsBroken());
  // A single step only: a bar that faded out would still be enabled here.
  Step();
  EXPECT_FALSE(shown());
}

// A laser reaches an enemy that does not watch whether it is on the screen, as War Turtle's ice spirits,
// which show only on it: a ship's beam that met one stopped the fight.
TEST_F(WorldBossTest, AnIceSpiritTakesALasersHit) {
  Summon();
  ASSERT_TRUE(StepUntil([] { return IsLevelPlaying(); }));
  const Ref<Object> spirit = Spawn("extends: bosses/world/warturtle/spirit");
  const Ref<EnemyCollision> collision = spirit->GetComponent<EnemyCollision>();
  ASSERT_TRUE(collision);
  const Ref<EnemyAction2017> action = spirit->GetComponent<EnemyAction2017>();
  // The hit goes in through the collision component, but the hit points are kept by the action
  // component, so they are read there.
  const int whole = action->currentHP;
  collision->LaserOnOnLaserHitTriggeredEnemy(10);
  EXPECT_LT(action->currentHP, whole);
}

// Death's crystal shields are broken by the ship's shots alone: its beam, which reaches them, leaves them
// whole.
TEST_F(WorldBossTest, ADeathShieldTakesShotsButNotABeam) {
  StartLevel({"enemy: {extends: bosses/world/death, with: {hp: 1000000}}, path: paths/boss/entrance"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossDeathAction> death = LevelManager::aliveEnemy.at(0).As<BossDeathAction>();
  ASSERT_TRUE(StepUntil([] { return IsLevelPlaying(); }));
  const Ref<BossDeathCrystalShieldCollision> shield = death->bossDeathCrystalShieldCollisions.at(0);
  const int whole = shield->currentHP;
  shield->LaserOnOnLaserHitTriggeredEnemy(500);
  EXPECT_EQ(shield->currentHP, whole);
  // The same 500 that the beam dealt in vain, now as a shot, has to come off in full.
  shield->TakeDamage(500, false);
  EXPECT_EQ(shield->currentHP, whole - 500);
}

// Each crystal that a link leaves is put away while later links are still being drawn.
TEST_F(WorldBossTest, TheChainLaserBurstsEveryCrystalOfABombOfSixHighestFirst) {
  // The one phase names a BombCrystal action whose dataExtra asks for six crystals; the call below
  // passes the same name.
  StartLevel({R"(enemy: {extends: bosses/world/hydra, with: {hp: 100000}, BossHydraAction: {phaseData: [
      {hpPercent: 100, listActionInPhase: [{actionName: BombCrystal, dataExtra: [6]}]}]}},
      path: paths/boss/entrance)"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossHydraAction> hydra = LevelManager::aliveEnemy.at(0).As<BossHydraAction>();
  StepSeconds(0.5f);
  std::vector<float> bursts;
  for (const Ref<BossHydraDiamon> crystal : *hydra->listBossHydraDiamond) {
    const Ref<ShotPattern> burst = crystal->gun.at(0)->object->GetComponent<ShotPattern>();
    // The height is read as the burst fires, and the crystal is captured by value so that the
    // reference outlives the loop. The listeners must be added before the bomb starts.
    burst->fired.Add(kNoOwner, [&bursts, crystal] { bursts.push_back(crystal->object->Position().y); });
  }
  hydra->BombCrystal("BombCrystal");
  StepSeconds(10);
  // Every crystal in turn, and at the end the lowest once more.
  ASSERT_EQ(bursts.size(), 7u) << fmt::format("{}", fmt::join(bursts, " "));
  // Equal neighbours still count as sorted, which lets the lowest crystal's second burst stand at
  // the end.
  EXPECT_TRUE(std::ranges::is_sorted(bursts, std::greater{}));
  EXPECT_EQ(bursts[6], bursts[5]);
  EXPECT_TRUE(BossHydraDiamon::listDiamond.empty());
}

// A struck circle flashes once and a countdown diamond not at all while a thunder strike runs.
TEST_F(WorldBossTest, AThunderStrikeFlashesEachStruckCircleOnceAndNoDiamond) {
  StartLevel({R"(enemy: {extends: bosses/world/hydra, with: {hp: 100000}}, path: paths/boss/entrance)"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  // Only the flag is set and no strike is started, so any tint comes from the circle's or the
  // diamond's own doing.
  LevelManager::aliveEnemy.at(0).As<BossHydraAction>()->isUltiThunder = true;
  // Red, so that a tinted sprite can be told from the plain white one.
  EffectList::Instance()->colorEffect = Color{1, 0, 0, 1};
  const Ref<BossHydraDiamondCircle> circle =
      Spawn("extends: bosses/world/hydra/circle")->GetComponent<BossHydraDiamondCircle>();
  const Ref<EnemyDiamond> diamond =
      Spawn("{extends: bosses/world/hydra/diamond, EnemyDiamond: {timeCountDown: 0}}")
          ->GetComponent<EnemyDiamond>();
  circle->ExpCircle(1);
  int circleFlashes = 0, diamondFlashes = 0;
  bool wasTinted = false;
  for (int frame = 0; frame < 60; ++frame) {
    StepSeconds(1.f / 60);
    const bool tinted = circle->sprAnim->color != kWhite;
    // Counts only the change from white to tinted, so a flash that lasts several frames is one
    // flash. The diamond needs no such care, as a single tinted frame is already wrong.
    circleFlashes += tinted && !wasTinted ? 1 : 0;
    wasTinted = tinted;
    diamondFlashes += diamond->sprAnim->color != kWhite ? 1 : 0;
  }
  EXPECT_EQ(circleFlashes, 1);
  EXPECT_EQ(diamondFlashes, 0);
  EXPECT_TRUE(diamond->object->IsActiveSelf()) << "it stays on the field";
}

// Bolts leap to the circles highest first, 0.2 s apart after a 1.5 s charge, also to a circle that has gone
// meanwhile; the strike ends shootingTime of real time after the last bolt.
TEST_F(WorldBossTest, AThunderStrikeStrikesTheCirclesHighestFirstAndEndsOnTime) {
  StartLevel({R"(enemy: {extends: bosses/world/hydra, with: {hp: 100000}}, path: paths/boss/entrance)"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossHydraAction> hydra = LevelManager::aliveEnemy.at(0).As<BossHydraAction>();
  const Ref<BossHydraUltiThunder> thunder = hydra->bossHydraUltiThunder;
  std::vector<Ref<Object>> circles;
  // Spawned out of order of height, so that bolts in the order of spawning would fail: highest
  // first is index 1, then 2, then 0.
  for (const float y : {-1.f, 3.f, 1.f}) {
    circles.push_back(Spawn("extends: bosses/world/hydra/circle"));
    circles.back()->SetPosition({0, y, 0});
  }
  StepSeconds(0.1f);
  float ended = -1, clock = 0;
  // The clock moves on after each step, so the end is noted up to a frame early, which the
  // tolerance of 0.05 s covers. A negative value means not yet ended and keeps the loop going, for
  // 10 s at most.
  thunder->ActiveLightning([&] { ended = clock; });
  std::vector<float> struck;
  std::vector<Ref<Object>> shown;
  for (int frame = 0; frame < 600 && ended < 0; ++frame) {
    // Frame 60 is 1 s in, within the charge, while the lowest circle's bolt is due at 1.5 + 2 ×
    // 0.2 = 1.9 s.
    if (frame == 60) circles[0]->SetActive(false);  // the lowest, before its bolt
    StepSeconds(1.f / 60);
    clock += 1.f / 60;
    for (const Ref<Object> bolt : thunder->listLightningBoltCache) {
      const Ref<Object> to = bolt->GetComponent<LightningBolt>()->destination;
      // The cached bolts are looked through every frame, so each destination is noted only the
      // first time that an active bolt points to it.
      if (bolt->IsActiveSelf() && std::ranges::find(shown, to) == shown.end()) {
        shown.push_back(to);
        struck.push_back(clock);
      }
    }
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], circles[1]);
  EXPECT_EQ(shown[1], circles[2]);
  EXPECT_EQ(shown[2], circles[0]) << "a gone circle's bolt still shows";
  EXPECT_NEAR(struck[0], 1.5f, 0.03f);
  EXPECT_NEAR(struck[2] - struck[0], 0.4f, 0.03f);
  // Three bolts with a wait of 0.2 s each, the last included, make 2.1 s before shootingTime is
  // added.
  EXPECT_NEAR(ended, 1.5f + 0.2f * 3 + thunder->shootingTime, 0.05f);
}

// A spiral line's hit area follows the line as it is drawn from its first point past the orb, whose own hit
// area covers the origin, and shrinks with it.
TEST_F(WorldBossTest, ASpiralLinesHitAreaStartsPastTheOrb) {
  const Ref<Object> orb = Spawn("extends: bosses/world/hydra/spiral");
  const Ref<Object> line = orb->Find("Lines/LineA");
  const Ref<LineRenderer> drawn = line->GetComponent<LineRenderer>();
  const Ref<EdgeCollider> hitArea = line->GetComponent<EdgeCollider>();
  int growingFrames = 0;
  for (int frame = 0; frame < 300 && growingFrames < 20; ++frame) {
    StepSeconds(1.f / 60);
    // A line of fewer than two points, or one whose hit area is off, has nothing to compare yet.
    if (drawn->points.size() < 2 || !hitArea->IsEnabled()) continue;
    if (hitArea->points.size() == drawn->points.size()) continue;  // running out
    ++growingFrames;
    // The hit area leaves out the line's first point, so its point 0 is the line's point 1. It is
    // kept in the line's own space and has to be turned into world space first.
    ASSERT_EQ(hitArea->points.size() + 1, drawn->points.size());
    const Vec2 first = Vec2(line->ToWorld(Vec3(hitArea->points.front(), 0)));
    EXPECT_NEAR(glm::distance(first, drawn->points[1]), 0, 1e-3f);
  }
  // Without this, a line that never grew would pass, as every check in the loop would have been
  // skipped.
  EXPECT_EQ(growingFrames, 20);
}

TEST(WorldBossPhases, TheOctopusBeginsAtItsShareAndTheLightKeeperTestsItsFirstPhase) {
  std::vector<PhaseData> phases(2);
  phases[0].hpPercent = 80;
  phases[1].hpPercent = 50;
  // 500 of 1000 is exactly the share of phase 1: by default it has to fall below 50 %, while
  // inclusive lets the share itself count.
  EXPECT_EQ(PhaseByHitPoints(phases, 500, 1000, 0), 0);
  EXPECT_EQ(PhaseByHitPoints(phases, 500, 1000, 0, {.inclusive = true}), 1);
  // 90 % is above both shares, so the current phase 1 is kept.
  EXPECT_EQ(PhaseByHitPoints(phases, 900, 1000, 1), 1);
  // 70 % is below the first share of 80 % but not the second. With lowest at 0 the first phase is
  // tested too, and the answer can go back from 1 to 0.
  EXPECT_EQ(PhaseByHitPoints(phases, 700, 1000, 1, {.lowest = 0}), 0);
}

}  // namespace
}  // namespace korvane
