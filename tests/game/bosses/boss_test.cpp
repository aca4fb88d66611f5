/*
 * Puts bosses through single moments of a fight, such as a hit at a threshold, a change of form, a
 * death or an assault. Most tests call Summon, which starts a level of one wave, waits for the
 * boss and stores it in the member that Hit and IsHittable work on. Where a delay matters, the
 * tests often step to just before the moment it is due and then just past it, so that it is held
 * between two checks. Some tests need no boss and spawn a gun, a part or an arrow alone, and one
 * calls the choice of phase directly.
 */
#include <gmock/gmock.h>

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/level_sheets.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/scene_change.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "game/bosses/boss6/arrow_bullet.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/enemies/damageable_part.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/enemies/shots/basic_shots.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/level/boss_assault/boss_assault_info.h"
#include "game/level/turns/free_turn.h"
#include "game/level/wave_lists/wave_cache_manager.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

using testing::HasSubstr;

class BossTest : public LevelFixture {
 protected:
  // Takes any enemy entry, a path or a whole inline map. Another call in the same test starts a
  // new level and makes boss point to the new arrival. The wait is an EXPECT because ASSERT cannot
  // be used in a function that returns a value.
  Ref<BossAction> Summon(std::string_view enemy) {
    StartLevel({fmt::format("enemy: {}, path: paths/boss/entrance", enemy)});
    EXPECT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<BossAction>();
    return boss;
  }

  // The doubled braces come out of fmt as single ones: "boss1" and 900 give {extends:
  // bosses/boss1, with: {hp: 900}}.
  Ref<BossAction> Summon(std::string_view name, int hp) {
    return Summon(fmt::format("{{extends: bosses/{}, with: {{hp: {}}}}}", name, hp));
  }

  void Hit(int damage) const { boss->enemyCollisionBase->TakeDamage(damage, false); }
  // Reads whether the collider is on. Hit calls TakeDamage directly and does not pass through the
  // collider, so a test can still deal damage while this is false.
  bool IsHittable() const { return boss->GetComponent<Collider>()->IsEnabled(); }

  Ref<BossAction> boss;
};

// A boss's attacks read its phase's entry of its list: content whose list is empty, whose first phase is past
// it, or whose shares of hit points do not fall, is refused as it loads.
TEST_F(BossTest, PhasesThatTheBossCannotReadAreRefused) {
  // Phases count from 0, so with three entries 2 is the last and 3 is already refused. Shares of
  // 30 and then 60 rise, which is refused too.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"{extends: bosses/boss11, Boss11Action: {miniPhase: {listPhaseElement: []}}}", "a phase at least"},
      {"{extends: bosses/boss11, Boss11Action: {phase: 3}}", "phase 3 is not one of the 3"},
      {"{extends: bosses/boss11, Boss11Action: {miniPhase: {listPhaseElement: [{hpPercent: 30}, {hpPercent: "
       "60}]}}}",
       "hpPercent must fall"},
      {"{extends: bosses/boss6, BossActionChange: {phase: -1}}", "phase -1 is not one of the"},
      {"{extends: bosses/clanwar/thien_su, BossThienSuClanWarAction: {phase: 9}}",
       "phase 9 is not one of the"},
  };
  for (const auto& [boss, refusal] : cases) {
    Guarded(nullptr, [&] { Spawn(boss); });
    EXPECT_THAT(TakeFaults(), HasSubstr(refusal)) << boss;
  }
}

TEST_F(BossTest, TheDifficultyScalesItsWorldsHitPointsOnceInEachLife) {
  // The difficulty is chosen before the boss is summoned, as its hit points are already scaled
  // when it arrives.
  CacheGame::SetDifficultCampaign("Hell");
  Summon("bosses/boss1");
  // On this difficulty a boss has five times the hit points of its sheet entry. Were the scale
  // applied again by Restart, the second life would have 25 times as many.
  const int expected = 5 * DataEnemySheet::Get("2_5").hp;
  EXPECT_EQ(boss->currentHP, expected);
  boss->Restart();
  EXPECT_EQ(boss->maxHP, expected);
}

TEST_F(BossTest, DiesOnceAfterItsExplosionsAndWinsTheLevel) {
  Summon("boss1", 900);
  // While the game is stopping, even a hit for all its hit points takes nothing from this boss.
  scene->gameStopping = true;
  Hit(900);
  EXPECT_EQ(boss->currentHP, 900);

  scene->gameStopping = false;
  Hit(900);
  // One more hit on a boss that is already dying must not count as a second kill, which the counts
  // of kills and achievements below would show.
  Hit(1);
  EXPECT_TRUE(scene->bossDead);
  EXPECT_FALSE(boss->M_SplineMove()->IsMoving());
  // The victory must come between 1.7 s and 1.85 s after the killing hit, once the explosions are
  // over.
  StepSeconds(1.7f);
  EXPECT_EQ(victories, 0);
  StepSeconds(0.15f);
  EXPECT_GE(victories, 1);
  EXPECT_EQ(scene->numEnemyKilled, 1);
  EXPECT_EQ(CacheGame::GetNumberAchievementAchieved("KillBoss"), 1);
}

TEST_F(BossTest, TheDeadZoneWinsTheLevelButEarnsNothing) {
  // The path is stopped first, or it would carry the boss away from the position set next.
  Summon("boss10", 900)->M_SplineMove()->Stop();
  boss->object->SetPosition({0, 22, 0});
  ASSERT_TRUE(StepUntil([this] { return victories > 0; }));
  EXPECT_EQ(scene->numEnemyKilled, 0);
}

TEST_F(BossTest, TheMatriarchCannotBeHitFromAThirdUntilSheHasTransformed) {
  Summon("boss1", 900)->SetAction("Point = X", 0, "Transform");
  // A third of 900 is 300. This hit leaves 301, still above it, and the next one leaves exactly
  // 300, which is enough to start the transformation.
  Hit(599);
  EXPECT_TRUE(IsHittable());
  Hit(1);
  EXPECT_FALSE(IsHittable());
  ASSERT_TRUE(StepUntil([this] { return IsHittable(); }));
  EXPECT_TRUE(boss->M_SplineMove()->IsMoving());
}

// The phase boss's hit is heard without a flash; the classic bosses flash at every hit.
TEST_F(BossTest, OnlyTheClassicBossesFlashWhenHit) {
  for (const auto [name, flashes] : {std::pair{"boss1", true}, {"boss6", false}, {"boss10", true}}) {
    Summon(name, 900);
    Hit(100);
    const auto sprites = boss->object->GetComponentsInChildren<SpriteRenderer>();
    EXPECT_EQ(std::ranges::any_of(sprites, &SpriteRenderer::IsFlashing), flashes) << name;
  }
}

// The Matriarch flees unheard from the hit that takes her to a third; the Overmind's is heard as any other.
TEST_F(BossTest, OnlyTheMatriarchsFormChangingHitIsUnheard) {
  const Ref<AudioSource> hit =
      Spawn("extends: app/sound_manager")->FindDescendant("soundEnemy_Bullet")->GetComponent<AudioSource>();
  for (const auto [name, heard] : {std::pair{"boss1", false}, {"boss10", true}}) {
    Summon(name, 900);
    Hit(599);
    EXPECT_TRUE(hit->IsPlaying()) << name;
    // Silenced here, so that what is heard after the next hit can come from that hit alone.
    hit->Stop();
    Hit(1);
    // Both bosses have reached their second form at 300 of 900 hit points, so the sound is the
    // difference between them.
    EXPECT_TRUE(boss->bossDamged) << name;
    EXPECT_EQ(hit->IsPlaying(), heard) << name;
  }
}

// The Overmind's first two moons come out 3 s into each life, and the other two only with its second form.
TEST_F(BossTest, TheOvermindCallsItsLastMoonsWithItsSecondForm) {
  // Gives one character for each arm in order, 1 where its moon is switched on: "1010" means the
  // moons of arms 1 and 3. It reads the moon's own switch, so the answer still tells something
  // after the boss has been switched off.
  const auto moons = [this] {
    std::string shown;
    for (int arm = 1; arm <= 4; ++arm)
      shown += boss->object->FindDescendant(fmt::format("Arm{}", arm))->FindDescendant("Moon")->IsActiveSelf()
                   ? '1'
                   : '0';
    return shown;
  };
  for (int life = 0; life < 2; ++life) {
    Summon("boss10", 900)->M_SplineMove()->Stop();
    StepSeconds(2.9f);
    EXPECT_EQ(moons(), "0000") << life;
    StepSeconds(0.2f);
    EXPECT_EQ(moons(), "1010") << life;
    Hit(599);
    EXPECT_EQ(moons(), "1010") << life;
    Hit(1);
    EXPECT_EQ(moons(), "1111") << life;
    // Switching the boss off must put its moons away too, or the next life would begin with them
    // out.
    boss->object->SetActive(false);
    EXPECT_EQ(moons(), "0000") << life;
  }
}

TEST_F(BossTest, TheMatriarchsFirstLaserOrderIsOnlyCountedAndHerDeathPutsTheBeamOut) {
  const EventList* order = Summon("boss1", 900)->GetActionByName("Laser");
  const Ref<EnemyBeam> beam = boss->object->GetComponentInChildren<EnemyBeam>();
  int told = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line == "ShootLaserForm1 ") ++told;
  });
  // The first order passes without a beam and the second one fires. The count of error lines runs
  // on over both rounds, so it is 0 and then 1.
  for (const bool burns : {false, true}) {
    order->Raise();
    StepSeconds(3.1f);
    EXPECT_EQ(beam->IsBurning(), burns);
    // The boss stands still on its path for as long as the beam burns.
    EXPECT_EQ(boss->M_SplineMove()->IsPaused(), burns);
    EXPECT_EQ(told, burns ? 1 : 0) << "the error lines of the orders that fired";
  }
  // The observer refers to a local variable, so it must be removed before the test returns.
  Log::SetObserver(nullptr);
  Hit(900);
  EXPECT_FALSE(beam->IsBurning());
}

// Its flight is told by an error line of the debug log, which a report of the tutorial carries.
TEST_F(BossTest, IronclawFleesFromTheTutorial) {
  // The name of the scene is what makes this level a tutorial for the boss.
  SceneChange::Rename("LevelTutorial1");
  Summon("boss2", 900);
  EffectList::Instance()->bossDie = Template::Named("effects/explosion_boss");
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  Hit(900);
  // It explodes once, and the blast stays on it.
  const auto blastsOnIt = [this] {
    // Explosions are counted by their parent, so a blast that was left loose in the scene would
    // not be included.
    return std::ranges::count_if(Pool::Named("ExplosionPool").Spawned(), [this](const Ref<Object>& blast) {
      return blast->Parent() == boss->object;
    });
  };
  EXPECT_EQ(blastsOnIt(), 1);
  StepSeconds(2.6f);
  Log::SetObserver(nullptr);
  // The hit for all 900 hit points has not killed it: it now has a million and leaves, which wins
  // the level without counting as a kill.
  EXPECT_EQ(boss->currentHP, 1'000'000);
  EXPECT_THAT(errors, testing::Contains("GooutMap"));
  ASSERT_TRUE(StepUntil([this] { return victories > 0; }));
  EXPECT_EQ(scene->numEnemyKilled, 0);
}

TEST_F(BossTest, TheWardenIsOpenOnlyFromItsThirdCoreUntilItRecovers) {
  Summon("boss3", 2000);
  StepSeconds(6);
  const auto cores = boss->object->GetComponentsInChildren<DamageablePart>();
  // Each hit comes before its core is broken, so the boss is tried with three, two and one cores
  // still whole, and loses nothing each time.
  for (const Ref<DamageablePart> core : cores) {
    Hit(50);
    EXPECT_EQ(boss->currentHP, boss->maxHP);
    core->TakeDamage(core->maxHP, false);
  }
  Hit(50);
  EXPECT_EQ(boss->currentHP, boss->maxHP - 50);
  // With all three cores broken it stays open and halted for about 6 s: 5.9 s is still too early,
  // 6.1 s is enough for the shield, the movement and the cores to return.
  StepSeconds(5.9f);
  EXPECT_TRUE(boss->M_SplineMove()->IsPaused());
  StepSeconds(0.2f);
  EXPECT_TRUE(boss->IsShielded());
  EXPECT_TRUE(boss->M_SplineMove()->IsMoving());
  for (const Ref<DamageablePart> core : cores)
    EXPECT_EQ(core->currentHP, 100);
}

TEST_F(BossTest, TheWardensFirstRightTurretShotIgnoresTheShieldAndTheLaterOnesNeedIt) {
  Summon("boss3", 2000);
  const Ref<Animator> right = boss->object->FindDescendant("boss3MainWeanponRight")->GetComponent<Animator>();
  boss->GetActionByName("Turrets")->Raise();
  // The cores are broken right after the order, so the shield is already down when the first shot
  // falls due.
  for (const Ref<DamageablePart> core : boss->object->GetComponentsInChildren<DamageablePart>())
    core->TakeDamage(core->maxHP, false);
  ASSERT_FALSE(boss->IsShielded());
  EXPECT_TRUE(StepUntil([&] { return right->CurrentState() == "WindUp"; }, 2 * 60));
  StepSeconds(7);
  EXPECT_NE(right->CurrentState(), "WindUp") << "the next round waits for the shield";
}

TEST_F(BossTest, TheBroodmotherSpitsTwiceTheSilkInHerSecondFormOnly) {
  const Ref<UbhNwayShot> silk = Summon("boss4", 1200)->object->GetComponentInChildren<UbhNwayShot>();
  EXPECT_EQ(silk->m_bulletNum, 2);
  // For 1200 hit points this is 1200 - 400 = 800, which leaves exactly a third and brings on the
  // second form.
  Hit(boss->maxHP - boss->maxHP / 3);
  EXPECT_EQ(silk->m_bulletNum, 4);
  // A restarted boss must go back to two bullets, as the doubled number would otherwise carry over
  // into its next life.
  boss->Restart();
  EXPECT_EQ(silk->m_bulletNum, 2);
}

// The second to fourth campaign bosses name each hit that they take in the debug log; the others do not.
TEST_F(BossTest, TheBossesThatNameTheirHitsInTheLogNameEachOne) {
  // An empty line stands for a boss that must log no hit at all.
  const std::pair<std::string_view, std::string_view> cases[] = {{"boss1", ""},
                                                                 {"boss2", "boss 2 TakeDamage"},
                                                                 {"boss3", "boss 3 TakeDamage"},
                                                                 {"boss4", "boss 4 TakeDamage"},
                                                                 {"boss8", ""}};
  for (const auto& [name, line] : cases) {
    Summon(name, 900);
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level level, std::string_view text) {
      if (level == Log::Level::Info && text.find("TakeDamage") != std::string_view::npos)
        lines.emplace_back(text);
    });
    // Two equal hits must give two equal lines, so that a repeated one is not swallowed.
    Hit(10);
    Hit(10);
    Log::SetObserver(nullptr);
    const std::vector<std::string> expected =
        line.empty() ? std::vector<std::string>{} : std::vector<std::string>(2, std::string(line));
    EXPECT_EQ(lines, expected) << name;
  }
}

TEST_F(BossTest, AFreeTurnStartsItsFirstIdleCopyAndCanRunAgain) {
  Summon("boss4", 1200);
  const Ref<FreeWaveOrlenda> registry = Spawn("extends: battle/free_turns")->GetComponent<FreeWaveOrlenda>();
  // The registry holds several copies of a turn under one name. The first call takes the first
  // copy and leaves the second idle; the next call finds the first one busy and takes the second.
  const auto turns = registry->object->GetComponentsInChildren<FreeTurnOrlenda>();
  for (int round = 0; round < 2; ++round) {
    registry->StartTurn("BabySpiderBoss4", boss->object);
    EXPECT_FALSE(turns.at(1)->IsRunning());
    registry->StartTurn("BabySpiderBoss4", boss->object);
    EXPECT_EQ(LevelManager::aliveEnemy.back()->object->Position(), boss->object->Position());
    StepSeconds(1.2f);
    // The boss and eight spiders, from the two turns together.
    ASSERT_EQ(LevelManager::aliveEnemy.size(), 9u);
    // The boss arrived first and stands at the front, so taking enemies from the back leaves it
    // alive. The second round then begins with the boss alone, as the first did.
    while (LevelManager::aliveEnemy.size() > 1)
      LevelManager::aliveEnemy.back()->Die(EnemyKilledBy::DeadZone);
  }
}

TEST_F(BossTest, ThePhantomJumpsAfterItsBeamsAndFliesOnOpaque) {
  Summon("boss5", 900)->SetAction("Point = X", 6, "SetNextPath");
  const Ref<EnemyBeam> beam = boss->object->GetComponentInChildren<EnemyBeam>();
  boss->GetActionByName("Laser")->Raise();
  // The beams last about 8 s from the order: they still burn at 7.9 s and are out by 8.2 s.
  StepSeconds(7.9f);
  EXPECT_TRUE(beam->IsBurning());
  StepSeconds(0.3f);
  EXPECT_FALSE(beam->IsBurning());
  const Vec3 before = boss->object->Position();
  // The position changes although the path is not moving, so this is the jump and not ordinary
  // flight. Half a second later the boss is under way again.
  StepSeconds(0.5f);
  EXPECT_NE(boss->object->Position(), before);
  EXPECT_FALSE(boss->M_SplineMove()->IsMoving());
  StepSeconds(0.5f);
  EXPECT_TRUE(boss->M_SplineMove()->IsMoving());
  EXPECT_EQ(boss->object->GetComponentInChildren<SpriteRenderer>()->color.a, 1);
}

TEST_F(BossTest, TheDeathstalkersShellSplitsOnlyOnceAVolleyHasChosenAPattern) {
  Summon("boss9", 900)->M_SplineMove()->Stop();
  boss->object->SetPosition({0, 3, 0});
  // This shell is taken from the pool before any volley, so no pattern has been chosen yet: it
  // disappears and leaves no bullets behind.
  Bullet::Take(Template::Named("bosses/boss9/shell"), {});
  StepSeconds(1.1f);
  EXPECT_TRUE(Bullet::Supply().Spawned().empty());
  boss->GetActionByName("Claws")->Raise();
  StepSeconds(1.7f);
  EXPECT_GE(Bullet::Supply().Spawned().size(), 10u);
}

// The glows are what the guns of a fan-out fire through: an attack without guns lights none.
TEST_F(BossTest, AFanOutWithoutGunsLightsNoGlow) {
  for (const char* attack : {"ShootSkill2Phase1", "ShootSkill2Phase2"}) {
    SCOPED_TRACE(attack);
    Summon(fmt::format(
        "{{extends: bosses/boss6, with: {{hp: 1000}}, BossActionChange: {{phaseData: [{{hpPercent: "
        "100, listActionInPhase: [{{actionName: Quills, action: 'BossActionChange.{}(Quills)'}}]}}]}}}}",
        attack));
    boss.As<PhaseEngine>()->StartBossAction();
    const auto isLit = [this] {
      return std::ranges::any_of(boss->object->Find("Glows")->Children(),
                                 [](const Ref<Object>& glow) { return glow->IsActiveSelf(); });
    };
    // The condition is tested all through the wait, so a glow that lit up for a moment would fail
    // the test as well.
    EXPECT_FALSE(StepUntil(isLit, 6));
  }
}

TEST_F(BossTest, AnAssaultTakesUpTheStoredHitPointsAndOpensWithoutAnOverride) {
  GameContext::modeGamePlay = Mode::BossAssault;
  // The stored 500 takes the place of the 1000 in the content. Half its hit points puts the boss
  // in phase 1 from the start, and it must not play the override that leads into that phase in a
  // normal fight.
  HaskCacheGame::SetCurrentHPBossAssault(500);
  const Ref<PhaseEngine> harrier = Summon("boss6", 1000).As<PhaseEngine>();
  EXPECT_EQ(HaskCacheGame::currentHPBossAssaultCache, 500);
  harrier->StartBossAction();
  EXPECT_EQ(harrier->phase, 1);
  EXPECT_FALSE(harrier->isOverride);

  // Unlike the campaign boss above, an assault boss still loses hit points while the game is
  // stopping, and what remains is stored: 500 - 50 = 450, then 0.
  scene->gameStopping = true;
  Hit(50);
  EXPECT_EQ(HaskCacheGame::currentHPBossAssaultCache, 450);
  Hit(450);
  EXPECT_EQ(HaskCacheGame::GetCurrentHPBossAssault(), 0);
}

TEST_F(BossTest, TheAssaultListsOnlyBossesThatSaveTheirHitPoints) {
  const Ref<WaveCacheManager> run = Template::Named("boss_assault/run").GetComponent<WaveCacheManager>();
  for (int difficulty = 5; difficulty <= WaveCacheManager::kBossAssaultWaves; difficulty += 5) {
    for (const Template& wave : run->ContainerOf(difficulty).gos)
      EXPECT_TRUE(BossAssaultInfo::OfWave(wave)->GetComponent<BossCollision>()->FightsAssault())
          << difficulty;
  }
}

TEST_F(BossTest, AnOverrideThatIsCutShortLeavesTheBossMovingAndHittable) {
  const Ref<PhaseEngine> harrier = Summon("boss6", 1000).As<PhaseEngine>();
  // This leaves 600 of 1000 and begins an override that takes the boss up out of reach with its
  // collider off.
  Hit(400);
  ASSERT_TRUE(StepUntil([this] { return boss->object->Position().y > 10; }));
  EXPECT_FALSE(IsHittable());
  // With 200 left the next phase begins in the middle of that flight. The override must then give
  // back the speed and the collider that it had changed, or the boss would stay up there and could
  // not be hit.
  Hit(400);
  EXPECT_EQ(harrier->phase, 2);
  EXPECT_FLOAT_EQ(boss->M_SplineMove()->speed, 1.6f) << "its own, not that of its entrance";
  EXPECT_TRUE(IsHittable());
  EXPECT_TRUE(StepUntil([this] { return boss->object->Position().y < 4; }));
}

TEST_F(BossTest, TimedPhasesEndOnWholeSecondsAndTheLastKeepsItsLoops) {
  const Ref<PhaseEngine> engine = Summon(R"({extends: bosses/base, with: {action: TimedPhaseBoss, hp: 10},
      TimedPhaseBoss: {firstActionDelay: 1.5, phaseData: [
        {timeInPhase: 2.5, listActionInPhase: [{actionName: A, isLoop: true, timeLoop: 1}]},
        {timeInPhase: 1, listActionInPhase: [{actionName: A, isLoop: true, timeLoop: 2}]}]}})")
                                      .As<PhaseEngine>();
  std::vector<int> tenths;
  // The start time is captured once, when the lambda is made, so both calls measure from the same
  // zero. No action is called "Absent", and the lookup then yields the action that the current
  // phase does have.
  const auto listen = [&, start = Time::Now()] {
    const_cast<EventList&>(engine->GetActionInPhase("Absent")->action).Add(kNoOwner, [&tenths, start] {
      tenths.push_back(std::lround(10 * (Time::Now() - start)));
    });
  };
  listen();
  engine->StartBossAction();
  ASSERT_TRUE(StepUntil([&] { return engine->phase == 1; }));
  // Each phase has an action of its own, so the listener has to be added again for the second one.
  listen();
  StepSeconds(6);
  // In tenths of a second. The first phase fires at 1.5 s and 2.5 s, and its 2.5 s run out at the
  // third whole second, before a shot at 3.5 s. The second waits its own 1.5 s, fires at 4.5 s and
  // repeats every 2 s, although its time of 1 s is long over.
  EXPECT_EQ(tenths, (std::vector{15, 25, 45, 65, 85}));
}

TEST_F(BossTest, AnEmptyListOfPathsOrActionsChangesNothing) {
  const Ref<PhaseEngine> engine = Summon(R"({extends: bosses/base, with: {action: HitPointPhaseBoss, hp: 10},
      HitPointPhaseBoss: {listPathRandom: [], phaseData: [{hpPercent: 100}]}})")
                                      .As<PhaseEngine>();
  engine->SetNextPath();
  EXPECT_TRUE(engine->M_SplineMove()->IsMoving());
  EXPECT_TRUE(engine->GetBulletDataAction("Absent").empty());
}

TEST_F(BossTest, AGunNeverDrawsOneTypeTwiceRunningUnlessItHasNoOther) {
  // With two types, not repeating the last one leaves strict alternation. A single type has to
  // repeat, and an empty list fires nothing.
  for (const auto [types, expected] : {std::pair{"[[A], [B]]", "BABA"}, {"[[A]]", "AAAA"}, {"[]", ""}}) {
    const Ref<Object> weapon =
        Spawn(fmt::format("{{BossGun: {{listTypeGun: {}}}, children: {{A: {{extends: bosses/spray}}, B: "
                          "{{extends: bosses/spray}}}}}}",
                          types));
    std::string fired;
    for (const Ref<ShotPattern> shot : weapon->GetComponentsInChildren<ShotPattern>())
      shot->finished.Add(kNoOwner, [&fired, shot] { fired += shot->object->name; });
    for (int volley = 0; volley < 4; ++volley) {
      weapon->GetComponent<BossGun>()->ShootMainWeaponStep2();
      // Gives the volley time to finish, since a name is added to the string when its shot ends
      // and not when it begins.
      StepSeconds(0.5f);
    }
    EXPECT_EQ(fired, expected);
  }
}

TEST_F(BossTest, APartBreaksOnceUntilItIsMended) {
  const Ref<DamageablePart> part =
      Spawn("{CircleCollider: {}, DamageablePart: {maxHP: 100}}")->GetComponent<DamageablePart>();
  int breaks = 0;
  part->onBroken.Add(kNoOwner, [&breaks] { ++breaks; });
  // The first hit leaves 1 hit point, the second breaks the part, and the third strikes it when it
  // is already broken and must not report a second break.
  for (const int damage : {99, 1, 1})
    part->TakeDamage(damage, false);
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(part->GetComponent<Collider>()->IsEnabled());
  part->ResetData();
  EXPECT_TRUE(part->GetComponent<Collider>()->IsEnabled());
}

TEST(BossPhases, BeginStrictlyBelowTheirShareAndNeverReturnToTheFirst) {
  std::vector<PhaseData> phases(3);
  phases[1].hpPercent = 70;
  phases[2].hpPercent = 40;
  int phase = 0;
  // Of 1000 hit points, 700 is exactly 70% and stays in phase 0, while 699 is below it and enters
  // phase 1; 400 and 399 do the same at 40%. Healing back to 500 returns to phase 1, but at 900
  // the phase stays 1 and does not go back to 0.
  for (const auto [hp, expected] : {std::pair{700, 0}, {699, 1}, {400, 1}, {399, 2}, {500, 1}, {900, 1}}) {
    // The last result is passed in again, as the hit points alone cannot tell phase 0 from a phase
    // 1 that was healed.
    phase = PhaseByHitPoints(phases, hp, 1000, phase);
    EXPECT_EQ(phase, expected) << hp;
  }
}

// The Harrier's closing sweep fires its ring once, as it passes the middle of the screen, where the dives
// fire from their entry on: it fired a second ring from above the screen at the sweep's end.
TEST_F(BossTest, TheHarriersClosingSweepFiresItsRingOnceInTheMiddle) {
  const Ref<ArrowBullet> arrow = Spawn("extends: bosses/boss6/arrow")->GetComponent<ArrowBullet>();
  const Ref<Object> body = arrow->object->Find("body");
  arrow->StartRoutine(arrow->ActionEnd());
  // The body shows for the length of the sweep, so waiting for it to appear and then to vanish
  // covers the whole of it.
  ASSERT_TRUE(StepUntil([&] { return body->IsActiveSelf(); }, 2));
  ASSERT_TRUE(StepUntil([&] { return !body->IsActiveSelf(); }, 2));
  // One ring is 20 bullets; a second one would make it 40.
  EXPECT_EQ(Bullet::Supply().Spawned().size(), 20u);
}

}  // namespace
}  // namespace korvane
