/*
 * Checks the older drone controller, the stock of reusable objects, the gift of successor drones
 * and the preview's animation, each on a small object spawned from YAML. Choices and unlocks pass
 * through the CacheGame save, which is written before the component that reads it is spawned.
 * Where a component works at start-up, the test steps a frame before looking at the result.
 */
#include <fmt/core.h>

#include "core/save/cache_game.h"
#include "engine/animation/frame_animation.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/fight/weapons/sorn_laser.h"
#include "game/player/device_animations.h"
#include "game/player/older_rig/object_pool_manager_morvik.h"
#include "game/player/older_rig/wingman_controller.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using OlderEscortsTest = support::EngineTest;

TEST_F(OlderEscortsTest, TheControllerMakesTheChosenDronesTrailsTheShipAndSwitchesTheirGuns) {
  // Type 1 takes the first template of the list. Type 2 finds none, as the list holds a single
  // entry, and is skipped, so one child is made.
  CacheGame::SetWingManLeftUserSelected(1);
  CacheGame::SetWingManRightUserSelected(2);
  const Ref<Object> rig = Spawn(R"(
    children:
      Ship: {position: [4, 0]}
      Drones:
        WingmanController: {playerTrans: ../Ship, listWingmanPrefab: [fixtures/older_laser_drone]})");
  const Ref<WingmanController> drones = rig->GetComponentInChildren<WingmanController>();
  Step();
  // The controller starts at x = 0 and covers about a quarter of the way to the ship at x = 4 in
  // its first frame: it glides after the ship rather than snapping to it.
  EXPECT_NEAR(drones->object->Position().x, 1.07f, 0.01f);
  StepSeconds(2.1f);
  ASSERT_EQ(drones->object->ChildCount(), 1) << "it has no template for the second type";
  // Once the controller has caught up, the left drone rests 1 to the left of the ship and 0.5
  // below it.
  EXPECT_NEAR(glm::distance(drones->object->Child(0)->Position2D(), Vec2(3, -0.5f)), 0, 0.01f);

  drones->WingmanStartShoot();
  StepSeconds(1.1f);
  EXPECT_TRUE(rig->GetComponentInChildren<SornLaser>());
  drones->WingmanStopShoot();
  // Stopping removes the laser at once, without a frame in between.
  EXPECT_FALSE(rig->GetComponentInChildren<SornLaser>());
}

TEST_F(OlderEscortsTest, AStockHandsOutTheFirstIdleCopyAndGrowsWhenThereIsNone) {
  using Stocks = ObjectPoolManager_Morvik;
  Spawn(R"(
    ObjectPoolManager_Morvik: {tagAsTurretBullets: true, stocks: [[Bullet3, {name: Shot}, 1]]})");
  Step();
  const Ref<Object> first = Stocks::GetUsable(Stocks::Kind::Bullet3);
  EXPECT_EQ(first->layer.Name(), "TurretWeaponSystemBullets");
  // GetUsable hands out a copy without activating it, and being active is what marks a copy as
  // taken. A caller that leaves it inactive would be given the same one again.
  first->SetActive(true);
  EXPECT_NE(Stocks::GetUsable(Stocks::Kind::Bullet3), first);
  first->SetActive(false);
  // Two copies exist by now, and the search starts from the oldest, so the first is returned as
  // soon as it is idle.
  EXPECT_EQ(Stocks::GetUsable(Stocks::Kind::Bullet3), first);
}

// A dry stock says which of its objects ran out as it makes one more.
TEST_F(OlderEscortsTest, ADryStockWarnsOfItsOwnObjects) {
  using Stocks = ObjectPoolManager_Morvik;
  using Kind = Stocks::Kind;
  // TurretBullet and Bullet5 share the same wording, so the warning alone does not tell these two
  // apart.
  const std::pair<Kind, std::string_view> kCases[] = {
      {Kind::Bullet1, "std horizontal bullet"}, {Kind::Bullet2, "sphere bullet"},
      {Kind::TurretBullet, "turret bullet"},    {Kind::Bullet5, "turret bullet"},
      {Kind::Bullet6, "turret beam4"},          {Kind::Spark, "spark"},
      {Kind::BloodSplatter, "blood particle"},
  };
  for (const auto& [kind, objects] : kCases) {
    SCOPED_TRACE(objects);
    // A stock of 0 copies is dry from the outset, so the first request has to make one.
    Spawn(fmt::format("ObjectPoolManager_Morvik: {{stocks: [[{}, {{name: Copy}}, 0]]}}", EnumName(kind)));
    Step();
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    const Ref<Object> made = Stocks::GetUsable(kind);
    Log::SetObserver(nullptr);
    EXPECT_TRUE(made);
    const std::string warning = fmt::format(
        "<color=orange>WARNING: Ran out of reusable {} objects! Now instantiating a new one</color>",
        objects);
    // Compares the whole log, so a second line of any level would fail. The observer is set after
    // the start-up frame to keep that frame's lines out.
    EXPECT_EQ(lines, std::vector<std::string>{warning});
  }
}

TEST_F(OlderEscortsTest, SuccessorsAreGivenOnlyOnce) {
  // Stands for one start of the game: a fresh component runs its start-up in the stepped frame.
  const auto start = [this] {
    Spawn("{ BonusWingmanInit: {} }");
    Step();
  };
  CacheGame::SetWingManIsUnlocked(WingmanTypeEnum::AutoGatlingGun, 1);
  start();
  EXPECT_EQ(CacheGame::GetWingManIsUnlocked(WingmanTypeEnum::DoubleGalting), 1);
  // Lazer would bring HomingMissile as its successor, but the first start has already used up the
  // gift, which is given once for the save and not once for each drone.
  CacheGame::SetWingManIsUnlocked(WingmanTypeEnum::Lazer, 1);
  start();
  EXPECT_EQ(CacheGame::GetWingManIsUnlocked(WingmanTypeEnum::HomingMissile), 0);
}

TEST_F(OlderEscortsTest, APreviewPlaysTheFramesOfItsDeviceAndRank) {
  const Ref<Object> preview = Spawn("{SpriteRenderer: {}, FrameAnimation: {}, DeviceAnimations: {}}");
  preview->GetComponent<WingmanAnimations>()->PlayAnimations(WingmanTypeEnum::Calamity, Rank::X);
  // The prefix carries both choices: 8 for the device and e7 for rank X.
  EXPECT_EQ(preview->GetComponent<FrameAnimation>()->Prefix(), "wingman8_e7_idle");
}

}  // namespace
}  // namespace korvane
