#include "game/bosses/world/lightkeeper/light_keeper.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

TEST(LightKeeperZones, EachZoneKillsOnlyWithinItsOwnReach) {
  const std::vector<float> radii{2, 4, 6};
  const struct {
    float distance;
    bool kills[3];
  } cases[] = {{1, {true, false, false}},
               {3, {false, true, false}},
               {5, {false, false, false}},
               {7, {false, false, true}}};
  for (const auto& [distance, kills] : cases) {
    for (int zone = 0; zone < 3; ++zone)
      EXPECT_EQ(InPunishmentZone(radii, zone, distance), kills[zone]) << distance << " in zone " << zone;
  }
}

class LightKeeperTest : public LevelFixture {
 protected:
  ~LightKeeperTest() override { Log::SetObserver(nullptr); }

  // The error lines of the debug log from now on, which a report of a fight carries.
  void WatchErrors() {
    Log::SetObserver([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }

  // One shield phase at 70 %, whose shield has a tenth of the boss's hit points of its own.
  void Summon(std::string_view override) {
    Spawn("extends: hud/boss_bar");
    StartLevel({fmt::format(R"(enemy: {{extends: bosses/world/light_keeper, with: {{hp: 10000}},
        BossLightKeeperAction: {{toughness: 1, phaseData: [
          {{hpPercent: 100, listActionInPhase: [{{actionName: A}}]}},
          {{hpPercent: 70, listActionInPhase: [{{actionName: B}}], listactionOverride: {{actionInOverride: [{}]}}}}]}},
        children: {{Shield: {{BossLightKeeperShieldController: {{percentHPBoss: [100, 70], percentHPShieldByPhase: [0, 10]}}}}}}}},
        path: paths/boss/entrance)",
                            override)});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<BossLightKeeperAction>();
    shield = boss->object->Find("Shield")->GetComponent<BossLightKeeperShieldController>();
    boss->StartBossAction();
  }

  void Hit(int damage) const { boss->enemyCollisionBase->TakeDamage(damage, false); }

  Ref<BossLightKeeperAction> boss;
  Ref<BossLightKeeperShieldController> shield;
  std::vector<std::string> errors;
};

TEST_F(LightKeeperTest, AShieldBreaksWhenItsFillSinksToTheBossesOwn) {
  Summon(
      "{actionOverrideName: HolyParticle1, action: BossLightKeeperAction.HolyParticle, timeNextAction: 30}");
  Hit(3500);
  ASSERT_EQ(boss->phase, 1);
  StepSeconds(2.4f);
  ASSERT_FALSE(shield->isShieldCoreDie) << "raised 2.25 s after the shield phase begins";
  EXPECT_EQ(shield->currentHpShield, 8000);
  EXPECT_EQ(boss->currentHP, 6500) << "the body is out of reach";
  shield->TakeDamage(1499, false);
  EXPECT_FALSE(shield->isShieldCoreDie);
  WatchErrors();
  shield->TakeDamage(1, false);
  EXPECT_TRUE(shield->isShieldCoreDie);
  EXPECT_THAT(errors, testing::Contains("Break Shield ============================ "));
  StepSeconds(3.6f);
  EXPECT_FALSE(boss->isOverride) << "back to its normal list";
  EXPECT_LT(boss->object->Position().y, 6.4f);
}

// Its zones exist only once a punishment has made them; a shield held to the end without one makes them.
TEST_F(LightKeeperTest, AShieldHeldToTheEndPunishesWithEveryZoneAndHeals) {
  Summon(
      "{actionOverrideName: HolyParticle1, action: BossLightKeeperAction.HolyParticle, timeNextAction: 1}");
  WatchErrors();
  Hit(3500);
  StepSeconds(3);
  EXPECT_TRUE(shield->isShieldCoreDie) << "spent as the list ends";
  StepSeconds(4);
  EXPECT_EQ(Scenes::FindAllByType<BossLightKeeperDivinePunishment>().size(), 1u);
  EXPECT_EQ(boss->currentHP, 6500 + 2000) << "a fifth of its hit points, in steps of a fiftieth";
  EXPECT_THAT(errors, testing::IsSupersetOf({"70/10", "currentHp ================== 6500",
                                             "currentHp 1================== 8500",
                                             "phase11111111111111111111111 =============== 0"}));
  StepSeconds(5.5f);
  EXPECT_FALSE(boss->isOverride);
  EXPECT_EQ(TakeFaults(), "");
}

// The list ends with its last entry's count, whether or not its entries carry their places in their names; a
// second elimination within 1.5 s takes the place of the first one's check, which reads the count as it
// fires.
struct ListEnd {
  const char* list;
  float ended;  // seconds after the shield phase begins
};

class LightKeeperListEnd : public LightKeeperTest, public testing::WithParamInterface<ListEnd> {};

TEST_P(LightKeeperListEnd, AShieldPhaseEndsAtItsLastEntryCounted) {
  Summon(GetParam().list);
  Hit(3500);
  ASSERT_TRUE(boss->isOverride);
  StepSeconds(GetParam().ended - 0.3f);
  EXPECT_FALSE(shield->isShieldCoreDie);
  StepSeconds(0.6f);
  EXPECT_TRUE(shield->isShieldCoreDie);
}

INSTANTIATE_TEST_SUITE_P(Lists, LightKeeperListEnd,
                         testing::Values(ListEnd{"{actionOverrideName: HolyParticle, action: "
                                                 "BossLightKeeperAction.HolyParticle, timeNextAction: 1}, "
                                                 "{actionOverrideName: HolyParticle, action: "
                                                 "BossLightKeeperAction.HolyParticle, timeNextAction: 30}",
                                                 3.5f},
                                         ListEnd{"{actionOverrideName: Elimination1, action: "
                                                 "BossLightKeeperAction.Elimination, timeNextAction: 1}, "
                                                 "{actionOverrideName: Elimination2, action: "
                                                 "BossLightKeeperAction.Elimination, timeNextAction: 30}",
                                                 5}));

// Its heat shocks burst from the boss, not from the middle of the screen, and its two squads part ways
// rather than fly one on top of the other.
TEST_F(LightKeeperTest, HeatShocksComeFromTheBossInTwoSquadsThatPart) {
  Spawn("extends: battle/free_turns");
  Summon(
      "{actionOverrideName: HolyParticle1, action: BossLightKeeperAction.HolyParticle, timeNextAction: 30}");
  Log::SetObserver([this](Log::Level level, std::string_view line) {
    if (level != Log::Level::Debug) errors.emplace_back(line);
  });
  boss->HeatShockSummon();
  const auto darts = [this] {
    std::vector<Ref<BaseEnemy>> found;
    for (const Ref<BaseEnemy>& enemy : LevelManager::aliveEnemy)
      if (enemy != boss) found.push_back(enemy);
    return found;
  };
  ASSERT_EQ(darts().size(), 2u) << "the first of each squad at once";
  for (const Ref<BaseEnemy>& dart : darts())
    EXPECT_LT(glm::distance(dart->object->Position2D(), boss->object->Position2D()), 0.01f);
  StepSeconds(1.5f);
  ASSERT_EQ(darts().size(), 6u);
  const std::vector<Ref<BaseEnemy>> all = darts();
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_GT(glm::distance(all[i]->object->Position2D(), all[j]->object->Position2D()), 0.5f)
          << i << ", " << j;
  }
  EXPECT_EQ(errors, std::vector<std::string>{}) << "nor a warning of a turn without its target";
}

}  // namespace
}  // namespace korvane
