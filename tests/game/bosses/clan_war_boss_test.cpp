// The clan-war bosses' stacked bar, and a boss round whose hit points the server keeps, against answers that
// the test gives.
#include "game/bosses/clanwar/clan_war_boss.h"

#include <gmock/gmock.h>

#include <limits>
#include <set>

#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/line_renderer.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/label.h"
#include "game/bosses/weapons/sweeping_laser_gun.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

using testing::HasSubstr;

TEST(ClanWarBarTest, SplitsTheHitPointsLeftIntoFullBarsAndATopBar) {
  struct Case {
    int64_t hp, hpTemp, roundHp;
    StackedBar bar;
  };
  const Case cases[] = {
      {1000, 100, 1000, {9, 100, 100}},
      {950, 100, 1000, {9, 50, 95}},
      {900, 100, 1000, {8, 100, 90}},
      {1, 100, 1000, {0, 1, 1}},
      {0, 100, 1000, {0, 0, 0}},
      {1003, 100, 1003, {10, 3, 100}},
      // The round's hit points are unknown: no percent, not a division by 0.
      {50, 1, 0, {49, 1, 0}},
      // Far more than an int holds.
      {std::numeric_limits<int64_t>::max(), 1, 1, {std::numeric_limits<int>::max() - 1, 0, 2147483647}},
  };
  for (const Case& c : cases) {
    const StackedBar bar = SplitIntoBars(c.hp, c.hpTemp, c.roundHp);
    EXPECT_EQ(bar.number, c.bar.number) << c.hp;
    if (c.hp < std::numeric_limits<int>::max()) EXPECT_EQ(bar.currentHPTemp, c.bar.currentHPTemp) << c.hp;
    EXPECT_EQ(bar.percent, c.bar.percent) << c.hp;
  }
  EXPECT_EQ(BarSize(1000, 10), 100);
  EXPECT_EQ(BarSize(5, 10), 1) << "a round below the bar count still has bars of 1";
  EXPECT_EQ(BarSize(0, 10), 1);
}

class ClanWarBossTest : public LevelFixture {
 protected:
  ClanWarBossTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      if (request.event == "clan_war_take_damage") reported.push_back(request.fields["damageAmount"].AsInt());
    };
    Online::Edit().account.isConnectServer = true;
    Spawn("extends: hud/boss_bar");
  }
  ~ClanWarBossTest() override {
    GameContext::modeGamePlay = GameContext::ModeGamePlay::Campaign;
    Online::Edit().clanWar.clanwarInfo.reset();
    Online::Edit().clanWar.bossRun.reset();
    Online::Picks().isUseRuneClanWar = false;
  }

  void StartRound(std::string_view state) {
    GameContext::modeGamePlay = GameContext::ModeGamePlay::ClanWarBoss;
    NetManager::Receive("clan_war_info", ParseJson(state).value());
    NetManager::Receive("clan_war_start_kill_boss", ParseJson(R"({"startTime": 77})").value());
    StartBoss();
  }

  void StartBoss() {
    StartLevel({"enemy: {extends: bosses/clanwar/thien_su, with: {hp: 100000}}, path: paths/boss/entrance"});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<ClanWarBossAction>();
    hits = boss->enemyCollisionBase;
    Step();
  }

  static void Answer(int status, int64_t remain, int counted = 0) {
    NetManager::Receive("clan_war_take_damage",
                        ParseJson(fmt::format(R"({{"status":{},"damageRemain":{},"damageAmount":{}}})",
                                              status, remain, counted))
                            .value());
  }

  static Ref<Object> Bar(std::string_view name) {
    return PanelBossHealbar::Instance()->object->FindDescendant(name);
  }
  static std::string Percent() { return Bar("lPercentHP")->GetComponent<Label>()->Text(); }

  Ref<ClanWarBossAction> boss;
  Ref<EnemyCollisionBase> hits;
  std::vector<int> reported;
};

constexpr std::string_view kHalfBeaten =
    R"({"info": {"round": 1, "listBossHps": [1000], "listBossDamage": [500], "seasonId": 3, "weekId": 4,
        "runeConfigs": [{"name": "dimension", "value": 25}]}})";

TEST_F(ClanWarBossTest, EachHitIsReportedAndTheServersAnswersDrawTheBar) {
  StartRound(kHalfBeaten);
  EXPECT_EQ(boss->hpTemp, 100);
  EXPECT_EQ(boss->number, 4);
  EXPECT_EQ(boss->currentHPTemp, 100);
  EXPECT_EQ(Percent(), "50%") << "the damage already dealt is off at the start";
  const int before = boss->currentHP;

  hits->TakeDamage(10, false);
  EXPECT_EQ(reported, std::vector{10});
  EXPECT_EQ(boss->currentHP, before) << "nothing is taken off here";

  Answer(0, 350, 10);
  EXPECT_EQ(boss->number, 3);
  EXPECT_EQ(boss->currentHPTemp, 50);
  EXPECT_EQ(Percent(), "35%");

  Answer(SCClanWarTakeDamage::BOSS_DIED, 0);
  EXPECT_FALSE(boss->bossFx) << "bars are left below the top one";
  EXPECT_EQ(reported.size(), 1u) << "the server's word is not reported back";

  Answer(0, 0);
  EXPECT_FALSE(boss->bossFx);
  hits->TakeDamage(10, false);
  EXPECT_EQ(reported.size(), 2u) << "the last hit is reported too";
  EXPECT_TRUE(boss->bossFx);
  StepSeconds(1.7f);
  EXPECT_TRUE(boss->object->IsActiveInScene());
  StepSeconds(0.2f);
  EXPECT_FALSE(boss->object->IsActiveInScene()) << "it dies 1.8 s after the hit that found every bar empty";
}

TEST_F(ClanWarBossTest, TheDimensionRuneAddsItsPercentOnlyInABossRound) {
  StartRound(kHalfBeaten);
  Online::Picks().isUseRuneClanWar = true;
  hits->TakeDamage(10, false);
  hits->TakeDamage(6, false);
  EXPECT_EQ(reported, (std::vector{12, 8})) << "halves round to the even neighbour";

  GameContext::modeGamePlay = GameContext::ModeGamePlay::Campaign;
  EXPECT_EQ(ClanWarBossCollision::WithRuneBonus(10), 10) << "a spent rune counts nowhere else";
}

TEST_F(ClanWarBossTest, ABossDiedAnswerOnTheLastBarKillsItForTheServer) {
  StartRound(R"({"info": {"round": 1, "listBossHps": [1000], "listBossDamage": [950]}})");
  EXPECT_EQ(boss->number, 0);
  Answer(SCClanWarTakeDamage::BOSS_DIED, 0);
  EXPECT_TRUE(boss->bossFx);
  EXPECT_TRUE(reported.empty());
}

// The round's hit points, the damage already dealt and each answer's remainder are the server's 64-bit
// numbers: the bar shows what is left of the round, never below nothing or past the whole, whatever they are.
TEST_F(ClanWarBossTest, TheServersHitPointsPastTheirBoundsDrawABarWithinTheRound) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  const struct {
    int64_t hp, damage, remain;
    std::string_view atStart, afterAnswer;
  } cases[] = {
      {1000, kLeast, 400, "100%", "40%"}, {1000, -1000, kMost, "100%", "100%"},
      {1000, kMost, kLeast, "0%", "0%"},  {-5, kMost, 10, "0%", "0%"},
      {kLeast, 1, -1, "0%", "0%"},        {kMost, kLeast, kMost, "100%", "100%"},
  };
  for (const auto& c : cases) {
    StartRound(fmt::format(R"({{"info": {{"round": 1, "listBossHps": [{}], "listBossDamage": [{}]}}}})", c.hp,
                           c.damage));
    EXPECT_EQ(Percent(), c.atStart) << c.hp << " less " << c.damage;
    Answer(0, c.remain);
    EXPECT_EQ(Percent(), c.afterAnswer) << c.hp << " with " << c.remain << " left";
    EXPECT_GE(boss->currentHPTemp, 0);
    EXPECT_GE(boss->number, 0);
  }
}

TEST_F(ClanWarBossTest, ElsewhereItKeepsItsOwnHitPointsAndReportsNothing) {
  StartBoss();
  const int before = boss->currentHP;
  hits->TakeDamage(100, false);
  EXPECT_LT(boss->currentHP, before);
  EXPECT_TRUE(reported.empty());
  EXPECT_FALSE(Bar("bgHealbar_BorderClanWar")->IsActiveSelf());
}

TEST_F(ClanWarBossTest, ALastPhaseWithoutALoopedEntryIsRefused) {
  Guarded(nullptr, [&] {
    Spawn(R"({extends: bosses/clanwar/thien_su, BossThienSuClanWarAction: {phaseData: [
        {timeInPhase: 5, listActionInPhase: [{actionName: ShootLaser, action: BossThienSuClanWarAction.ShootLaser}]}]}})");
  });
  EXPECT_THAT(TakeFaults(), HasSubstr("the last phase needs a looped entry"));
}

TEST_F(ClanWarBossTest, ThienSusBeamsSweepToEachSideInTurnAcrossTheBossesLives) {
  StartBoss();
  const Ref<Object> laser = boss->object->FindDescendant("Laser");
  const Ref<RotationTween> sweep = laser->FindDescendant("Sweep")->GetComponent<RotationTween>();
  std::vector<float> ends;
  for (int sweeps = 0; sweeps < 3; ++sweeps) {
    laser->GetComponent<SweepingLaserGun>()->ShootLaserStep1();
    StepSeconds(3.1f);
    ends.push_back(sweep->to);
    // Put away and fought again, as a boss is out of its pool.
    boss->object->SetActive(false);
    boss->object->SetActive(true);
  }
  EXPECT_EQ(ends, (std::vector{-40.f, 40.f, -40.f}));
}

TEST_F(ClanWarBossTest, AMeteorBreaksOnceEachTimeThatItIsFired) {
  StartLevel({kOneGrub});
  const Ref<Object> meteor = Spawn("extends: bosses/clanwar/bo_lan_cut/meteor");
  const Ref<EnemyCollisionBase> hits = meteor->FindDescendant("Body")->GetComponent<EnemyCollisionBase>();
  Step();
  hits->TakeDamage(500, false);
  EXPECT_TRUE(meteor->IsActiveSelf()) << "900 hit points";
  hits->TakeDamage(500, false);
  Step();
  const size_t shards = Bullet::Supply().Spawned().size();
  EXPECT_GE(shards, 8u);
  hits->TakeDamage(500, false);
  hits->TakeDamage(500, false);
  Step();
  EXPECT_EQ(Bullet::Supply().Spawned().size(), shards) << "later hits do not burst it again";
}

TEST_F(ClanWarBossTest, ALauncherStopsTheGunsOfItsShortBurstAndStillStartsThoseThatComeLater) {
  StartLevel({kOneGrub});
  // Both guns fire until they are stopped. The burst begins 0.65 s after the wind-up, and lasts 0.5 s.
  const auto launch = [this](float firstWait) {
    const Ref<Object> launcher = Spawn(fmt::format(
        "{{BossNhenCuaClanWarMissileLeftRight: {{bulletData: [[First, {}], [Second, 0]]}}, children: {{"
        "First: {{extends: enemies/gun, UbhShotCtrl: {{m_loop: true, m_shotList: [[^, 0.2]]}}, UbhNwayShot: "
        "{{m_bulletPrefab: bullets/enemy_orb}}}}, Second: {{extends: enemies/gun, UbhShotCtrl: {{m_loop: "
        "true, m_shotList: [[^, 0.2]]}}, UbhNwayShot: {{m_bulletPrefab: bullets/enemy_orb}}}}}}}}",
        firstWait));
    launcher->GetComponent<ClanWarBossGun>()->ShootMainWeaponStep1();
    return std::pair{launcher->FindDescendant("First")->GetComponent<UbhShotCtrl>(),
                     launcher->FindDescendant("Second")->GetComponent<UbhShotCtrl>()};
  };

  const auto [first, late] = launch(0.7f);
  StepSeconds(1);
  EXPECT_TRUE(first->shooting());
  EXPECT_FALSE(late->shooting());
  StepSeconds(1);
  EXPECT_FALSE(first->shooting()) << "stopped by the wind-down";
  EXPECT_TRUE(late->shooting()) << "its turn came after the wind-down";

  const auto [both, early] = launch(0.3f);
  StepSeconds(2);
  EXPECT_FALSE(both->shooting());
  EXPECT_FALSE(early->shooting()) << "both started within the burst";
}

// When each circle and the attack hide, in seconds from the attack's showing; -1 for what never hides.
struct CircleTimes {
  float first = -1, second = -1, attack = -1;
  bool secondShown = false;
};

// The weapons of these bosses are known to content only, by their operations.
void CallOn(Object& object, std::string_view operation) {
  for (const auto& component : object.ComponentList()) {
    if (const OperationInfo* found = component->Class().FindOperation(operation))
      return found->call(*component, {}, found->name);
  }
  FAIL() << object.Path() << " has no operation " << operation;
}

// Without its fight, BuomChua only blinks when a laser of its is fired: each blink lands on one of its five
// points, and half a second later it takes a path again, solid once more.
TEST_F(ClanWarBossTest, BuomChuaBlinksToEachOfItsFivePointsAndFliesOnHalfASecondLater) {
  StartLevel(
      {"enemy: {extends: bosses/clanwar/buom_chua, with: {hp: 3000000}}, path: paths/boss/entrance, "
       "speed: 2.6, on: {end: SetNextPath}"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<Object> body = LevelManager::aliveEnemy.at(0)->object;
  StepSeconds(5);
  const Ref<Object> gun = body->FindDescendant("LaserLeft");
  const Ref<PathMover> mover = body->GetComponent<PathMover>();
  const Ref<AlphaTween> head = body->FindDescendant("Head")->GetComponent<AlphaTween>();
  // The glow of the burst after a blink shows in the frame of the landing.
  const Ref<Object> glow = body->FindDescendant("Center")->FindDescendant("Blink");
  ASSERT_TRUE(gun && mover && head && glow);
  std::set<std::pair<int, int>> landings;
  for (int blink = 0; blink < 30; ++blink) {
    CallOn(*gun, "ShootLaserStep1");
    ASSERT_TRUE(StepUntil([&glow] { return glow->IsActiveSelf(); }, 10)) << "blink " << blink;
    const Vec3 last = body->LocalPosition();
    landings.emplace(std::lround(last.x * 10), std::lround(last.y * 10));
    const int64_t landed = Time::Frame();
    ASSERT_TRUE(StepUntil([&] { return mover->IsMoving(); }, 3));
    EXPECT_NEAR(Time::Frame() - landed, 0.5f * Time::kFramesPerSecond, 1.5f) << "blink " << blink;
    EXPECT_FALSE(head->IsEnabled()) << "the head stops blinking with the boss";
    ASSERT_TRUE(StepUntil([&glow] { return !glow->IsActiveSelf(); }, 2));
  }
  EXPECT_EQ(landings.size(), 5u);
}

// A laser gun of BuomChua turns after the ship while it charges and burns, and stands straight at once after.
TEST_F(ClanWarBossTest, BuomChuasLaserGunStandsStraightAsSoonAsItsShowEnds) {
  Spawn("{tag: player, position: [2.5, -4]}");
  StartLevel({"enemy: {extends: bosses/clanwar/buom_chua, with: {hp: 3000000}}, path: paths/boss/entrance"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<Object> body = LevelManager::aliveEnemy.at(0)->object;
  StepSeconds(5);
  const Ref<Object> gun = body->FindDescendant("LaserLeft");
  const Ref<Object> glow = body->FindDescendant("Center")->FindDescendant("Blink");
  ASSERT_TRUE(gun && glow);
  CallOn(*gun, "ShootLaserStep1");
  StepSeconds(1);
  EXPECT_GT(std::abs(gun->Angle()), 5) << "it follows the ship";
  // The blink lands half a second after the show.
  ASSERT_TRUE(StepUntil([&glow] { return glow->IsActiveSelf(); }, 10));
  EXPECT_NEAR(gun->Angle(), 0, 1e-3f);
}

// NhenCua's brood, the end of a missile burst and the volley that falls from above are each told by an error
// line of the debug log, which a report of a fight carries.
TEST_F(ClanWarBossTest, NhenCuaTellsTheDebugLogOfItsBroodsBurstsAndVolleys) {
  StartLevel({"enemy: {extends: bosses/clanwar/nhen_cua, with: {hp: 3000000}}, path: paths/boss/entrance"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<Object> boss = LevelManager::aliveEnemy.at(0)->object;
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  const struct {
    std::string_view attack;
    std::string_view line;
    float seconds;
  } cases[] = {{"SpawnBabyEnemy", "SpawnBaby", 0},
               {"ShootMissile", "ShootMissileWeaponStep3", 1.5f},
               {"ShootRandomBullet", "ShootRandom", 5}};
  for (const auto& [attack, line, seconds] : cases) {
    CallOn(*boss, attack);
    StepSeconds(seconds);
    EXPECT_THAT(errors, testing::Contains(line)) << attack;
  }
  Log::SetObserver(nullptr);
}

// Each of NhenCua's weapons lights its charge as it winds up and puts it out by the end of its attack, the
// shooter of the rain from above too, whose wind-down is its own.
TEST_F(ClanWarBossTest, EachOfNhenCuasChargesGoesOutByTheEndOfItsAttack) {
  StartLevel({"enemy: {extends: bosses/clanwar/nhen_cua, with: {hp: 3000000}}, path: paths/boss/entrance"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<Object> boss = LevelManager::aliveEnemy.at(0)->object;
  const struct {
    std::string_view attack;
    std::string_view weapon;
  } cases[] = {{"ShootMainWeaponCenter", "Center"},
               {"ShootMainWeaponLeftRight", "GunLeft"},
               {"ShootMissile", "MissilesLeft"},
               {"ShootRandomBullet", "Rain"},
               {"SpawnBabyEnemy", "Sac"}};
  for (const auto& [attack, weapon] : cases) {
    const Ref<Object> glow = boss->FindDescendant(weapon)->Find("Glow");
    ASSERT_TRUE(glow) << weapon;
    CallOn(*boss, attack);
    StepSeconds(0.1f);
    EXPECT_TRUE(glow->IsActiveSelf()) << attack << " winds up";
    StepSeconds(7);
    EXPECT_FALSE(glow->IsActiveSelf()) << attack << " is over";
  }
}

// The brain's circles come to each of the five points around it, the last one too.
TEST_F(ClanWarBossTest, MotherFBrainsCirclesComeToEachOfItsPointsAroundIt) {
  StartLevel(
      {"enemy: {extends: bosses/clanwar/mother_f_brain, with: {hp: 3000000}}, path: paths/boss/entrance"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  Step();
  Object& body = *LevelManager::aliveEnemy.at(0)->object;
  const auto circles = [] {
    for (Object* root : Scenes::Roots()) {
      for (const auto& component : root->ComponentList())
        if (root->IsActiveSelf() && component->Class().name == "BossMotherFBrainCircleScale") return root;
    }
    return static_cast<Object*>(nullptr);
  };
  std::set<std::pair<int, int>> points;
  for (int attack = 0; attack < 40; ++attack) {
    CallOn(body, "CircleScale");
    const Object* shown = circles();
    ASSERT_TRUE(shown);
    points.emplace(std::lround(shown->Position().x * 10), std::lround(shown->Position().y * 10));
  }
  EXPECT_EQ(points.size(), 5u);
}

TEST_F(ClanWarBossTest, TheCirclesPulseUntilThePhasesNumberAndTheAttackHidesWithTheLaterOne) {
  const auto fly = [this](float pulse) {
    const Ref<Object> attack = Spawn(fmt::format(
        "{{extends: bosses/clanwar/mother_f_brain/circles, BossMotherFBrainCircleScale: {{timeBetween: 3, "
        "numberCircle_Phase1: 6}}, children: {{Circle1: {{ScaleTween: {{duration: {0}}}}}, Circle2: "
        "{{ScaleTween: {{duration: {0}}}}}}}}}",
        pulse));
    const Ref<Object> first = attack->FindDescendant("Circle1");
    const Ref<Object> second = attack->FindDescendant("Circle2");
    CircleTimes times;
    for (int frame = 1; frame <= 10 * Time::kFramesPerSecond; ++frame) {
      Step();
      const float now = static_cast<float>(frame) / Time::kFramesPerSecond;
      times.secondShown |= second->IsActiveSelf();
      if (times.first < 0 && !first->IsActiveSelf()) times.first = now;
      if (times.second < 0 && times.secondShown && !second->IsActiveSelf()) times.second = now;
      if (times.attack < 0 && !attack->IsActiveSelf()) times.attack = now;
    }
    return times;
  };
  constexpr float kFrame = 1.5f / Time::kFramesPerSecond;

  // Pulses end at 2, 4, 5 and 6 s; the fourth reaches 6 - 2, and each circle finishes the pulse it is in.
  const CircleTimes slow = fly(2);
  EXPECT_NEAR(slow.second, 7, kFrame);
  EXPECT_NEAR(slow.first, 8, kFrame);
  EXPECT_NEAR(slow.attack, 8, kFrame) << "it hides with the later of its circles";

  // Four pulses by 2 s: the first circle hides at 2.5 s, and the attack with it, before the second shows.
  const CircleTimes fast = fly(0.5f);
  EXPECT_NEAR(fast.first, 2.5f, kFrame);
  EXPECT_NEAR(fast.attack, 2.5f, kFrame);
  EXPECT_FALSE(fast.secondShown);
}

TEST_F(ClanWarBossTest, ALaserThatHidesFasterThanItGrowsEndsItsGrowthAndGoes) {
  StartLevel({kOneGrub});
  const Ref<Object> laser = Spawn(
      "{extends: bosses/clanwar/dom_dom/laser, BossDomDomLaserBullet: {timeDuration: 0.04, timeHide: "
      "0.005}}");
  const Ref<LineRenderer> second = laser->FindDescendant("Step2")->GetComponent<LineRenderer>();
  bool secondDrawn = false;
  for (int frame = 0; frame < 3 * Time::kFramesPerSecond && laser->IsActiveSelf(); ++frame) {
    Step();
    secondDrawn |= !second->points.empty();
  }
  EXPECT_TRUE(secondDrawn) << "the second beam follows the first";
  EXPECT_FALSE(laser->IsActiveSelf()) << "it goes once both beams are eaten";
}

TEST_F(ClanWarBossTest, EachHitTakesTheSameShareOfASpiderBabyWhateverItsPower) {
  StartLevel({kOneGrub});
  const Ref<Object> baby = Spawn(
      "{extends: enemies/spiderling, remove: [EnemyCollision], EnemyNhenConClanWarCollision: {damageHit: "
      "10}}");
  Step();
  const Ref<EnemyAction2017> enemy = baby->GetComponent<EnemyAction2017>();
  enemy->maxHP = enemy->currentHP = 250;
  const Ref<EnemyCollisionBase> hits = baby->GetComponent<EnemyCollisionBase>();
  hits->TakeDamage(1, false);
  EXPECT_EQ(enemy->currentHP, 225);
  hits->TakeDamage(1000000, false);
  EXPECT_EQ(enemy->currentHP, 200);
  for (int hit = 0; hit < 8; ++hit)
    hits->TakeDamage(5, false);
  EXPECT_EQ(enemy->currentHP, 0);
  EXPECT_TRUE(enemy->fxDie) << "it dies on the tenth hit";
}

// The fight's score grows by what the server counted of each hit: a count below nothing takes nothing off,
// and counts that would pass what the score holds stop there.
TEST_F(ClanWarBossTest, TheFightsScoreGrowsByTheServersCountsWithinItsBounds) {
  Spawn("extends: hud/top");
  StartRound(kHalfBeaten);
  const int& score = Online::Picks().damageAmount;
  const int before = score;
  Answer(0, 400, 10);
  EXPECT_EQ(score, before + 10);
  Answer(0, 390, -7);
  EXPECT_EQ(score, before + 10) << "a count below nothing";
  Answer(0, 380, std::numeric_limits<int>::max());
  Answer(0, 370, std::numeric_limits<int>::max());
  EXPECT_EQ(score, std::numeric_limits<int>::max());
}

// A spider baby is not among the enemies that the ship's homing missiles dart at, so that a brood does not
// draw them off the boss whose damage the server counts.
TEST_F(ClanWarBossTest, ASpiderBabyDrawsNoHomingMissile) {
  StartLevel({kOneGrub});
  const Ref<Object> baby = Spawn("enemies/spiderling_brood");
  Step();
  const Ref<EnemyCollisionBase> hits = baby->GetComponent<EnemyCollisionBase>();
  ASSERT_TRUE(hits);
  EXPECT_THAT(EnemyCollisionBase::enemyCollisionBases, testing::Not(testing::Contains(hits)));
  EXPECT_THAT(EnemyCollisionBase::enemyCollisionBases, testing::Not(testing::IsEmpty()))
      << "the level's other enemies are";
}

// NhenCua's homing shot steers towards the ship for its second, speeding up, and then flies straight on at
// the speed that it has reached; with no ship to steer towards it flies on along its own axis, speeding up
// for as long as it lives.
TEST_F(ClanWarBossTest, AHomingShotSpeedsUpOnlyWhileItSteersOrHasNoShip) {
  for (const bool hasShip : {true, false}) {
    const Ref<Object> ship = hasShip ? Spawn("{tag: player, position: [0, 9]}") : Ref<Object>();
    const Ref<Object> shot = Spawn("{extends: bosses/clanwar/nhen_cua/homing_shot, position: [0, -8]}");
    const auto speedAt = [&](float seconds) {
      StepSeconds(seconds);
      const Vec2 from = shot->Position2D();
      Step();
      return glm::length(shot->Position2D() - from) * Time::kFramesPerSecond;
    };
    const float early = speedAt(1.5f);
    const float late = speedAt(1);
    if (hasShip) {
      EXPECT_NEAR(late, early, 0.01f) << "it flies straight on once it has steered";
    } else {
      EXPECT_NEAR(late - early, 1.4f, 0.05f) << "it speeds up by its acceleration, 1.4 a second";
    }
    shot->Destroy();
    if (ship) ship->Destroy();
  }
}

TEST_F(ClanWarBossTest, ASpiderBabyOfTheBroodSpitsAtOnceAndEveryTwoSecondsWithOneLoopALife) {
  StartLevel({kOneGrub});
  const Ref<Object> baby = Spawn("enemies/spiderling_brood");
  Step();
  const Ref<Object> charge = baby->FindDescendant("Charge");
  const Ref<UbhShotCtrl> fork = baby->FindDescendant("Fork")->GetComponent<UbhShotCtrl>();
  const EventList* shootLoop = baby->GetComponent<EnemyAction2017>()->GetActionByName("ShootLoop");
  // The frames, from the call, at which the fork begins a volley.
  const auto volleys = [&](float seconds) {
    std::vector<int> frames;
    for (int frame = 1; frame <= seconds * Time::kFramesPerSecond; ++frame) {
      const bool was = fork->shooting();
      Step();
      if (fork->shooting() && !was) frames.push_back(frame);
    }
    return frames;
  };

  shootLoop->Raise();
  EXPECT_TRUE(charge->IsActiveSelf()) << "it charges first";
  EXPECT_EQ(volleys(1), std::vector{45});
  EXPECT_FALSE(charge->IsActiveSelf());
  shootLoop->Raise();
  EXPECT_EQ(volleys(4.5f), (std::vector{45, 105, 225})) << "a second call adds a volley, not a loop";

  baby->SetActive(false);
  baby->SetActive(true);
  shootLoop->Raise();
  EXPECT_EQ(volleys(3), (std::vector{45, 165})) << "each life loops again";
}

}  // namespace
}  // namespace korvane
