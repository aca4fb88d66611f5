#include "game/bosses/world/warturtle/war_turtle.h"
#include "engine/animation/animator.h"
#include "engine/collision/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/class_info.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/battle.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class WarTurtleTest : public LevelFixture {
 protected:
  void Summon() {
    ship = Spawn("tag: player");
    ship->SetPosition({1, -3, 0});
    StartLevel({"enemy: {extends: bosses/world/war_turtle, with: {hp: 90000}}, path: paths/boss/entrance"});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<BossWarTurtleAction>();
    ASSERT_TRUE(boss);
  }

  void Hit(int damage) const { boss->enemyCollisionBase->TakeDamage(damage, false); }

  Ref<Object> ship;
  Ref<BossWarTurtleAction> boss;
};

// Each of the ship's shots charges a mirror by its ten: blue up to forty, yellow above it, red above seventy,
// and above a hundred it fires back and is blue again.
TEST_F(WarTurtleTest, AMirrorTurnsYellowAfterFourShotsRedAfterSevenAndFiresBackAfterTen) {
  constexpr std::pair<int, std::string_view> kShots[] = {
      {1, "Blue"}, {4, "Blue"}, {5, "Yellow"}, {7, "Yellow"}, {8, "Red"}, {10, "Red"}, {11, "Fire"},
  };
  ship = Spawn("tag: player");
  const Ref<Object> mirrorObject = Spawn("extends: bosses/world/warturtle/mirrors")->Find("Mirror1");
  mirrorObject->SetActive(true);
  Step();
  const Ref<MirrorElementControll> mirror = mirrorObject->GetComponent<MirrorElementControll>();
  const float charge = mirrorObject->Find("Hit")->GetComponent<MirrorCollision>()->index;
  int shots = 0;
  for (const auto& [after, state] : kShots) {
    for (; shots < after; ++shots) {
      mirror->SetCount(mirror->Count() + charge);
      Step();
    }
    EXPECT_EQ(mirror->anim->CurrentState(), state) << shots << " shots";
  }
}

// A mirror soaks up every shot that charges it, a homing shot and a wind slash as much as a plain one, which
// other hazards let fly on; only the small bird flies on, and a wind slash charges it without a flash.
TEST_F(WarTurtleTest, AMirrorSoaksUpEveryShotThatChargesIt) {
  const struct {
    const char* tag;
    bool soaked;
    bool flashes;
  } cases[] = {
      {"PlayerBullet", true, true},           {"PlayerBulletHoming", true, true},
      {"PlayerBulletBurstShot", true, true},  {"PlayerMissile", true, true},
      {"PlayerBulletWindSlash", true, false}, {"Wing2SmallBird", false, true},
  };
  const Ref<Object> mirrorObject = Spawn("extends: bosses/world/warturtle/mirrors")->Find("Mirror1");
  mirrorObject->SetActive(true);
  Step();
  const Ref<MirrorElementControll> mirror = mirrorObject->GetComponent<MirrorElementControll>();
  const Ref<ParticleSystem> flash = mirrorObject->Find("Flash")->GetComponent<ParticleSystem>();
  for (const auto& shot : cases) {
    mirror->SetCount(0);
    flash->Stop();
    flash->Clear();
    const Ref<Object> projectile =
        Spawn(fmt::format("{{layer: PlayerBullet, tag: {}, Bullet: {{}}, BulletPlayerValue: {{power: 7}}, "
                          "CircleCollider: {{}}}}",
                          shot.tag));
    projectile->SetPosition(mirrorObject->Find("Hit")->Position());
    Step();
    EXPECT_EQ(projectile->IsActiveSelf(), !shot.soaked) << shot.tag;
    EXPECT_EQ(mirror->Count(), 10) << shot.tag;
    EXPECT_EQ(flash->IsAlive(), shot.flashes) << shot.tag;
    projectile->SetActive(false);
    Step();
  }
}

// A rage cut short by the next phase used to carry its count of steps into the next rage, which then never
// ended: the boss stayed untouchable for the rest of the fight.
TEST_F(WarTurtleTest, ARageCutShortByThePhaseAfterItStillEndsAndTheBodyCanBeHitAgain) {
  Summon();
  boss->StartBossAction();
  Hit(boss->maxHP * 35 / 100);  // phase 1 and its rage
  ASSERT_EQ(boss->phase, 1);
  StepSeconds(2);
  Hit(boss->maxHP * 34 / 100);  // phase 2 and its rage of three steps, before the first has ended
  ASSERT_EQ(boss->phase, 2);
  ASSERT_TRUE(StepUntil([this] { return !boss->isOverride; }, 40));
  StepSeconds(0.1f);
  EXPECT_TRUE(boss->GetComponent<CircleCollider>()->IsEnabled());
}

TEST_F(WarTurtleTest, TheIceBeamGoesOutWhenThePhaseThatFiredItEnds) {
  Summon();
  boss->StartBossAction();
  Hit(boss->maxHP * 35 / 100);  // phase 1 and its rage
  const Ref<Object> beam = boss->object->Find("Back/IceBeam");
  ASSERT_TRUE(StepUntil([&beam] { return beam->IsActiveSelf(); }, 20));
  Hit(boss->maxHP * 34 / 100);
  EXPECT_FALSE(beam->IsActiveSelf());
  EXPECT_FALSE(boss->effectSign->IsActiveSelf());
  EXPECT_FALSE(boss->isFollowPlayer);
}

TEST_F(WarTurtleTest, AVortexLasersArcsLieOnTheShipsRowUnderTheLaser) {
  Summon();
  StepSeconds(0.1f);
  const Ref<Object> laser = boss->object->Find("Flipper/Laser");
  const Ref<VortexLaser> vortex = laser->GetComponent<VortexLaser>();
  ASSERT_TRUE(vortex && vortex->drawLine);
  EXPECT_NEAR(vortex->drawLine->object->Position().y, -3, 1e-4f);
  EXPECT_NEAR(vortex->drawLine->object->Position().x, laser->Position().x, 0.05f)
      << "the boss at " << boss->object->Position().x;
}

// The vortex laser is the beam that an ultimate shield holds off without being spent (the player's tests show
// what such a beam does); the super ice beam spends it as any other.
TEST_F(WarTurtleTest, OnlyTheVortexLaserSparesTheUltimateShield) {
  Summon();
  // As content sets it: the field that the template names.
  const auto spends = [this](const char* path) {
    const Ref<EnemyBeam> beam = boss->object->Find(path)->GetComponent<EnemyBeam>();
    const FieldInfo* field = beam->Class().FindField("spendsUltimateShield");
    return field->type->write(field->In(dynamic_cast<const void*>(beam.Get()))).AsBool();
  };
  EXPECT_FALSE(spends("Flipper/Laser/Beam"));
  EXPECT_TRUE(spends("Back/IceBeam/Beam"));
}

}  // namespace
}  // namespace korvane
