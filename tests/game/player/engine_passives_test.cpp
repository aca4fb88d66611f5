#include "core/save/sorn_cache_game.h"
#include "engine/collision/collider.h"
#include "engine/scene/scenes.h"
#include "game/level/enemy/enemy_action_2017.h"
#include "game/player/engine_item.h"
#include "game/player/wings/wing.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

enum class Measure {
  Damage,
  Score,
  Coins,
  BossDamage,
  Shield,
  ShipSkill,
  WingSkill,
  SkillPower,
  SecondGun,
  Range,
  FreeSkill
};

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
    const auto type = static_cast<EngineTypeEnum>((GetParam().id - 1) % 6 + 1);
    const BaseEngine fitted(std::to_string(GetParam().id), 1, rarity, 1, type);
    SornCacheGame::SetEngineForVellQO(type, 1, fitted.ToString());
    SornCacheGame::SetEngineChosen(type, 1);
    CacheGame::SetDeviceIsUnlocked(WingId(1), 1);
    CacheGame::SetWingUserSelected(1);
    Fly(AircraftTypeEnum::BataFD, Rank::S, 70);
    for (int lives = 3; lives > GetParam().lives; --lives)
      FramesShieldedAfterAHit();
    return Read(GetParam().measure);
  }

  float Read(Measure measure) {
    switch (measure) {
      case Measure::Damage:
        return DamageInTenSeconds();
      case Measure::Score:
        return Hub().ScorePercentBonus();
      case Measure::Coins:
        return Hub().CoinPercentBonus();
      case Measure::BossDamage:
        return Hub().engineItem->percentBonusDamageToBoss;
      case Measure::Shield:
        return FramesShieldedAfterAHit();
      case Measure::ShipSkill:
        return Ship().SkillDuration();
      case Measure::WingSkill:
        return Hub().wing->SkillDuration();
      case Measure::SkillPower:
        return Ship().powerGunActiveSkill;
      case Measure::SecondGun:
        return Ship().secondWeaponPower;
      case Measure::Range:
        return Ship().rangeColletItem->radius;
      case Measure::FreeSkill:
        return Hub().engineItem->percentUseSkillAircraftOrWingFree;
    }
    return 0;
  }

  int FramesShieldedAfterAHit() {
    Hit();
    int frames = 0;
    for (; Ship().aircraftIsReloading; ++frames)
      Step();
    return frames;
  }

  int DamageInTenSeconds() {
    Step(600);
    const Ref<EnemyAction2017> target = Scenes::FindByType<EnemyAction2017>();
    const int before = target->currentHP;
    Step(600);
    return before - target->currentHP;
  }
};

TEST_P(EnginePassives, ALegendaryEngineBeatsACommonOneWhileItsConditionHolds) {
  const float without = FlyWith(EngineRarity::Common);
  const float with = FlyWith(EngineRarity::Legendary);
  // A volley more or less may fall into the ten seconds.
  const float noise = without * 0.02f;
  EXPECT_EQ(with > without + noise, GetParam().works)
      << "engine " << GetParam().id << ": " << with << " against " << without;
}

using enum Measure;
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
                              {12, SecondGun},
                              {13, Damage, 2},
                              {13, Damage, 3, false},
                              {14, Damage, 2},
                              {14, Damage, 3, false},
                              {15, Range},
                              {16, FreeSkill},
                              {17, WingSkill},
                              {18, SkillPower}};
INSTANTIATE_TEST_SUITE_P(All, EnginePassives, testing::ValuesIn(kCases));

}  // namespace
}  // namespace korvane
