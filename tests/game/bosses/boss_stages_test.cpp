// Each boss is flown by its own wave and worn down stage by stage, in two lives of one pooled object.
#include <fmt/ranges.h>

#include <set>

#include "engine/content/scenes.h"
#include "engine/pool/pool.h"
#include "engine/shot/shot_pattern.h"

#include "game/bosses/boss_action.h"
#include "game/enemies/damageable_part.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/battle.h"
#include "game/player/weapons/missiles.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

struct Stage {
  // The share of its full hit points that the boss is worn down to before it is watched; 100
  // leaves it unhurt.
  int hpPercent;
  // The guns that fire, in alphabetical order, with the widest turn of a beam and the most missiles in
  // flight.
  std::string_view attacks;
};

struct Programme {
  // GoogleTest prints a parameter through this, and the suite takes its test names from that
  // print, so each boss needs a distinct name of letters and digits.
  friend void PrintTo(const Programme& programme, std::ostream* out) { *out << programme.boss; }

  std::string_view boss;
  std::vector<Stage> stages;
};

// The attacks are compared as one string with a joined std::set, so they must stand in its byte
// order: capitals come before small letters, which is why "Talon" precedes "gun".
const Programme kProgrammes[] = {
    {"boss1", {{100, "Beam:90 Spit Stream"}, {30, "Beam:90 Fans Stream"}}},
    {"boss2", {{100, "Missiles:2 Pinwheel Rings Spit Wall"}}},
    {"boss3", {{100, "Burst Fans Ring Snake"}, {30, "Burst Fans Ring Snake"}}},
    {"boss4", {{100, "Silk Sweep Young"}, {30, "Silk Sweep Young"}}},
    {"boss5", {{100, "Beam:11 Bite Chatter"}, {30, "Beam:27 Bite Chatter"}}},
    {"boss6", {{100, "Peck Quill"}, {60, "Quill Talon gun gunEndAction"}, {25, "Peck Quill Storm"}}},
    {"boss7", {{100, "Boulders Salvo Spiral"}, {30, "Boulders Salvo Spiral"}}},
    {"boss8", {{100, "Beam:35 Blades Missiles:2"}, {30, "Beam:55 Blades Missiles:4"}}},
    {"boss9", {{100, "Lance Rings Shell Stream"}, {30, "Curls Shell Stream Trident"}}},
    {"boss10", {{100, "Fan Lances"}, {30, "Halo Lances Wheel"}}},
    {"boss11",
     {{100, "Fans Rings Vent"},
      {60, "BurstingEggs Fans Rings Vent"},
      {25, "Fans Jet SpinningEgg Vent Whirlpool"}}},
};

class BossStagesTest : public LevelFixture, public testing::WithParamInterface<Programme> {
 protected:
  void SetUp() override {
    // Outside the campaign a boss's death does not end the level.
    GameContext::modeGamePlay = Mode::TryPlane;
    Spawn("{DataRemoteEnemy: {}, EffectList: {}}");
    Spawn("extends: battle/borders");
    Spawn("extends: battle/free_turns");
    Spawn("{tag: player, position: [0, -4]}");
    // The same wave is listed twice, so the boss comes a second time after its death.
    Spawn(fmt::format("LevelManager: {{world: 2, waves: [waves/bosses/{0}, waves/bosses/{0}]}}",
                      GetParam().boss));
  }

  void AwaitBoss() {
    ASSERT_TRUE(StepUntil([] { return bool(Scenes::FindByType<BossAction>()); }));
    const Ref<BossAction> arrived = Scenes::FindByType<BossAction>();
    // The second life must bring back the very same object. Its guns still have their listeners
    // then, so they are not added again.
    if (boss) {
      ASSERT_EQ(arrived, boss);
      return;
    }
    boss = arrived;
    // The Harrier's dives are flown by an object of their own.
    for (const Object* root : Scenes::Roots()) {
      // Guns that are switched off on arrival are included, since a later stage may switch them
      // on.
      for (const Ref<ShotPattern> shot : root->GetComponentsInChildren<ShotPattern>(Inactive::Include))
        shot->fired.Add(shot, [this, shot] { Note(shot->object->name); });
    }
  }

  void WearDownTo(int hpPercent) {
    if (hpPercent == 100) return;
    // The cores are broken first, because a boss that they shield would lose nothing to the hit
    // below.
    for (const Ref<DamageablePart> core : boss->object->GetComponentsInChildren<DamageablePart>())
      core->TakeDamage(core->maxHP, false);
    // The hit lands exactly on the share: with 1000 hit points, all still there, going down to 30%
    // takes 1000 - 300 = 700. A share of 0 takes whatever is left.
    boss->enemyCollisionBase->TakeDamage(boss->currentHP - boss->maxHP * hpPercent / 100, false);
  }

  // What was begun in the last stage may still finish.
  std::string WatchAttacks() {
    constexpr float kSettleSeconds = 6;
    constexpr int kWatchedFrames = 45 * 60;
    StepSeconds(kSettleSeconds);
    // The guns report through their listeners during the settling time too, so the record is
    // emptied after it and not before.
    seen.clear();
    widestSweep = 0;
    mostMissiles = 0;
    for (int frame = 0; frame < kWatchedFrames; ++frame) {
      Step();
      // Beams and missiles are looked for at every step, because the listeners hear nothing but
      // shot patterns.
      NoteUnpatternedAttacks();
    }
    if (widestSweep > 0) seen.insert(fmt::format("Beam:{:.0f}", widestSweep));
    if (mostMissiles > 0) seen.insert(fmt::format("Missiles:{}", mostMissiles));
    return fmt::format("{}", fmt::join(seen, " "));
  }

  Ref<BossAction> boss;

 private:
  // Copies in a row, or on the two sides, count as one.
  void Note(const std::string& name) {
    // Cuts the digits, L and R off the end: "Spit2L" becomes "Spit". A name made of nothing else
    // becomes empty, as npos + 1 is 0.
    seen.insert(name.substr(0, name.find_last_not_of("0123456789LR") + 1));
  }

  void NoteUnpatternedAttacks() {
    for (const Ref<EnemyBeam> beam : boss->object->GetComponentsInChildren<EnemyBeam>()) {
      // Straight down is 180 degrees, so beams at 170 and at 190 both count as a turn of 10.
      const float fromStraightDown = std::abs(AngleOf(beam->object->Up()) - 180);
      if (beam->IsBurning()) widestSweep = std::max(widestSweep, fromStraightDown);
    }
    const auto isMissile = [](Ref<Object> bullet) {
      return bool(bullet->GetComponent<MissileHommingCtrl>());
    };
    mostMissiles = std::max<int>(mostMissiles, std::ranges::count_if(Bullet::Supply().Spawned(), isMissile));
    // The boss itself is one of the living enemies, so a second one must be its young.
    if (LevelManager::aliveEnemy.size() > 1) Note("Young");
  }

  std::set<std::string> seen;
  // In degrees.
  float widestSweep = 0;
  int mostMissiles = 0;
};

TEST_P(BossStagesTest, EachStageBringsItsOwnAttacksInEveryLife) {
  for (int life = 1; life <= 2; ++life) {
    // An ASSERT inside the helper ends just the helper; this wrapper ends the test as well, before
    // a missing boss is used.
    ASSERT_NO_FATAL_FAILURE(AwaitBoss());
    for (const Stage& stage : GetParam().stages) {
      WearDownTo(stage.hpPercent);
      EXPECT_EQ(WatchAttacks(), stage.attacks) << "life " << life << " at " << stage.hpPercent << "%";
    }
    WearDownTo(0);
    ASSERT_TRUE(StepUntil([this] { return !boss->object->IsActiveInScene(); }));
    // Young, missiles or other bullets left over would be counted among the attacks of the next
    // life.
    while (!LevelManager::aliveEnemy.empty())
      LevelManager::aliveEnemy.back()->Die(EnemyKilledBy::DeadZone);
    for (const Ref<Object> bullet : Bullet::Supply().Spawned())
      Bullet::ReleaseOn(bullet);
  }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossStagesTest, testing::ValuesIn(kProgrammes),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace korvane
