/*
 * Flies the older player's rig in the "OlderRig" scene and checks its lent weapons, its shop
 * loadout and how it loses and regains lives. Begin loads the scene and looks up the rig; pickups
 * and hazards are then laid right on top of it, and a few stepped frames let the collisions
 * happen. Results are read from the rig's guns, the life display, the main scene's flags, the
 * effect pool and the log.
 */
#include <gmock/gmock.h>

#include "core/save/cache_game.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/main_scene.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/fight/weapons/sorn_laser.h"
#include "game/player/older_rig/player_controller_old.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class OlderRigTest : public support::EngineTest {
 protected:
  void SetUp() override { Begin(); }

  // Kept apart from SetUp so that a test which restarts in a loop can load the scene again and
  // renew the rig, which belongs to the scene loaded last.
  void Begin() {
    LoadScene("OlderRig");
    StepSeconds(3.5f);
    rig = Scenes::FindByName("Rig");
  }

  Ref<Object> LayOnRig(std::string_view yaml) {
    const Ref<Object> thing = Spawn(yaml);
    thing->SetPosition(rig->Position());
    return thing;
  }

  // Turns a life pickup into any other by its key. The key is set before the first frame is
  // stepped, so the rig never touches the item under its old type.
  void Collect(const std::string& key) {
    LayOnRig("extends: items/life")->GetComponent<ItemController>()->typeItem = key;
    Step(3);
  }

  Ref<Object> rig;
};

TEST_F(OlderRigTest, ALentWeaponReplacesTheMainGunAndCarriesASpeedBoostToItsEnd) {
  // Taken while the rig carries only its own gun, so it goes on naming that gun after a lent
  // weapon joins the rig.
  const UbhShotCtrl& mainGun = *rig->GetComponentInChildren<UbhShotCtrl>();
  GetDataShopToMain::Instance()->superWeaponDuration = 10;
  // The boost comes first, and the lent weapon then carries it along for its own 10 s. At 9 s the
  // delay is still the boosted 0.1; just after 10 s both have ended and it is back to 0.21.
  Collect("SpeedShot");
  Collect("Lazer");
  StepSeconds(9);
  EXPECT_TRUE(rig->GetComponentInChildren<SornLaser>());
  EXPECT_FALSE(mainGun.shooting());
  EXPECT_FLOAT_EQ(mainGun.m_shotList[0].m_afterDelay, 0.1f);

  StepSeconds(1.1f);
  EXPECT_FALSE(rig->GetComponentInChildren<SornLaser>());
  EXPECT_TRUE(mainGun.shooting());
  EXPECT_FLOAT_EQ(mainGun.m_shotList[0].m_afterDelay, 0.21f);

  // WindSlash silences the main gun as Lazer did, while picking up HomingMissile sets it firing
  // again.
  Collect("WindSlash");
  EXPECT_FALSE(mainGun.shooting());
  Collect("HomingMissile");
  EXPECT_TRUE(mainGun.shooting());
}

// Each of the rig's bullets names itself in the error log as it flies.
TEST_F(OlderRigTest, EachBulletOfTheRigTellsTheErrorLogItsName) {
  std::vector<std::string> errors;
  // Set before the spawn, because the bullet logs its name while it is being made; no frame is
  // stepped afterwards.
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  const Ref<Object> bolt = Spawn("{extends: player/bullets/bolt, BulletPlayerController: {}}");
  Log::SetObserver(nullptr);
  EXPECT_THAT(errors, testing::Contains(bolt->name));
}

TEST_F(OlderRigTest, TheShopHasALoadoutForEveryShipAndAddsTheShipsOwnLevels) {
  // Indexed by ship type less one. Ship 7, for example, has 3 bonus levels and so starts with
  // entry 3 of its power list.
  constexpr int kBonusLevels[] = {0, 1, 2, 1, 2, 1, 3, 0, 0, 0, 0, 0};
  for (int type = 1; type <= 12; ++type) {
    Restart();
    // The choice must be saved before the loadout is spawned, since the loadout picks its ship
    // from the save.
    CacheGame::SetSpaceShipUserSelected(type);
    const GetDataShopToMain& loadout = *Spawn("GetDataShopToMain: {}")->GetComponent<GetDataShopToMain>();
    const auto& powers = ShopUpgradeSheet::Get("MainWeaponPowerValue" + loadout.namePlaneUse).list_PriceValue;
    EXPECT_EQ(loadout.mainWeaponPower, powers.at(kBonusLevels[type - 1])) << type;
    // A level past the end of the list, such as 99, gives the last entry.
    EXPECT_EQ(loadout.GetValueFromShop("MainWeapon", "Power", loadout.namePlaneUse, 99), powers.back());
  }
}

TEST_F(OlderRigTest, WhileItRecoversItIgnoresHitsButTakesPickups) {
  PanelUITop& display = *PanelUITop::Instance();
  display.SetTextLife(2);
  // The second bullet strikes while the rig recovers from the first, so two hits cost one life.
  // Each bullet is destroyed so that it cannot strike again later.
  for (int hit = 0; hit < 2; ++hit) {
    const Ref<Object> bullet = LayOnRig("extends: bullets/enemy");
    Step(3);
    bullet->Destroy();
  }
  EXPECT_EQ(display.curLife, 1);
  // Still within the recovery: the pickup counts although hits do not.
  Collect("Life");
  EXPECT_EQ(display.curLife, 2);

  // Lets the recovery pass; otherwise the next bullet would be ignored and the game would not
  // finish.
  StepSeconds(2.6f);
  display.SetTextLife(1);
  LayOnRig("extends: bullets/enemy");
  Step(3);
  EXPECT_TRUE(MainScene::Instance()->gameFinished);

  // The flag is cleared by hand after the lost game, so the last check shows that a death with a
  // revival leaves it unset and puts one life back.
  MainScene::Instance()->gameFinished = false;
  MainScene::Instance()->useRevival = true;
  rig->GetComponent<PlayerControllerOld>()->PlayerDie();
  EXPECT_EQ(display.curLife, 1) << "a revival";
  EXPECT_FALSE(MainScene::Instance()->gameFinished);
}

// A shot bursts where it struck the ship, besides the explosion of the life that it costs; a body that rams
// the ship costs the life alone. The debug log names what struck, and the slowing of the last life.
TEST_F(OlderRigTest, AShotThatStrikesTheShipBurstsThere) {
  struct Case {
    std::string_view hazard;
    int lives;
    // Ordinary bursts, both where a shot struck and for a life lost. With two lives a bullet makes
    // 2; on the last life only the strike is left here, as the final explosion is counted
    // separately.
    int bursts;
    int lastLifeBursts;
    std::vector<std::string> lines;
  };
  const std::string slowed = "<color=#ff33cc>Change timeScale = 0.5</color>";
  const Case kCases[] = {
      {"extends: bullets/enemy", 2, 2, 0, {"Player Trigger EnemyBullet"}},
      {"extends: bullets/enemy", 1, 1, 1, {"Player Trigger EnemyBullet", slowed}},
      {"{tag: Enemy, CircleCollider: {radius: 0.2}}", 2, 1, 0, {"Player Trigger Enemy"}},
  };
  for (const Case& each : kCases) {
    Restart();
    Begin();
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    PanelUITop::Instance()->SetTextLife(each.lives);
    const Template burst = EffectList::Instance()->playerDie;
    const Template lastLifeBurst = EffectList::Instance()->playerDieAllLife;
    // Keyed by the effect's address, so one that stays up for all three frames is counted once,
    // with the kind it had when first seen.
    std::map<const Object*, bool> seen;
    const auto count = [&](bool ofLastLife) {
      return std::ranges::count_if(seen, [&](const auto& entry) { return entry.second == ofLastLife; });
    };
    LayOnRig(each.hazard);
    for (int frame = 0; frame < 3; ++frame) {
      Step(1);
      for (const Ref<Object>& effect : Pool::Named("ExplosionPool").Spawned()) {
        // The name alone may not tell the two explosions apart, so the scale is compared as well.
        // An effect that fails this test still counts as an ordinary burst if it bears that
        // burst's name.
        const bool isLastLife = effect->name == lastLifeBurst.Root()->name &&
                                effect->LocalScale() == lastLifeBurst.Root()->LocalScale();
        if (isLastLife || effect->name == burst.Root()->name) seen.emplace(effect.Get(), isLastLife);
      }
    }
    // The observer refers to this pass's own list of lines, so it has to go before the pass ends.
    Log::SetObserver(nullptr);
    EXPECT_EQ(count(false), each.bursts) << each.hazard << ", " << each.lives;
    EXPECT_EQ(count(true), each.lastLifeBursts) << each.hazard << ", " << each.lives;
    EXPECT_THAT(lines, testing::IsSupersetOf(each.lines)) << each.hazard << ", " << each.lives;
  }
}

}  // namespace
}  // namespace korvane
