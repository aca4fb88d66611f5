/*
 * Flies player ships in short simulated battles and measures gun power, damage rates, skills,
 * shields, saws, blasts and log lines. Most tests start a ship with the fixture's Fly, advance the
 * game with Step, StepSeconds or StepUntil, and then compare hit points, active objects or
 * captured lines. The balance tests share FlyAtDummy, which sets up one wide target, and DamageIn,
 * which reads what it loses over a span. Tests that fly several ships in turn Restart before each,
 * so that no battle carries over. A log observer is installed around the action and taken off
 * before the locals it captures go out of scope.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/main_scene.h"
#include "game/player/bullets/saw_blades.h"
#include "game/player/bullets/skill_bullets.h"
#include "game/player/ships/aircraft_animations.h"
#include "game/player/shots/player_shots.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using enum AircraftTypeEnum;

// The median test relies on there being ten: adding or dropping a ship moves the middle of its
// sorted rates.
constexpr AircraftTypeEnum kShips[] = {BataFD,   SkyWraith, FuryOfAres,  MacBird,       TwilightX,
                                       StarBomb, IceShard,  ThunderBolt, AtomicBlaster, SawBlade};

class ShipsTest : public PlayerFixture {
 protected:
  // As wide as a boss, and as far from the ship.
  Ref<EnemyAction2017> FlyAtDummy(AircraftTypeEnum type, Rank rank, int level) {
    // A new battle for each measurement keeps the bullets and damage of the ship before out of
    // this one.
    Restart();
    Fly(type, rank, level);
    // The enemy may appear some frames after the ship, and the lines below dereference it.
    // EXPECT_TRUE is used because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(StepUntil([] { return bool(Scenes::FindByType<EnemyAction2017>()); }));
    const Ref<EnemyAction2017> dummy = Scenes::FindByType<EnemyAction2017>();
    dummy->GetComponent<CircleCollider>()->radius = 1.5f;
    // Five seconds pass before the caller takes its first reading, so that a measurement starts
    // with the fight under way.
    StepSeconds(5);
    return dummy;
  }

  // Takes the hit points before and after the span, so a fall from 1000 to 940 gives 60. All
  // damage in the span counts, whatever dealt it, and so a caller that wants the skill without the
  // gun has to stop the gun first.
  int DamageIn(float seconds, const EnemyAction2017& dummy) {
    const int before = dummy.currentHP;
    StepSeconds(seconds);
    return before - dummy.currentHP;
  }
};

// The power of a main gun's shot, as a new ship of rank C has it, and as the first ship grows with its level.
TEST_F(ShipsTest, EachShipsMainGunStartsAtItsOwnPower) {
  struct Case {
    AircraftTypeEnum type;
    int level;
    int power;
  };
  // The rows at level 0 pin the starting powers. BataFD's two further rows pin points of its
  // growth: 66 at level 30 and 750 at level 240.
  constexpr Case kCases[] = {
      {BataFD, 0, 30},        {SkyWraith, 0, 32}, {FuryOfAres, 0, 45}, {MacBird, 0, 35},
      {TwilightX, 0, 34},     {StarBomb, 0, 75},  {IceShard, 0, 50},   {ThunderBolt, 0, 51},
      {AtomicBlaster, 0, 68}, {SawBlade, 0, 70},  {BataFD, 30, 66},    {BataFD, 240, 750},
  };
  for (const Case& ship : kCases) {
    Restart();
    Fly(ship.type, Rank::C, ship.level);
    // The level is part of the message because BataFD has three rows, which its name would not
    // tell apart.
    EXPECT_EQ(Ship().mainWeaponPower, ship.power) << EnumName(ship.type) << " at level " << ship.level;
  }
}

// Holds the ten rates within a band about their median, at four stages of rank and level
// separately, so that a strong late ship cannot make up for a weak start. With a median of 200
// damage a second, the slowest ship must reach 100 and the fastest may not pass 400.
TEST_F(ShipsTest, NoShipDealsLessThanHalfOrMoreThanTwiceTheMedian) {
  constexpr float kSeconds = 6;
  for (const auto [rank, level] : {std::pair{Rank::C, 0}, {Rank::A, 60}, {Rank::X, 150}, {Rank::X6, 240}}) {
    std::vector<float> rates;
    std::string row = fmt::format("| {} {} |", EnumName(rank), level);
    for (const AircraftTypeEnum type : kShips) {
      // The division is by a float, so the rate keeps its fraction. The temporary reference to the
      // dummy lives until the end of the whole expression, and so through the measurement.
      rates.push_back(DamageIn(kSeconds, *FlyAtDummy(type, rank, level)) / kSeconds);
      row += fmt::format(" {:.0f} |", rates.back());
    }
    // The row is printed in the order of kShips, before the sort; afterwards a rate's position no
    // longer tells its ship.
    fmt::print("{}\n", row);
    std::ranges::sort(rates);
    // Ten sorted rates sit at 0 to 9, so the middle pair is 4 and 5: rates of 180 and 220 there
    // give 200.
    const float median = (rates[4] + rates[5]) / 2;
    EXPECT_GE(rates.front(), median / 2) << row;
    EXPECT_LE(rates.back(), median * 2) << row;
  }
}

// Puts a skill's damage in seconds of main-gun fire. If the gun takes off 300 in three seconds,
// its rate is 100 a second, and a skill that takes off 900 is worth 9, between the limits of 4 and
// 16.
TEST_F(ShipsTest, ASkillIsWorthSeveralSecondsOfTheMainGun) {
  std::string row = "| skill |";
  for (const AircraftTypeEnum type : kShips) {
    const Ref<EnemyAction2017> dummy = FlyAtDummy(type, Rank::A, 60);
    // The gun is measured first, while it still fires: after the stop its rate would be about 0,
    // and the division by it would say nothing.
    const float mainGun = DamageIn(3, *dummy) / 3.f;
    Ship().StopShootMainWeapon();
    // Bullets still in the air get a second to land or leave, so that they are not counted as the
    // skill's.
    StepSeconds(1);
    Ship().UseActiveSkill();
    const float worth = DamageIn(12, *dummy) / mainGun;
    row += fmt::format(" {:.1f} |", worth);
    EXPECT_GT(worth, 4) << EnumName(type);
    EXPECT_LT(worth, 16) << EnumName(type);
  }
  fmt::print("{}\n", row);
}

// Times the defence that a skill gives, after two seconds of bonus. If UsingSkillTime reads 5
// after the change, a ship is expected to be defended for 7 seconds, AtomicBlaster for 5, and
// SawBlade, whose skill brings neither a slow-down nor a shield, for 0.
TEST_F(ShipsTest, ASlowDownOrShieldLastsItsTimeAndOnlyTheBlastersIgnoresBonuses) {
  const auto isDefended = [] { return Time::Scale() < 1 || Ship().aircraftUsingActiveShield; };
  for (const AircraftTypeEnum type : kShips) {
    Restart();
    Fly(type);
    Ship().ChangeUsingSkillTime(2);
    const float expected = type == SawBlade ? 0 : Ship().UsingSkillTime() + (type == AtomicBlaster ? 0 : 2);
    // The skill may slow the scaled clock, so the span is taken in real time: five real seconds at
    // half speed would read as 2.5 scaled ones.
    const double start = Time::Now(TimeKind::Real);
    Ship().UseActiveSkill();
    ASSERT_TRUE(StepUntil([&] { return !isDefended(); }, 15));
    // Time advances in whole frames, so the end of the defence cannot be met exactly.
    EXPECT_NEAR(Time::Now(TimeKind::Real) - start, expected, 0.04) << EnumName(type);
  }
}

// The second use comes a second before the first shield would run out. With a duration of 6, the
// uses are at 0 and 5 seconds and the checks at 5 and 10, when a shield still on its first timer
// would be down. The duration must exceed 2 seconds for the second check to fall after that first
// end.
TEST_F(ShipsTest, AShieldThatIsRaisedAgainLastsItsWholeTime) {
  Fly(SkyWraith);
  for (int use = 0; use < 2; ++use) {
    Ship().UseActiveSkill();
    StepSeconds(Ship().SkillDuration() - 1);
    EXPECT_TRUE(Ship().aircraftUsingActiveShield);
  }
}

// Something on the enemies' layer that is no enemy stops the skill's laser unharmed, and the log says so.
TEST_F(ShipsTest, TheTwilightsLaserTellsOfWhatItBurnsInVain) {
  Fly(TwilightX);
  // The rock has the layer and a collider but no EnemyAction2017, so the laser meets it and finds
  // no hit points to take.
  const Ref<Object> rock = Spawn("{name: Rock, layer: Enemy, BoxCollider: {size: [4, 0.5]}}");
  rock->SetPosition(Ship().object->Position() + Vec3{0, 2, 0});
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    // The observer is handed a view, and the lines are read after it has returned, so copies are
    // kept.
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  Ship().UseActiveSkill();
  StepSeconds(2);
  Log::SetObserver(nullptr);
  // At least one line, not exactly one, since the laser may meet the rock more than once in two
  // seconds. The text is compared whole, letter for letter.
  EXPECT_GE(std::ranges::count(errors, "Aircaft7 lazer khong tru mau Rock"), 1);
}

// The changes of a ship's gun and skill numbers tell the debug log the numbers that they leave.
TEST_F(ShipsTest, GunAndSkillChangesTellTheDebugLogWhatTheyLeave) {
  using testing::AllOf, testing::EndsWith, testing::HasSubstr, testing::StartsWith;
  // Pairs a change with the line that it should log. The line is a function because it reads the
  // ship after the change, when the level and power are those that the log names. A plain string
  // stands for an exact match; AllOf leaves the middle of a line open.
  const struct {
    std::function<void(Aircraft&)> change;
    std::function<testing::Matcher<std::string>(const Aircraft&)> line;
  } cases[] = {
      {[](Aircraft& ship) { ship.AddMainWeaponPowerLevel(16, false); },
       [](const Aircraft& ship) {
         // The sprite's index is the level divided by 15 in whole numbers: 16 and 29 give 1, 30
         // gives 2.
         return fmt::format(
             "<color=#00fff9>mainWeaponPowerLevel:{}---indexGetSprite:{}---mainWeaponSprite:{}</color>",
             ship.mainWeaponPowerLevel, ship.mainWeaponPowerLevel / 15, std::string(ship.mainWeaponSprite));
       }},
      {[](Aircraft& ship) { ship.AddMainWeaponPowerLevel(1, false); },
       [](const Aircraft& ship) {
         // The rows change one ship in turn, so this single step comes on top of the sixteen
         // above, and is expected to tell the power instead of the sprite.
         return fmt::format("<color=#00fff9>mainWeaponPowerLevel: {}----mainWeaponPower:{}</color>",
                            ship.mainWeaponPowerLevel, ship.mainWeaponPower);
       }},
      {[](Aircraft& ship) { ship.ChangeMainWeaponPowerPercent(0.5f); },
       [](const Aircraft& ship) {
         // The share starts at 1 and gains 0.5. The 1.5 is written out, so no row above may touch
         // this percentage.
         return fmt::format("<color=#00fff9>mainWeaponPowerPercent: 1.5----mainWeaponPower:{}</color>",
                            ship.mainWeaponPower);
       }},
      {[](Aircraft& ship) { ship.ChangeSecondWeaponPowerPercent(0.25f); },
       [](const Aircraft& ship) {
         return fmt::format("<color=#00fff9>secondWeaponPowerPercent: 1.25----secondWeaponPower:{}</color>",
                            ship.secondWeaponPower);
       }},
      {[](Aircraft& ship) { ship.AddMainWeaponQuantityLevel(1); },
       [](const Aircraft& ship) {
         return AllOf(StartsWith("<color=#00fff9>mainWeaponQuantityLevel: "),
                      EndsWith(fmt::format("----mainWeaponQuantity:{}</color>", ship.mainWeaponQuantity)));
       }},
      {[](Aircraft& ship) { ship.AddSecondWeaponPowerLevel(1); },
       [](const Aircraft& ship) {
         return AllOf(StartsWith("<color=#00fff9>secondWeaponPowerLevel: "),
                      EndsWith(fmt::format("----secondWeaponPower:{}</color>", ship.secondWeaponPower)));
       }},
      // The speeds are the bullets' own, which only the line tells.
      {[](Aircraft& ship) { ship.AddMainWeaponSpeedLevel(1); },
       [](const Aircraft&) {
         return AllOf(StartsWith("<color=#00fff9>mainWeaponSpeedLevel: "), HasSubstr("----mainWeaponSpeed:"));
       }},
      {[](Aircraft& ship) { ship.AddSecondWeaponSpeedLevel(1); },
       [](const Aircraft&) {
         return AllOf(StartsWith("<color=#00fff9>secondWeaponSpeedLevel: "),
                      HasSubstr("----secondWeaponSpeed:"));
       }},
      {[](Aircraft& ship) { ship.ChangeMainWeaponSpeedPercent(0.5f); },
       [](const Aircraft&) {
         return StartsWith("<color=#00fff9>mainWeaponSpeedPercent: 1.5----mainWeaponSpeed:");
       }},
      {[](Aircraft& ship) { ship.ChangeSecondWeaponSpeedPercent(0.25f); },
       [](const Aircraft&) {
         return StartsWith("<color=#00fff9>secondWeaponSpeedPercent: 1.25----secondWeaponSpeed:");
       }},
      {[](Aircraft& ship) { ship.ChangeUsingSkillTime(1); },
       [](const Aircraft& ship) {
         return fmt::format("<color=#00fff9>usingSkillTime:{}</color>", ship.UsingSkillTime());
       }},
      {[](Aircraft& ship) { ship.ChangeUsingSkillTimeStart(0.5f); },
       [](const Aircraft& ship) {
         return fmt::format("<color=#00fff9>usingSkillTime:{}</color>", ship.UsingSkillTime());
       }},
      {[](Aircraft& ship) { ship.ChangeUsingSkillCountdownTime(-1); },
       [](const Aircraft& ship) {
         return fmt::format("<color=#00fff9>usingSkillCountdownTime:{}</color>",
                            ship.UsingSkillCountdownTime());
       }},
  };
  Fly(BataFD);
  for (const auto& told : cases) {
    // A new list for each row, so that a line logged by an earlier change cannot satisfy a later
    // one.
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Debug) lines.emplace_back(line);
    });
    told.change(Ship());
    Log::SetObserver(nullptr);
    // The change may log other lines as well, so the list has to contain the expected one, not
    // equal it.
    EXPECT_THAT(lines, testing::Contains(told.line(Ship())));
  }
}

// Each burn of the skill's laser on an enemy tells the debug log the power that it took off.
TEST_F(ShipsTest, TheTwilightsLaserTellsTheDebugLogOfEachBurn) {
  FlyAtDummy(TwilightX, Rank::C, 0);
  Ship().StopShootMainWeapon();
  // Built before the skill starts, with the power of that moment: a burn of another strength would
  // write a different line and not be counted.
  const std::string burn =
      fmt::format("<color=#00fff9>LaserOnOnLaserHitTriggered:{}</color>", Ship().powerGunActiveSkill);
  int burns = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug) burns += line == burn;
  });
  Ship().UseActiveSkill();
  StepSeconds(2);
  Log::SetObserver(nullptr);
  EXPECT_GE(burns, 1) << burn;
}

TEST_F(ShipsTest, APartnersSkillDealsNothingButTheLightningsOnePointAStrike) {
  for (const AircraftTypeEnum type : kShips) {
    const Ref<EnemyAction2017> dummy = FlyAtDummy(type, Rank::C, 0);
    Hub().typePlayerByMode = TypePlayerByModeEnum::PvP2v2Player;
    // The mode changes while shots of the old mode may still be flying. They get two seconds to
    // land before the measurement starts.
    StepSeconds(2);
    Ship().UseActiveSkill();
    // Compares two truths: ThunderBolt must do some damage, and the other nine ships exactly none.
    EXPECT_EQ(DamageIn(8, *dummy) > 0, type == ThunderBolt) << EnumName(type);
  }
}

// Each crystal tells the debug log its splinters a way as it is thrown, and its gun as the spray starts.
TEST_F(ShipsTest, ACrystalSpraysWithTheSkillsPowerAndNoMoreWhenItIsReused) {
  Fly(IceShard, Rank::A);
  Ship().StopShootMainWeapon();
  Ship().ChangeUsingSkillTime(2.5f);
  // The second use repeats the checks, so figures that pile up on reuse would show: a bullet count
  // that doubled would read 216 instead of 108.
  for (int use = 0; use < 2; ++use) {
    int thrown = 0;
    int sprayed = 0;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level != Log::Level::Debug) return;
      thrown += line == "Ice Shard splinters a way: 18";
      sprayed += line == "Shoot Ice Shark";
    });
    Ship().UseActiveSkill();
    StepSeconds(2.6f);
    Log::SetObserver(nullptr);
    EXPECT_GT(thrown, 0);
    // Equal counts mean that each crystal thrown in the window also started its spray in it, and
    // did so once.
    EXPECT_EQ(sprayed, thrown);
    const auto crystal = Scenes::FindByType<BulletActiveSkillPlaneIceShard>();
    const TessarNwayShot& spray = *crystal->object->GetComponentInChildren<TessarNwayShot>();
    EXPECT_EQ(spray.m_bulletNum, 108);
    EXPECT_EQ(spray.powerUse, Ship().powerGunActiveSkill);
    // Waits for the crystals to go, so that the next use finds and counts just its own.
    ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<BulletActiveSkillPlaneIceShard>(); }));
  }
}

TEST_F(ShipsTest, ASeekingSawCutsTheFiveLowestEnemiesAndIsThenSpent) {
  Fly(SawBlade, Rank::S);
  // The guns are stopped and the blades in flight waited out, so that the damage below comes from
  // the saw launched there.
  Hub().playerControllerScript->PlayerStopShoot();
  ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<Aircraft12BulletController>(); }));
  std::vector<Ref<EnemyAction2017>> enemies;
  for (int i = 0; i < 6; ++i) {
    const Ref<Object> enemy =
        Spawn("{extends: enemies/grub, EnemyAction2017: {isGetData: false, maxHP: 100000}}");
    // Heights run from -3 to 2 in the order of creation, so index 5 is the highest. The sides
    // alternate, which makes the saw cross four units between neighbours in height.
    enemy->SetPosition({i % 2 ? 2 : -2, i - 3, 0});
    enemies.push_back(enemy->GetComponent<EnemyAction2017>());
    enemies.back()->currentHP = enemies.back()->maxHP;
  }
  Ship().ShootSecondWeapon();
  // Stopping the gun right after its start limits the test to the first launch.
  Ship().StopShootSecondWeapon();
  ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<Aircraft12BulletController>(); }));
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(enemies[i]->currentHP < enemies[i]->maxHP, i < 5) << i;
}

// A row of enemies at one height is visited in the order in which they came, here from the left: so many
// that a sort which moves equals would scramble it.
TEST_F(ShipsTest, ASeekingSawVisitsARowInTheOrderOfItsEnemies) {
  Fly(SawBlade, Rank::S);
  Hub().playerControllerScript->PlayerStopShoot();
  ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<Aircraft12BulletController>(); }));
  // Short ranges are often sorted by insertion, which keeps equals in order; in libstdc++ that
  // holds up to 16 elements, and 17 is the first size beyond.
  constexpr int kRow = 17;
  std::vector<Ref<EnemyAction2017>> enemies;
  for (int i = 0; i < kRow; ++i) {
    const Ref<Object> enemy =
        Spawn("{extends: enemies/grub, EnemyAction2017: {isGetData: false, maxHP: 100000}}");
    // Steps of 0.4 from -3.2 put the seventeenth enemy at 3.2, at the same height as the first.
    enemy->SetPosition({-3.2f + 0.4f * i, 3, 0});
    enemies.push_back(enemy->GetComponent<EnemyAction2017>());
    enemies.back()->currentHP = enemies.back()->maxHP;
  }
  Ship().ShootSecondWeapon();
  Ship().StopShootSecondWeapon();
  ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<Aircraft12BulletController>(); }));
  EXPECT_LT(enemies.front()->currentHP, enemies.front()->maxHP);
  // The right part of the row, from index 8 on, must be untouched. Indices 1 to 7 are left open.
  for (int i = kRow / 2; i < kRow; ++i)
    EXPECT_EQ(enemies[i]->currentHP, enemies[i]->maxHP) << i;
}

// A skill's saw waits a moment after its launch, bounces about the screen for the skill's time, corners and
// all, and then flies off for a second and a half before it is spent.
TEST_F(ShipsTest, ASkillsSawBouncesOnTheScreenForTheSkillsTimeAndFliesOff) {
  Fly(SawBlade, Rank::S);
  Hub().playerControllerScript->PlayerStopShoot();
  ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<Aircraft12BulletController>(); }));
  // The time is changed before SkillDuration is read, so that the saw is held to the value in
  // force at its launch.
  Ship().ChangeUsingSkillTime(1);
  const float skillSeconds = Ship().SkillDuration();
  Ship().UseActiveSkill();
  ASSERT_TRUE(StepUntil([] { return bool(Scenes::FindByType<Aircraft12BulletController>()); }));
  const Ref<Object> saw = Scenes::FindByType<Aircraft12BulletController>()->object;
  const double launched = Time::Now(TimeKind::Scaled);
  const Vec2 start = saw->Position2D();
  StepSeconds(0.1f);
  // A tenth of a second lies within the wait of 0.15, so the position must be exactly the same,
  // not just near.
  EXPECT_EQ(saw->Position2D(), start);
  const MainScene& scene = *MainScene::Instance();
  const auto onScreen = [&] {
    const Vec2 at = saw->Position2D();
    return at.x > scene.posAnchorLeft->Position().x && at.x < scene.posAnchorRight->Position().x &&
           at.y > scene.posAnchorBottom->Position().y && at.y < scene.posAnchorTop->Position().y;
  };
  // Zero means that the saw has not moved yet. It cannot be mistaken for a time, since a tenth of
  // a second has already passed.
  double moved = 0;
  // Goes frame by frame, so that a saw off the screen for a single frame is caught. The loop also
  // ends if the saw goes too early, which the ASSERT_TRUE on its activity afterwards tells apart.
  while (saw->IsActiveInScene() && Time::Now(TimeKind::Scaled) - launched < 0.15 + skillSeconds) {
    if (!moved && saw->Position2D() != start) moved = Time::Now(TimeKind::Scaled) - launched;
    ASSERT_TRUE(onScreen()) << "at " << Time::Now(TimeKind::Scaled) - launched << " s";
    Step();
  }
  EXPECT_NEAR(moved, 0.15, 0.04);
  ASSERT_TRUE(saw->IsActiveInScene());
  ASSERT_TRUE(StepUntil([&] { return !saw->IsActiveInScene(); }));
  // The whole life is the wait, the skill and the flight off: a skill of 5 seconds gives 0.15 + 5
  // + 1.5 = 6.65.
  EXPECT_NEAR(Time::Now(TimeKind::Scaled) - launched, 0.15 + skillSeconds + 1.5, 0.05);
}

TEST_F(ShipsTest, OnlyTheSkillsSawsAndBlastsWipeOutEnemyBullets) {
  Fly();
  for (const auto [weapon, erases] : {std::pair{"bouncing_saw", true},
                                      {"seeking_saw", false},
                                      {"atomic_blast", true},
                                      {"fallout", false}}) {
    const Ref<Object> own = Spawn(fmt::format("{{extends: player/bullets/{}, position: [2, 0]}}", weapon));
    // The weapon is over a second old when the bullet appears on the same spot, so its lasting
    // effect is tested and not the moment of its launch.
    StepSeconds(1.1f);
    const Ref<Object> hostile = Spawn("{extends: bullets/enemy, position: [2, 0]}");
    Step(3);
    // The bullet's activity must be the opposite of erases: gone for the skill's weapons, still
    // there for the others.
    EXPECT_NE(hostile->IsActiveInScene(), erases) << weapon;
    own->Destroy();
    hostile->Destroy();
  }
}

// The second gun's blast has an effect for every rank; the skill's, as the warhead's, none past X.
TEST_F(ShipsTest, OnlyTheSecondGunsBlastTellsTheRanksPastXApart) {
  for (const auto [blast, toldApart] : {std::pair{"fallout", true}, {"atomic_blast", false}}) {
    std::vector<Color> worn;
    for (const Rank rank : {Rank::X, Rank::X3, Rank::X6}) {
      Restart();
      Fly(AtomicBlaster, rank);
      const Ref<Object> own = Spawn(fmt::format("extends: player/bullets/{}", blast));
      worn.push_back(own->GetComponentInChildren<ParticleSystem>()->color);
    }
    // Both checks are needed. Colours A, A, B are neither all apart nor all alike, so they fail
    // one of the two whichever is expected.
    EXPECT_EQ(worn[0] != worn[1] && worn[1] != worn[2], toldApart) << blast;
    EXPECT_EQ(worn[0] == worn[1] && worn[1] == worn[2], !toldApart) << blast;
  }
}

TEST_F(ShipsTest, APreviewWearsOneAuraAndOnlyAboveRankX) {
  Fly();
  // A second holder must go without taking the first one's auras along.
  const Ref<Object> secondHolder = Spawn("{RankParticles: {listFxRankX: player/auras/x1}}");
  const Ref<Object> preview = Spawn("{Image: {size: 184}, FrameAnimation: {}, AircraftAnimations: {}}");
  // One preview goes down through the ranks, so an aura left over from X6 would make two at X2,
  // and at X none may remain.
  for (const auto [rank, auras] : {std::pair{Rank::X6, 1u}, {Rank::X2, 1u}, {Rank::X, 0u}}) {
    preview->GetComponent<AircraftAnimations>()->PlayAnimations(3, ToInt(rank), 0);
    Step();
    EXPECT_EQ(Pool::Named("AircraftRankFX").Spawned().size(), auras);
  }
  EXPECT_FALSE(secondHolder);

  // A preview that goes hands its aura back rather than taking it along.
  preview->GetComponent<AircraftAnimations>()->PlayAnimations(3, ToInt(Rank::X2), 0);
  const Ref<Object> aura = Pool::Named("AircraftRankFX").Spawned().at(0);
  preview->Destroy();
  Step();
  // A live object that the pool no longer counts as spawned has been returned; one destroyed with
  // the preview would leave the reference empty.
  ASSERT_TRUE(aura);
  EXPECT_FALSE(Pool::Named("AircraftRankFX").IsSpawned(aura));
}

}  // namespace
}  // namespace korvane
