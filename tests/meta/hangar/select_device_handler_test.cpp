/*
 * Checks which pictures the device slots of the level start panel show for the saved selection,
 * the level reached, the VIP pack and the game mode. Each test writes its state into the static
 * saves and mode fields, then reads a slot through SpriteOf, which reloads the panel first. The
 * fixture spawns a campaign panel, and one test replaces it with a panel for the extra mode.
 */
#include "meta/hangar/select_device_handler.h"

#include <gmock/gmock.h>

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/ui/image.h"
#include "meta/catalog/hangar_value.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class DevicePanelTest : public support::EngineTest {
 protected:
  void SetUp() override {
    // The mode fields are static and outlive a test, so they are set before the panel is spawned.
    GameContext::modeGamePlay = GameContext::ModeGamePlay::Campaign;
    GameContext::levelCampaignMode = GameContext::LevelCampaignMode::Normal;
    panel = Spawn("extends: level_start/devices");
  }
  void TearDown() override {
    // The extra mode test changes both of these fields; without the reset its values would carry
    // over into later tests.
    GameContext::modeGamePlay = GameContext::ModeGamePlay::Campaign;
    VellCacheGame::typeModeExtra = Type_Mode_Extra::Aircraft;
  }

  std::string SpriteOf(std::string_view part) {
    // Reloading on each call lets a test change the saves and look again at the same panel, with
    // no new spawn.
    panel->GetComponent<SelectDeviceHandler>()->LoadUI();
    return panel->FindDescendant(part)->GetComponent<Image>()->Sprite();
  }

  Ref<Object> panel;
};

// The pair of Calamity and Salvation shows as one picture in both slots, whichever side each flies on.
TEST_F(DevicePanelTest, CalamityAndSalvationShowAsOnePairInBothSlots) {
  // Level 40 is past the 5 that the right slot needs, so a locked picture cannot stand in for the
  // expected one.
  CacheGame::SetMaxLevel("Normal", 40);
  const std::string pair = "hangar_drone_8-9";
  const struct {
    int left, right;
    std::string leftSprite, rightSprite;
  } cases[] = {{8, 9, pair, pair},
               {9, 8, pair, pair},
               {8, 3, HangarValue::WingmanIconWithBorderSpriteName(WingmanId(8)),
                HangarValue::WingmanIconWithBorderSpriteName(WingmanId(3))},
               {0, 0, "home_Dron_empty_slot", "home_Dron_empty_slot"}};
  // 8 with 9 gives the shared picture in either order, 8 with 3 gives each drone its own icon, and
  // 0 gives the empty slot.
  for (const auto& [left, right, leftSprite, rightSprite] : cases) {
    CacheGame::SetWingManLeftUserSelected(left);
    CacheGame::SetWingManRightUserSelected(right);
    EXPECT_EQ(SpriteOf("leftWingmanIcon"), leftSprite) << left << " " << right;
    EXPECT_EQ(SpriteOf("rightWingmanIcon"), rightSprite) << left << " " << right;
  }
}

// The right slot opens past level 5, the wing past 35 or with the VIP pack.
TEST_F(DevicePanelTest, TheRightWingmanAndTheWingOpenPastTheirLevels) {
  CacheGame::SetWingManRightUserSelected(3);
  CacheGame::SetWingUserSelected(1);
  const struct {
    int level;
    bool vip;
    bool rightLocked, wingLocked;
  } cases[] = {{5, false, true, true},
               {6, false, false, true},
               {35, false, false, true},
               {35, true, false, false},
               {36, false, false, false}};
  // The levels sit on both sides of each limit: 5 keeps the right slot locked and 6 opens it. The
  // wing stays locked at 35, opens at 35 with the pack, and opens at 36 without it.
  for (const auto& [level, vip, rightLocked, wingLocked] : cases) {
    CacheGame::SetMaxLevel("Normal", level);
    CacheGame::SetPurchasedVIPPack(vip ? 1 : 0);
    EXPECT_EQ(SpriteOf("rightWingmanIcon") == "home_locked_slot", rightLocked) << level << " " << vip;
    EXPECT_EQ(SpriteOf("btnWingBG") == "home_locked_slot", wingLocked) << level << " " << vip;
    EXPECT_EQ(panel->FindDescendant("wingAnimations")->IsActiveSelf(), !wingLocked) << level << " " << vip;
  }
}

// In the drones' extra mode only the drones are in play: the wing's slot is locked.
TEST_F(DevicePanelTest, TheDronesExtraModeLocksTheWing) {
  // Level 60 would open the wing in the campaign, so the lock seen below comes from the mode.
  CacheGame::SetMaxLevel("Normal", 60);
  CacheGame::SetWingManLeftUserSelected(3);
  CacheGame::SetWingUserSelected(1);
  // The panel of SetUp was spawned without the extra mode's origin, so it makes way for one that
  // has it.
  panel->Destroy();
  panel = Spawn("{extends: level_start/devices, with: {from: FromExtraMode}}");
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Extra;
  VellCacheGame::typeModeExtra = Type_Mode_Extra::Drone;
  EXPECT_EQ(SpriteOf("btnWingBG"), "home_locked_slot");
  EXPECT_EQ(SpriteOf("leftWingmanIcon"), HangarValue::WingmanIconWithBorderSpriteName(WingmanId(3)));
  // In the wing's mode the roles swap on the same panel: the wing shows its picture and the left
  // drone's slot is locked, though drone 3 is still selected.
  VellCacheGame::typeModeExtra = Type_Mode_Extra::Wing;
  EXPECT_EQ(SpriteOf("btnWingBG"), "hangar_bullet_0");
  EXPECT_EQ(SpriteOf("leftWingmanIcon"), "home_locked_slot");
}

}  // namespace
}  // namespace korvane
