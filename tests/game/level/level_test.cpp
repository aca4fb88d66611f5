/*
 * Follows a level from its first wave to victory: kills and time limits move the waves on, squads
 * choose waypoints and resting places, and a co-op partner's reports change enemies from outside.
 * Further tests check that files are read and letters drawn while the level loads, and that the
 * borders take shots back. The tests step the clock themselves, and some results are due within
 * the call and others a few frames later, so the place of each step matters.
 */
#include "engine/base/folders.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawing.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/label.h"
#include "game/fight/battle.h"
#include "game/fight/coop/coop_packets.h"
#include "game/fight/turn_manager.h"
#include "game/fight/wave_manager.h"
#include "game/player/coop/coop_match_state.h"
#include "kit/const.h"
#include "online/coop/connect_manager.h"
#include "online/coop/coop_packet.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

using LevelTest = LevelFixture;

TEST_F(LevelTest, TheLastKillOfAWaveStartsTheNextAndTheLastWaveWins) {
  StartLevel({kOneGrub, kOneGrub});
  // The millions count the wave and the last digits the enemy within its turn, both from 1.
  EXPECT_EQ(Enemy()->uid, 1'001'001);
  Kill(Enemy());
  // No step lies between: the kill itself starts the next wave and brings its enemy. The victory,
  // by contrast, is not yet told right after the last kill and takes some frames.
  EXPECT_EQ(Enemy()->uid, 2'001'001);
  Kill(Enemy());
  EXPECT_EQ(victories, 0);
  Step(5);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(LevelManager::Score(), 24);
  EXPECT_EQ(scene->numEnemyKilled, 2);
}

TEST_F(LevelTest, TheVictoryWaitsForSurvivorsOfATimeOutAndForARevival) {
  StartLevel(
      {"enemy: enemies/grub, path: paths/descend, timeout: 3, then: paths/fall, on: {timeout: SetNextPath}"});
  StepSeconds(3.5f);
  // Past its time the enemy counts as removed, but it is still alive and flies off along the
  // second path. Nobody killed it, so the score stays 0.
  EXPECT_TRUE(Enemy()->isRemoved);
  // While this flag is set, an empty last wave does not win; clearing it lets the victory through
  // on the next frame.
  scene->gameFinished = true;
  ASSERT_TRUE(StepUntil([] { return LevelManager::aliveEnemy.empty(); }));
  Step(5);
  EXPECT_EQ(victories, 0);
  scene->gameFinished = false;
  Step();
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(LevelManager::Score(), 0);
}

// A limit of nothing is none: the turn reads -1 as it begins, and its enemy stays until it is killed.
TEST_F(LevelTest, ATurnWithoutATimeLimitMarksItAsNone) {
  StartLevel({"enemy: enemies/grub, path: paths/descend, timeout: 0"});
  const Ref<TurnManager> turn = Enemy()->object->Parent()->GetComponent<TurnManager>();
  EXPECT_EQ(turn->timeToEnd, -1);
  StepSeconds(1);
  EXPECT_FALSE(Enemy()->isRemoved);
}

// Its enemies' table, their world's liveries and purses are read as the level starts, not as the first come
// and drop their gold.
TEST_F(LevelTest, AFightReadsNoFileOnceItHasBegun) {
  StartLevel({"enemy: enemies/grub, path: paths/descend, after: 2"});
  // The squad comes two seconds after the wave begins, so this count is taken before its first
  // enemy exists.
  const int64_t before = FilesRead();
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  Kill(Enemy());
  Step(5);
  EXPECT_EQ(FilesRead(), before);
}

// A text of the fight, shown or waiting to be (hidden, or among an enemy's parts), and the counts that it
// will show, are drawn as the level loads. The size is this test's own, so that no earlier test drew them.
TEST_F(LevelTest, AFightsTextsAreDrawnAsItLoads) {
  // Both labels must be in the scene before the level starts, for it is the start that draws their
  // letters.
  const Ref<Label> banner = Spawn(R"({Label: {text: "Wave 7", fontSize: 37}})")->GetComponent<Label>();
  const Ref<Label> hidden =
      Spawn(R"({active: false, Label: {text: "Boss", fontSize: 37}})")->GetComponent<Label>();
  StartLevel({R"(enemy: {extends: enemies/grub, children: {Taunt: {active: false, Label: {text: "Yuk!", )"
              R"(fontSize: 37}}}}, path: paths/descend)"});
  DrawList list;
  const int prepared = GlyphPicturesDrawn();
  DrawScene(list);
  hidden->object->SetActive(true);
  // No label held this number as the level loaded, so its figures have to be among those drawn
  // ahead for counts.
  banner->SetNumber(1'250'980);
  Enemy()->object->Find("Taunt")->SetActive(true);
  Step();
  DrawScene(list);
  EXPECT_EQ(GlyphPicturesDrawn(), prepared);
  // Letters that no text of the fight holds are drawn as they first show.
  banner->SetText("Qz");
  DrawScene(list);
  EXPECT_GT(GlyphPicturesDrawn(), prepared);
}

TEST_F(LevelTest, TimedWavesFollowTheRealClock) {
  level = Spawn("LevelManager: {}")->GetComponent<LevelManager>();
  // Unlike the fixture's own handler, this counts any change of state, so the 0 below also rules
  // out the others.
  level->OnGameStateChange.Add(kNoOwner, [this](GameStateType) { ++victories; });
  for (float seconds : {1, 2})
    level->AddWave(Spawn("WaveManager: {}")->GetComponent<WaveManager>(), seconds);
  // With the game's clock stopped, only the real clock can move the waves.
  Time::SetScale(0);
  Step(5);
  EXPECT_EQ(level->currentWave, -1);
  level->NextWaveTime();
  // The waves last 1 and 2 s: at 2.9 s the second still runs, at 3.1 s the level is over.
  StepSeconds(2.9f);
  EXPECT_EQ(level->currentWave, 1);
  EXPECT_EQ(victories, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(victories, 1);
}

TEST_F(LevelTest, MomentsPickTheirWaypoints) {
  // The path has four waypoints, 0 to 3, and each list gives where the three enemies stop, with -1
  // for one that flies on. A number past the end means the last waypoint, an interval of 0 means
  // none, and a queue fills from the far end. With "index + 2" the third enemy asks for 2 + 2 = 4.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"1", {1, 1, 1}},
      {"99", {3, 3, 3}},
      {"every 2", {2, 2, 2}},
      {"every 0", {-1, -1, -1}},
      {"queue", {3, 2, 1}},
      // The third has no such waypoint, and flies to the end.
      {"index + 2", {2, 3, -1}},
  };
  for (const auto& [moment, expected] : cases) {
    Restart();
    StartLevel(
        {fmt::format("enemy: enemies/grub, count: 3, every: 0.1, on: {{{}: Stop}}, "
                     "path: {{Path: {{places: [Row, 4]}}}}",
                     moment)});
    StepSeconds(2);
    std::vector<int> stops;
    for (int i = 0; i < 3; ++i) {
      const Ref<PathMover> mover = Enemy(i)->M_SplineMove();
      stops.push_back(mover->IsPaused() ? mover->CurrentPoint() : -1);
    }
    EXPECT_EQ(stops, expected) << moment;
  }
}

TEST_F(LevelTest, TwinsComeToRestInMirroredPlaces) {
  StartLevel(
      {"enemy: enemies/grub, path: paths/curl, twin: true, every: 0, rest: [Row, 2, 1, [-2, 3]]", kOneGrub});
  StepSeconds(5);
  std::vector<float> places;
  // Rounding to tenths lets the places be compared exactly.
  for (const Ref<BaseEnemy>& enemy : LevelManager::aliveEnemy)
    places.push_back(std::round(enemy->object->Position().x * 10) / 10);
  // Two places 1 apart around x = -2 are -2.5 and -1.5; the twins take the same with the sign
  // turned.
  EXPECT_EQ(places, (std::vector{-2.5f, -1.5f, 2.5f, 1.5f}));
  // Three of the four are killed, and the wave must hold until the last twin goes too.
  for (int i = 0; i < 3; ++i)
    Kill(Enemy());
  EXPECT_EQ(level->currentWave, 0);
  Kill(Enemy());
  StepSeconds(3);
  // The next grub has no resting place of its own, and must not keep one from a twin's life.
  EXPECT_LT(glm::distance(Enemy()->object->Position2D(), Vec2(0, 3.6f)), 0.01);
}

TEST_F(LevelTest, MistakesInASquadAreFoundWhenItIsRead) {
  for (const char* fields : {"on: {1: Dance}", "on: {soon: Shoot}", "on: {1: SetNextPath}", "count: 0"}) {
    // An inactive object is enough, as the mistakes are found on reading and not in flight.
    // SetNextPath is a known action, but this squad names no path to go on to.
    Spawn(fmt::format("{{active: false, Squad: {{{}, {}}}}}", kOneGrub, fields));
    EXPECT_NE(TakeFaults(), "") << fields;
  }
}

TEST_F(LevelTest, InCoopThePartnersReportsReachOnlyTheLifeTheyAreAbout) {
  GameContext::modeGamePlay = Mode::PVP2vs2;
  // The second enemy is reported dead before it comes, so it is left out: of three, only the first
  // and third ever fly.
  ConnectManager::hashSetIdDieEnemey().insert(1'001'002);
  StartLevel({"enemy: enemies/grub, path: paths/descend, count: 3, every: 1"});
  const Ref<BaseEnemy> first = Enemy();
  Kill(first);
  // This report is about a life that is already over, and must leave no entry behind.
  first->SetDie();
  EXPECT_TRUE(ConnectManager::dictionaryEnemy().empty());

  StepSeconds(2.5f);
  ASSERT_EQ(LevelManager::aliveEnemy.size(), 1u);
  EXPECT_EQ(Enemy(), first);
  // The object is the first enemy's, but the number is new, and that is how reports tell the lives
  // apart.
  EXPECT_EQ(first->uid, 1'001'003);
  const int score = LevelManager::Score();
  // The partner's kill ends this life and with it the level, but adds nothing to the score.
  first->SetDie();
  Step(3);
  EXPECT_EQ(LevelManager::Score(), score);
  EXPECT_EQ(victories, 1);
}

// The partner's numbers: a hit below nothing neither heals nor wraps a life round to death, and a health
// below nothing is death, not a life that any hit would wrap round.
TEST_F(LevelTest, InCoopAPartnersHitAndHealthBelowNothingAreBounded) {
  GameContext::modeGamePlay = Mode::PVP2vs2;
  StartLevel({kOneGrub});
  const Ref<BaseEnemy> enemy = Enemy();
  const int hitPoints = enemy->currentHP;
  CoopMatchState match;
  const auto partnerSays = [&](int health, int damage) {
    CoopPackets::Apply({.type = CoopPacket::ENEMY_HP, .code = 200, .values = {enemy->uid, health, damage}},
                       match);
    Step();
  };
  partnerSays(INT32_MAX, INT32_MIN);
  EXPECT_EQ(enemy->currentHP, hitPoints);
  EXPECT_FALSE(enemy->fxDie);
  partnerSays(INT32_MIN, INT32_MAX);
  EXPECT_TRUE(enemy->fxDie);
}

TEST_F(LevelTest, ALifeWithoutAPathLeavesItsFormerPathToItsNewFollower) {
  StartLevel({"enemy: enemies/grub, path: paths/descend, count: 2, every: 0"});
  const Ref<BaseEnemy> enemy = Enemy();
  const Ref<Object> path = enemy->M_SplineMove()->path->object;
  Kill(enemy);
  Pool& paths = Pool::Named(Const::pathPool);
  // The kill gave the path back, and the pool now lends the same object to someone else. The
  // asserts matter: with other objects the last check would prove nothing.
  ASSERT_EQ(paths.Spawn(Template::Named("paths/descend"), Vec3(0)), path);
  ASSERT_EQ(Pool::Named(Const::enemyPoolName).Spawn(Template::Named("enemies/grub"), Vec3(0)), enemy->object);
  enemy->Restart();
  // This life was given no path, so its death must not hand back the one its former life flew.
  Kill(enemy);
  EXPECT_TRUE(paths.IsSpawned(path));
}

TEST_F(LevelTest, TheBordersTakeShotsBackButWideOnesMayGrazeTheSides) {
  constexpr Vec2 kBeside{5, 0};
  constexpr Vec2 kAbove{0, 7.5f};
  constexpr Vec2 kFarOut{0, -12};
  const auto tagged = [](const char* tag) {
    return fmt::format("{{extends: player/bullets/bolt, tag: {}}}", tag);
  };
  // Wide shots pass beside the screen but not above it. The homing one is tried only far out,
  // where it too is taken back.
  const struct {
    std::string shot;
    Vec2 place;
    bool fliesOn;
  } cases[] = {
      {tagged("PlayerBullet"), kBeside, false},         {tagged("PlayerBulletChainsaw"), kBeside, true},
      {tagged("PlayerBulletChainsaw"), kAbove, false},  {tagged("PlayerBulletWindSlash"), kBeside, true},
      {tagged("PlayerBulletWindSlash"), kAbove, false}, {tagged("PlayerBulletHoming"), kFarOut, false},
      {"extends: bullets/enemy", kBeside, false},       {"extends: bullets/enemy", kFarOut, false},
  };
  Spawn("extends: battle/borders");
  for (const auto& [shot, place, fliesOn] : cases) {
    const Ref<Object> bullet = Spawn(shot);
    bullet->SetPosition2D(place);
    Step(2);
    EXPECT_EQ(bullet->IsActiveSelf(), fliesOn) << shot << " at " << place.x << ", " << place.y;
  }
}

}  // namespace
}  // namespace korvane
