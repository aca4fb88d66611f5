#include "game/bosses/world/swordsaint/sword_saint.h"
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/base/log.h"

#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "game/fight/battle.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class SwordSaintTest : public LevelFixture {
 protected:
  void Summon() {
    StartLevel({"enemy: {extends: bosses/world/sword_saint, with: {hp: 9000}}, path: paths/boss/gate"});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<BossSwordSaintAction>();
    ASSERT_TRUE(boss);
  }

  void Hit(int damage) const { boss->enemyCollisionBase->TakeDamage(damage, false); }

  Ref<BossSwordSaintAction> boss;
};

// Its long combo swings and its gun swords are told by error lines of the debug log, which a report of a
// fight carries.
TEST_F(SwordSaintTest, ItsComboSwingsAndGunSwordsAreWrittenAsErrorLines) {
  Summon();
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  boss->animBossController->ComboSwordLeft_Attack1_Long();
  boss->animBossController->ComboSwordRight_Attack1_Long();
  boss->animBossController->ComboSwordRight_Attack2();
  boss->Override_Step2();
  Log::SetObserver(nullptr);
  EXPECT_THAT(errors, testing::IsSupersetOf({"Comboleft", "Comboright", "Comboright1", "Override_Step2"}));
}

// Without the restore, a phase change after the shrink left the body at scale zero behind the big eye, and
// the path follower paused, until some later override ended.
TEST_F(SwordSaintTest, APhaseChangeInTheMiddleOfAnOverrideBringsTheBodyBackAndSendsItOnItsWay) {
  Summon();
  boss->StartBossAction();
  Hit(3100);  // phase 1, with its override
  ASSERT_EQ(boss->phase, 1);
  StepSeconds(7.5f);
  ASSERT_TRUE(boss->bigEye && boss->bigEye->object->IsActiveSelf());
  EXPECT_EQ(boss->object->LocalScale(), Vec3{0});
  Hit(3000);  // phase 2 in the middle of the first override
  ASSERT_EQ(boss->phase, 2);
  EXPECT_FALSE(boss->bigEye->object->IsActiveSelf());
  EXPECT_EQ(boss->object->LocalScale(), Vec3{1});
  // The new phase's own override opens afresh and stands the eye in again.
  StepSeconds(7.5f);
  EXPECT_TRUE(boss->bigEye->object->IsActiveSelf());
  EXPECT_EQ(boss->object->LocalScale(), Vec3{0});
}

// What a player sees of an override, second by second from the hit that opens it: the charge glow gathers
// at 0.75 s until the burst at 4.25 s, and then fades, the body shrinks away over 0.3 s from 6.25 s, and the
// big eye stands in at 6.75 s.
TEST_F(SwordSaintTest, AnOverrideGlowsBurstsShrinksAndOpensItsEyeOnTime) {
  struct Moment {
    float seconds;
    bool glowing;
    bool bursting;
    // -1 while it shrinks, between its two sizes.
    float scale;
    bool eye;
  };
  constexpr Moment kTimeline[] = {
      {0.1f, false, false, 1, false}, {0.7f, false, false, 1, false},  {0.8f, true, false, 1, false},
      {4.2f, true, false, 1, false},  {4.3f, true, true, 1, false},    {4.9f, false, false, 1, false},
      {6.2f, false, false, 1, false}, {6.4f, false, false, -1, false}, {6.6f, false, false, 0, false},
      {6.7f, false, false, 0, false}, {6.8f, false, false, 0, true},
  };
  Summon();
  boss->StartBossAction();
  ASSERT_FALSE(boss->effectOverChange->IsAlive()) << "no glow before any override";
  Hit(3100);  // phase 1, with its override
  ASSERT_EQ(boss->phase, 1);
  float now = 0;
  for (const Moment& moment : kTimeline) {
    StepSeconds(moment.seconds - now);
    now = moment.seconds;
    const std::string at = fmt::format("at {} s", moment.seconds);
    EXPECT_EQ(boss->effectOverChange->IsAlive(), moment.glowing) << at;
    EXPECT_EQ(boss->effectOverride->IsAlive(), moment.bursting) << at;
    const float scale = boss->object->LocalScale().x;
    if (moment.scale < 0) {
      EXPECT_GT(scale, 0) << at;
      EXPECT_LT(scale, 1) << at;
    } else {
      EXPECT_EQ(scale, moment.scale) << at;
    }
    EXPECT_EQ(boss->bigEye && boss->bigEye->object->IsActiveSelf(), moment.eye) << at;
  }
}

TEST_F(SwordSaintTest, AWindThrushBladeSweepsOnceHoweverOftenItIsSent) {
  Summon();
  boss->WindThrush();
  StepSeconds(2.1f);
  ASSERT_TRUE(boss->windThrush);
  const Ref<BossSwordSaintWindThrushElement> blade = boss->windThrush->bossSwordSaintWindThrushElement.at(0);
  blade->WindThrushStep1();
  blade->WindThrushStep1();
  StepSeconds(0.5f);
  blade->WindThrushStep3();  // ends the one sweep that it has
  const Vec3 stopped = blade->object->Position();
  StepSeconds(0.5f);
  EXPECT_EQ(blade->object->Position(), stopped) << "no earlier sweep goes on";
}

TEST_F(SwordSaintTest, TheAimedSlashesCrossAtTheShip) {
  Summon();
  const Ref<Object> ship = Spawn("tag: player");
  ship->SetPosition({2, -3, 0});
  boss->Override_Step1();
  StepSeconds(0.1f);
  const Ref<BossSwordSlashingUltimate> ultimate = boss->slashingSword;
  ASSERT_TRUE(ultimate);
  StepSeconds(ultimate->timeDelay * ultimate->numberAction + 0.05f);
  int throughTheShip = 0;
  for (const auto& row : ultimate->listPoint) {
    for (const BossSwordSlashingUltimate::Point& line : row) {
      const Vec3 middle = (line.startPoint + line.endPoint) * 0.5f;
      if (glm::length(middle - ship->Position()) < 1e-3f) ++throughTheShip;
    }
  }
  EXPECT_EQ(throughTheShip, 2 * ultimate->numberAction);
}

}  // namespace
}  // namespace korvane
