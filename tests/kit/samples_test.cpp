/*
 * Runs the sample scenes and components through the real engine: the player's ship with its HUD,
 * two leaning planes, a foe that logs, enemy turns and a boss. Most tests load a scene or spawn a
 * small object from text, step a few frames so that it settles, then act on it by calling its
 * methods, moving it or feeding touches. Results are read from the components at once, but from
 * labels and animators only after a further step, since those catch up during a frame.
 */
#include "app/popups/popup_cache.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "game/fight/base_enemy.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/turn_manager.h"
#include "kit/samples/plane_banking.h"
#include "kit/samples/quick_access.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class SamplesTest : public support::EngineTest {
 protected:
  // Makes a bare collider with the given tag, to be handed directly to a trigger handler. The
  // doubled braces are the formatter's escape for single ones in the spawned text.
  Ref<Collider> Hitter(std::string_view tag) {
    return Spawn(fmt::format("{{tag: {}, CircleCollider: {{radius: 0.1}}}}", tag))->GetComponent<Collider>();
  }
};

// Three spare lives, each loss shielded for a while; the fourth unshielded hit ends the game at -1.
TEST_F(SamplesTest, TheSampleShipLosesALifeAHitUnlessShieldedAndTheFourthEndsTheGame) {
  LoadScene("SamplePlayer");
  Step(2);
  const Ref<APlayerHealth> health = QuickAccess::Player::Health();
  ASSERT_TRUE(health);
  ASSERT_EQ(health->CurrentHP(), 3);
  int gameOvers = 0;
  LevelManagerCore::Instance()->OnGameStateChange.Add(
      health, [&](GameStateType state) { gameOvers += state == GameStateType::GameOver; });
  const Ref<Collider> shot = Hitter("EnemyBullet");
  // The handler is called directly and no frame passes before the second hit, so the shield raised
  // by the first cannot run out in between.
  health->OnTriggerEnter(*shot);
  EXPECT_EQ(health->CurrentHP(), 2);
  EXPECT_FALSE(health->playerCanTakeDamage);
  health->OnTriggerEnter(*shot);
  EXPECT_EQ(health->CurrentHP(), 2) << "the shield holds";
  // The shield is lowered by hand before each hit, so the lives go from 2 to 1, 0 and -1. Only the
  // step to -1 ends the game; reaching 0 does not.
  for (int hit = 0; hit < 3; ++hit) {
    health->playerCanTakeDamage = true;
    health->OnTriggerEnter(*shot);
  }
  EXPECT_EQ(health->CurrentHP(), -1);
  EXPECT_EQ(gameOvers, 1);
  Step();
  EXPECT_EQ(Scenes::FindByName("Live")->GetComponent<Label>()->Text(), "Live: -1");
  EXPECT_EQ(health->CurrentHP(), -1);
}

// In relative mode the ship follows the finger's drag, not its place: the frame that a touch lands only
// takes it in, and what the ship cannot follow in one frame carries over to the next.
TEST_F(SamplesTest, TheSampleShipFollowsTheWholeOfADragOverSeveralFrames) {
  LoadScene("SamplePlayer");
  Step(2);
  const Ref<Object> ship = QuickAccess::Player::GameObject();
  ASSERT_TRUE(ship);
  const Vec2 start = ship->Position2D();
  InputFeed::FingerDown(0, {-200, 300});
  Step();
  EXPECT_EQ(ship->Position2D(), start);
  // A drag of 100 in touch coordinates is worth 1 unit in the world, which is where the ship must
  // end up. The first frame covers less than half of that, so the rest has to be remembered while
  // the finger holds still.
  InputFeed::FingerMove(0, {-100, 300});
  Step();
  const float firstFrame = ship->Position2D().x - start.x;
  EXPECT_GT(firstFrame, 0);
  EXPECT_LT(firstFrame, 0.5f);
  StepSeconds(2);
  EXPECT_NEAR(ship->Position2D().x, start.x + 1, 0.01f);
  EXPECT_NEAR(ship->Position2D().y, start.y, 0.01f);
  InputFeed::FingerUp(0, {-100, 300});
}

TEST_F(SamplesTest, ASamplePickupGivesWhatItsNameSaysTheFirstMatchWinning) {
  LoadScene("SamplePlayer");
  Step(2);
  const Ref<APlayerState> state = QuickAccess::Player::State();
  const Ref<APlayerHealth> health = QuickAccess::Player::Health();
  const Ref<APlayerAttack> attack = QuickAccess::Player::Attack();
  ASSERT_TRUE(state && health && attack);
  // Spawns an item with the given name and value and has the player's state take it, with no
  // collision involved.
  const auto pick = [&](std::string_view name, int value = 1) {
    const Ref<PlmItem> item =
        Spawn(fmt::format("{{name: {}, PlmItem: {{value: {}}}}}", name, value))->GetComponent<PlmItem>();
    state->PickUpItem(item);
  };
  int picked = 0;
  state->onPickUpItem.Add(state, [&](Ref<PlmItem>) { ++picked; });
  // The name holds both Shield and Live. The shield is matched first, so the lives stay at 3 and
  // only the protection goes up.
  pick("ItemShieldLive");
  EXPECT_EQ(health->CurrentHP(), 3);
  EXPECT_FALSE(health->playerCanTakeDamage);
  pick("ItemLive");
  EXPECT_EQ(health->CurrentHP(), 4);
  pick("ItemPowerUp");
  EXPECT_EQ(attack->BulletLevel(), 1);
  pick("ItemStar", 5);
  pick("BigStar", 7);
  EXPECT_EQ(state->Star(), 5) << "without Item in its name a star gives nothing";
  // The star that gave nothing still raised the event, so all five pickups are counted.
  EXPECT_EQ(picked, 5);
  Step();
  EXPECT_EQ(Scenes::FindByName("Star")->GetComponent<Label>()->Text(), "Star: 5");
  EXPECT_EQ(Scenes::FindByName("Bullet")->GetComponent<Label>()->Text(), "Bullet: 1");
}

// The HUD's words read in the player's language, as the sample's buttons do, and its counts grouped: they
// were written in English whatever the language, where no check of the texts read them.
TEST_F(SamplesTest, TheSampleHudReadsInThePlayersLanguageWithItsCountsGrouped) {
  // One language with the text expected in each named label, and the words of the game over label.
  struct Case {
    std::string language;
    std::vector<std::pair<std::string, std::string>> shown;
    std::string gameOver;
  };
  const std::vector<Case> cases = {
      {"English",
       {{"Score", "Score: 12.345"}, {"Star", "Star: 0"}, {"Live", "Live: 3"}, {"Bullet", "Bullet: 0"}},
       "GAME OVER"},
      {"Spanish",
       {{"Score", "Puntos: 12.345"},
        {"Star", "Estrellas: 0"},
        {"Live", "Vidas: 3"},
        {"Bullet", "Disparo: 0"}},
       "FIN DE LA PARTIDA"},
  };
  for (const Case& each : cases) {
    // The language is chosen before the scene loads, so the HUD is built in it from the start.
    ASSERT_TRUE(Localization::SetLanguage(each.language));
    LoadScene("SamplePlayer");
    Step(2);
    LevelManagerCore::SetScore(12'345);
    LevelManagerCore::Instance()->OnGameStateChange.Raise(GameStateType::GameOver);
    Step();
    for (const auto& [name, text] : each.shown) {
      const Ref<Label> label = Scenes::FindByName(name)->GetComponent<Label>();
      EXPECT_EQ(label->PlainText(), text) << each.language;
      // A translation can be longer than the English words, so each label must also have room for
      // its whole text.
      EXPECT_FALSE(label->Layout().cutShort) << each.language << " " << name;
    }
    EXPECT_EQ(Scenes::FindByName("End")->GetComponent<Label>()->PlainText(), each.gameOver) << each.language;
  }
  // The last case leaves Spanish set, so the test hands English back.
  Localization::SetLanguage("English");
}

TEST_F(SamplesTest, AnEventOfTheBulletLevelReportsTheDifference) {
  LoadScene("SamplePlayer");
  Step(2);
  const Ref<APlayerAttack> attack = QuickAccess::Player::Attack();
  ASSERT_TRUE(attack);
  // Set before the listener is added, so that only the change from 2 to 5 is reported: 3, not the
  // new level.
  attack->SetBulletLevel(2);
  int change = 0;
  attack->onBulletLevelChange.Add(attack, [&](int difference) { change = difference; });
  attack->SetBulletLevel(5);
  EXPECT_EQ(change, 3);
}

// Leans right as it moves right, faster back to the left, drifts back to idle, and clamps its rank.
TEST_F(SamplesTest, ALeaningPlanePicksItsAnimationBySidewaysSpeedAndItsSkinByRank) {
  const Ref<Object> plane = Spawn(R"(
    Animator: {controller: sample_plane}
    PlaneSpineCtrl: {inclinationPerSpeed: 1}
    children:
      Body: {SpriteRenderer: {sprite: aircraft1_e1_idle_0}})");
  const Ref<PlaneSpineCtrl> lean = plane->GetComponent<PlaneSpineCtrl>();
  const Ref<Animator> animator = plane->GetComponent<Animator>();
  Step();
  EXPECT_EQ(lean->MinRank(), 1);
  EXPECT_EQ(lean->MaxRank(), 3);
  for (int frame = 0; frame < 30; ++frame) {
    plane->Move({0.2f, 0, 0});
    Step();
  }
  EXPECT_EQ(animator->CurrentState(), "right3");
  EXPECT_GT(plane->LocalScale().x, 0);
  const float leaning = lean->Inclination();
  plane->Move({-0.2f, 0, 0});
  Step();
  // The plane moves 0.2 a frame, or 12 a second at sixty frames. Leaning back at five times the
  // rate takes off 5 * 12 * 0.01 = 0.6 in one frame, where the plain rate would take 0.12, well
  // outside the tolerance.
  EXPECT_NEAR(leaning - lean->Inclination(), 5 * 0.2f * 60 * 0.01f, 0.05f) << "it reverses five times faster";
  for (int frame = 0; frame < 30; ++frame) {
    plane->Move({-0.2f, 0, 0});
    Step();
  }
  EXPECT_LT(plane->LocalScale().x, 0) << "a lean to the left mirrors it";
  StepSeconds(2);
  EXPECT_EQ(lean->Inclination(), 0);
  EXPECT_EQ(animator->CurrentState(), "idle");
  // A rank above the highest is brought down to it: 9 becomes 3.
  lean->SetRank(9);
  EXPECT_EQ(lean->Rank(), 3);
}

// The animator's lean follows the sideways speed, never past a full lean, and settles back when it stops.
TEST_F(SamplesTest, AnAnimatedPlaneLeansByItsFloatWithinAFullLean) {
  const Ref<Object> plane = Spawn(R"(
    Animator: {controller: sample_wingman}
    PlaneState: {})");
  const Ref<Animator> animator = plane->GetComponent<Animator>();
  Step();
  // Keeps the highest value of any frame, so that an overshoot in the middle of the run would show
  // even if the lean ended at 1.
  float most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    plane->Move({0.5f, 0, 0});
    Step();
    most = std::max(most, animator->GetFloat("PlaneState"));
  }
  EXPECT_FLOAT_EQ(most, 1);
  plane->Move({-0.5f, 0, 0});
  Step();
  // The very first frame of the turn must bring the value below 1. If the lean had piled up beyond
  // the limit unseen, that excess would have to be worked off first.
  EXPECT_LT(animator->GetFloat("PlaneState"), 1) << "a turn the other way takes the lean back at once";
  for (int frame = 0; frame < 60; ++frame) {
    plane->Move({-0.5f, 0, 0});
    Step();
    EXPECT_GE(animator->GetFloat("PlaneState"), -1);
  }
  StepSeconds(1);
  EXPECT_EQ(animator->GetFloat("PlaneState"), 0);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// A group whose count is 0 or less sends one enemy, one without offsets one at the turn itself, and a
// battleship counts its body once beside every gun.
// Each of the sample foe's log lines ends in its index, after its word.
TEST_F(SamplesTest, TheSampleFoesLogLinesEndInItsIndex) {
  const Ref<Object> foe = Spawn("{name: Scout, PathMover: {}, Enemy1: {}}");
  std::vector<std::string> lines;
  // The observer is set after the foe has spawned, so only the lines of the three calls below are
  // collected.
  engine::Log::SetObserver([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  for (const std::string_view operation : {"PrintStart", "PrintIndex", "PrintDie"})
    CallPopup(foe, operation);
  // Removed before the test ends, because the observer holds a reference to the local list of
  // lines.
  engine::Log::SetObserver(nullptr);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Enemy: Scout start0", "Enemy: Scout index: 0", "Enemy: Scout die0"}));
}

TEST_F(SamplesTest, TheSampleTurnsCountEachEnemyOnceAndSendThemAll) {
  LoadScene("SampleTurns");
  // Looks the turn up by its object's name on each call, so nothing is held between uses.
  const auto turn = [](std::string_view name) {
    return Scenes::FindByName(name)->GetComponent<TurnManager>();
  };
  ASSERT_TRUE(turn("ByCount") && turn("AtOffsets") && turn("Battleship"));
  EXPECT_EQ(turn("ByCount")->totalEnemy, 5);
  EXPECT_EQ(turn("AtOffsets")->totalEnemy, 6);
  EXPECT_EQ(turn("Battleship")->totalEnemy, 4);
  std::map<std::string, std::vector<std::string>> sent;
  for (const char* name : {"ByCount", "AtOffsets", "Battleship"}) {
    // Listeners are added before any further frame runs, so that no enemy is sent unseen. The name
    // is captured by value, as the loop variable changes with each turn.
    turn(name)->OnInitEnemy.Add(
        turn(name), [&sent, name](Ref<BaseEnemy> enemy) { sent[name].push_back(enemy->object->name); });
  }
  // Only the battleship's four enemies are waited for; the other two turns are expected to have
  // sent all of theirs by then.
  ASSERT_TRUE(StepUntil([&] { return sent["Battleship"].size() == 4; }, 30));
  EXPECT_EQ(sent["ByCount"], (std::vector<std::string>{"grub", "grub", "grub", "grub", "stinger"}));
  ASSERT_EQ(sent["AtOffsets"].size(), 6u);
  EXPECT_EQ(sent["AtOffsets"].back(), "gunner");
}

// Finds the enemies in play whose class has exactly this name. One that is no longer spawned, or
// has no health left, is passed over, so a gun killed earlier in the test does not turn up again.
std::vector<Ref<BaseEnemy>> AliveOfClass(std::string_view name) {
  std::vector<Ref<BaseEnemy>> found;
  for (const Ref<BaseEnemy>& enemy : Scenes::FindAllByType<BaseEnemy>())
    if (enemy->Class().name == name && enemy->IsSpawned() && enemy->currentHP > 0) found.push_back(enemy);
  return found;
}

// The demo boss's hidden gun shows itself once its two turrets have died; the body goes two seconds after
// its last gun, as a kill of the player's.
TEST_F(SamplesTest, TheDemoBossShowsItsHiddenGunAfterTwoOthersAndDiesAfterItsLastGun) {
  LoadScene("SampleBoss");
  ASSERT_TRUE(StepUntil([] { return !AliveOfClass("GunDemo1").empty(); }));
  const Ref<BaseEnemy> hidden = AliveOfClass("GunDemo1").front();
  const Ref<Collider> reach = hidden->GetComponent<Collider>();
  ASSERT_TRUE(reach);
  // While the gun is hidden its collider is off. The test uses that as the sign of whether it has
  // shown itself: still off after the first turret dies, on after the second.
  EXPECT_FALSE(reach->IsEnabled());
  std::vector<Ref<BaseEnemy>> turrets = AliveOfClass("GunTurret");
  ASSERT_EQ(turrets.size(), 2u);
  const Ref<Object> body = AliveOfClass("BossDemo1").front()->object;
  turrets[0]->Die(EnemyKilledBy::Player);
  EXPECT_FALSE(reach->IsEnabled());
  const auto riders = Scenes::FindAllByType<PlmExplosion>();
  ASSERT_EQ(riders.size(), 1u) << "the gun's blast rides on the body";
  EXPECT_EQ(riders.front()->target, body);
  turrets[1]->Die(EnemyKilledBy::Player);
  EXPECT_TRUE(reach->IsEnabled());

  // Read after both turrets have died, so their points do not count towards the rise checked at
  // the end.
  const int scoreBefore = LevelManagerCore::Score();
  hidden->Die(EnemyKilledBy::Player);
  for (const Ref<BaseEnemy>& point : AliveOfClass("BattleshipSpawnPoint"))
    point->ForceRemove();
  // The two waits stand on either side of the two seconds: at 1.8 the body is still there, at 1.8
  // + 0.4 = 2.2 it is gone.
  StepSeconds(1.8f);
  EXPECT_TRUE(body->GetComponent<BaseEnemy>()->IsSpawned());
  StepSeconds(0.4f);
  EXPECT_FALSE(body->GetComponent<BaseEnemy>()->IsSpawned());
  // The rise must exceed the hidden gun's own score, which shows that the body's death paid the
  // player as well.
  EXPECT_GT(LevelManagerCore::Score(), scoreBefore + hidden->score);
}

}  // namespace
}  // namespace korvane
