/*
 * Finds out whether an engine's passive works by flying the same ship twice, with a common and
 * with a legendary engine, and comparing one measured number. A table gives the engine, the
 * measure, the lives left and whether the passive should show. FlyWith fits the engine before the
 * flight, brings the ship down to the wanted lives and then takes the measure. The tests at the
 * end reuse the measures for engines read from saved text and for backup ships.
 */
#include "core/save/sorn_cache_game.h"
#include "engine/content/scenes.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager.h"
#include "game/fight/skills/panel_skill_controller.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

// What a flight can be compared by; a larger number is the better one throughout. A new measure
// needs its own case in Read, which otherwise returns 0 for both flights and so finds no
// difference.
enum class Measure {
  Damage,
  Score,
  Coins,
  BossDamage,
  Shield,
  ShipSkill,
  WingSkill,
  SkillPower,
  Range,
  FreeSkill
};

// An engine with a condition has two rows, one where it holds and one with works set to false
// where it does not.
struct PassiveCase {
  int id;
  Measure measure;
  int lives = 3;  // Lives are lost until this many are left.
  bool works = true;
};

class EnginePassives : public PlayerFixture, public testing::WithParamInterface<PassiveCase> {
 protected:
  // A common engine has the same main stat and no passive.
  float FlyWith(EngineRarity rarity) {
    // Six types take turns over the ids: 1, 7 and 13 give type 1, and 18 gives 17 % 6 + 1 = 6. The
    // engine is stored in the slot of this type and then chosen there, both before the flight
    // starts.
    const auto type = static_cast<EngineTypeEnum>((GetParam().id - 1) % 6 + 1);
    const BaseEngine fitted(std::to_string(GetParam().id), 1, rarity, 1, type);
    SornCacheGame::SetEngineForVellQO(type, 1, fitted.ToString());
    SornCacheGame::SetEngineChosen(type, 1);
    // The wing is there for the measure of its skill. It is fitted in every flight, so it adds the
    // same to both sides of a comparison.
    CacheGame::SetDeviceIsUnlocked(WingId(1), 1);
    CacheGame::SetWingUserSelected(1);
    Fly(AircraftTypeEnum::BataFD, Rank::S, 70);
    // Counts down from the three lives of a fresh ship. The helper also waits until the shield is
    // gone, so the next hit counts: for one life left it runs twice.
    for (int lives = 3; lives > GetParam().lives; --lives)
      FramesShieldedAfterAHit();
    return Read(GetParam().measure);
  }

  float Read(Measure measure) {
    switch (measure) {
      case Measure::Damage:
        return DamageInTenSeconds();
      case Measure::Score:
        return ResultOfALoss().score;
      case Measure::Coins:
        return ResultOfALoss().gold;
      case Measure::BossDamage:
        return DamageOfAHitOnABoss();
      case Measure::Shield:
        return FramesShieldedAfterAHit();
      case Measure::ShipSkill:
        return FramesOfSkill(&PanelSkillController::BtnUseSkill);
      case Measure::WingSkill:
        return FramesOfSkill(&PanelSkillController::BtnUseWingSkill);
      case Measure::SkillPower:
        return DamageOfTheSkillAlone();
      case Measure::Range:
        return CoinsDrawnFromARow();
      case Measure::FreeSkill:
        return UsesLeftAfterThirtySkills();
    }
    return 0;
  }

  // Serves both as a measure and as the way to lose a life. On return the ship can be hit again.
  int FramesShieldedAfterAHit() {
    Hit();
    int frames = 0;
    for (; Ship().aircraftIsReloading; ++frames)
      Step();
    return frames;
  }

  int DamageInTenSeconds() {
    // The first ten seconds bring the target into place and are not counted; the damage is taken
    // from the second ten.
    Step(600);
    const Ref<EnemyAction2017> target = Scenes::FindByType<EnemyAction2017>();
    // Wide enough for the second gun, which fires past the main one's fan.
    target->object->SetLocalScale(Vec3{4});
    const int before = target->currentHP;
    Step(600);
    return before - target->currentHP;
  }

  struct Result {
    int score;
    int gold;
  };

  // The level ends without a further life being lost.
  Result ResultOfALoss() {
    const Ref<PanelUITop> hud = PanelUITop::Instance();
    const int goldBefore = CacheGame::GetTotalCoin();
    // Starts from a round 1000, so that a bonus given as a share has something to work on. The
    // thirty seconds after the raised event leave time for the result to be paid out, and the gold
    // is read as the growth of the saved total.
    hud->curScore = hud->curCoin = 1000;
    GameContext::modeGamePlay = Mode::Campaign;
    LevelManager::Current()->OnGameStateChange.Raise(GameStateType::GameOver);
    StepSeconds(30);
    return {hud->curScore + hud->scoreBonus, CacheGame::GetTotalCoin() - goldBefore};
  }

  int DamageOfAHitOnABoss() {
    const Ref<BaseEnemy> boss = Spawn("extends: bosses/boss1")->GetComponent<BaseEnemy>();
    // Hit points far above the single hit of 1000, so the boss survives and the difference is the
    // whole damage, bonus included.
    const int before = boss->currentHP = boss->maxHP = 100000;
    boss->GetComponent<EnemyCollisionBase>()->TakeDamage(1000, false);
    return before - boss->currentHP;
  }

  // Presses the button until it has cooled down and fires.
  int FramesOfSkill(void (PanelSkillController::*press)()) {
    // The button comes in as a pointer to a member, so the ship's and the wing's skill share this
    // code. If the skill never starts, the expectation fails and the count below is 0.
    const Ref<MainScene> scene = MainScene::Instance();
    EXPECT_TRUE(StepUntil(
        [&] {
          (*scene->skillControllerScript.*press)();
          return scene->activeSkillIsPlaying;
        },
        60));
    int frames = 0;
    for (; scene->activeSkillIsPlaying; ++frames)
      Step();
    return frames;
  }

  int DamageOfTheSkillAlone() {
    // With the guns silent, the ten seconds that follow let shots already in the air pass, so the
    // loss of hit points measured afterwards is the skill's.
    Hub().playerControllerScript->PlayerStopShoot();
    Step(600);
    const Ref<EnemyAction2017> target = Scenes::FindByType<EnemyAction2017>();
    const int before = target->currentHP;
    FramesOfSkill(&PanelSkillController::BtnUseSkill);
    return before - target->currentHP;
  }

  int CoinsDrawnFromARow() {
    // Lays twelve coins to one side, from 0.5 to 3.25 away in steps of 0.25. The further the ship
    // draws coins, the more of the row it has after three seconds.
    for (float distance = 0.5f; distance < 3.5f; distance += 0.25f)
      Spawn("extends: items/coin_silver")->SetPosition(Ship().object->Position() + Vec3{distance, 0, 0});
    StepSeconds(3);
    return PanelUITop::Instance()->curCoin;
  }

  // A use that costs nothing leaves the store as it was, so an engine with free uses ends with
  // more left. Thirty uses give the chance room to show.
  int UsesLeftAfterThirtySkills() {
    Ship().ChangeUsingSkillNumber(30);
    for (int use = 0; use < 30; ++use)
      FramesOfSkill(&PanelSkillController::BtnUseSkill);
    return Ship().UsingSkillNumber();
  }
};

TEST_P(EnginePassives, ALegendaryEngineBeatsACommonOneWhileItsConditionHolds) {
  const float without = FlyWith(EngineRarity::Common);
  const float with = FlyWith(EngineRarity::Legendary);
  // A volley more or less may fall into the ten seconds.
  const float noise = without * 0.02f;
  // Over 1000 the legendary engine has to pass 1020 to count as better. Where the passive should
  // not work, the test demands just that this margin is not reached. If the common engine measures
  // 0, any gain counts.
  EXPECT_EQ(with > without + noise, GetParam().works)
      << "engine " << GetParam().id << ": " << with << " against " << without;
}

using enum Measure;
// Engines 1 and 2 work at one life, 13 and 14 at two, and 3, 7, 8 and 9 at the full three but not
// at two. The remaining ones are tried at three lives alone.
const PassiveCase kCases[] = {{1, Damage, 1},
                              {1, Damage, 3, false},
                              {2, Damage, 1},
                              {2, Damage, 3, false},
                              {3, Score},
                              {3, Score, 2, false},
                              {4, BossDamage},
                              {5, Shield},
                              {6, Damage},
                              {7, Damage},
                              {7, Damage, 2, false},
                              {8, Damage},
                              {8, Damage, 2, false},
                              {9, Coins},
                              {9, Coins, 2, false},
                              {10, BossDamage},
                              {11, ShipSkill},
                              {12, Damage},
                              {13, Damage, 2},
                              {13, Damage, 3, false},
                              {14, Damage, 2},
                              {14, Damage, 3, false},
                              {15, Range},
                              {16, FreeSkill},
                              {17, WingSkill},
                              {18, SkillPower}};
// The cases are numbered from 0 in the test names, not by engine, which is why the failure message
// gives the id.
INSTANTIATE_TEST_SUITE_P(All, EnginePassives, testing::ValuesIn(kCases));

// Inherits the measures for tests without a parameter. GetParam has no value in them, so FlyWith
// cannot be used and they fit their engines themselves.
class FittedEngines : public EnginePassives {};

// A saved game's engine is a text that another device may have written: the slot it is fitted in says its
// type, whatever its own type field says.
TEST_F(FittedEngines, AnEngineCountsAsTheTypeOfItsSlot) {
  const auto mainGunDamage = [this](std::string_view text) {
    SornCacheGame::SetEngineForVellQO(EngineTypeEnum::MainGunDamage, 1, text);
    SornCacheGame::SetEngineChosen(EngineTypeEnum::MainGunDamage, 1);
    Fly(AircraftTypeEnum::BataFD, Rank::S, 70);
    return static_cast<float>(DamageInTenSeconds());
  };
  const float sound = mainGunDamage("1_10_1_1_1");
  // A volley more or less may fall into the ten seconds.
  const float noise = sound * 0.02f;
  // The last field is the type. 9 and 0 lie outside the six that the slots use, x is no number,
  // and 3 is a valid type of another slot; the damage must stay that of slot 1 for them all.
  for (const std::string_view text : {"1_10_1_1_9", "1_10_1_1_0", "1_10_1_1_x", "1_10_1_1_3"}) {
    EXPECT_NEAR(mainGunDamage(text), sound, noise) << text;
  }
}

// A backup ship is whole again: the engine's bonuses for full health hold until it loses a life of its own.
TEST_F(FittedEngines, ABackupShipHasTheFullHealthBonusesUntilItsFirstLostLife) {
  // Engine 3 raises the score at full health. The two flags choose whether the first ship and the
  // backup lose a life, and the bonus shows in the score of the result.
  const auto scoreWith = [this](EngineRarity rarity, bool isFirstHit, bool isBackupHit) {
    const BaseEngine fitted("3", 1, rarity, 1, EngineTypeEnum::ActiveSkillDamage);
    SornCacheGame::SetEngineForVellQO(EngineTypeEnum::ActiveSkillDamage, 1, fitted.ToString());
    SornCacheGame::SetEngineChosen(EngineTypeEnum::ActiveSkillDamage, 1);
    Fly(AircraftTypeEnum::BataFD, Rank::S, 70);
    if (isFirstHit) FramesShieldedAfterAHit();
    Hub().InitAircraftBackup(ToInt(AircraftTypeEnum::SkyWraith));
    // Past the shield that it comes with.
    StepSeconds(3);
    const int lives = Hub().Life();
    if (isBackupHit) FramesShieldedAfterAHit();
    // The flag counts as 0 or 1, so this makes sure that the backup lost exactly one life when hit
    // and none otherwise.
    EXPECT_EQ(Hub().Life(), lives - isBackupHit);
    return ResultOfALoss().score;
  };
  const int without = scoreWith(EngineRarity::Common, true, true);
  EXPECT_EQ(scoreWith(EngineRarity::Legendary, true, true), without);
  EXPECT_GT(scoreWith(EngineRarity::Legendary, true, false), without);
  // Once, though the lost ship never lost a life.
  EXPECT_EQ(scoreWith(EngineRarity::Legendary, false, false),
            scoreWith(EngineRarity::Legendary, true, false));
}
// And the bonuses for few lives left, once for each ship.
TEST_F(FittedEngines, ABackupShipHasItsOwnBonusesForFewLives) {
  for (const int id : {13, 14}) {
    const auto damageWith = [this, id](EngineRarity rarity) {
      const auto type = static_cast<EngineTypeEnum>((id - 1) % 6 + 1);
      SornCacheGame::SetEngineForVellQO(type, 1,
                                        BaseEngine(std::to_string(id), 1, rarity, 1, type).ToString());
      SornCacheGame::SetEngineChosen(type, 1);
      Fly(AircraftTypeEnum::BataFD, Rank::S, 70);
      // Two hits take the first ship from three lives to one, past the two at which engines 13 and
      // 14 work. Any bonus in the measure must therefore be the backup's own.
      FramesShieldedAfterAHit();
      FramesShieldedAfterAHit();
      Hub().InitAircraftBackup(ToInt(AircraftTypeEnum::BataFD));
      StepSeconds(3);
      // Down or up to two, whatever it came with.
      EXPECT_NE(Hub().Life(), 2);
      // Takes a difference, not a total: from three lives it is -1, from one it is +1. The check
      // before it makes sure that the number really changes.
      Hub().ChangeNumberLife(2 - Hub().Life());
      return static_cast<float>(DamageInTenSeconds());
    };
    const float without = damageWith(EngineRarity::Common);
    EXPECT_GT(damageWith(EngineRarity::Legendary), without * 1.02f) << "engine " << id;
  }
}

}  // namespace
}  // namespace korvane
