/*
 * Fires each kind of shot pattern once and checks the bullets that are out, then lets bullets meet
 * obstacles, enemies and an eraser. Fire empties the bullet pool, builds a gun from a line of
 * template text, shoots it and returns the sorted bullets, while the gun stays in a member so that
 * a test can ask whether it is still shooting. Warnings are caught through the one log observer,
 * which tests point at their own local variables. The last test reads the older shop's values for
 * twelve ships.
 */
#include <fmt/core.h>

#include "core/save/cache_game.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/pool/pool.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/player/older_rig/sprite_bullet_hell_player.h"
#include "game/player/shots/player_shots.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class PlayerShotsTest : public LevelFixture {
 protected:
  // The observers hold references to locals of a test, so none may stay installed once the test
  // body has ended, even after a failed assertion.
  ~PlayerShotsTest() override { Log::SetObserver(nullptr); }

  // The bullets that are out after one call, from left to right.
  std::vector<Ref<Object>> Fire(std::string_view pattern, std::string_view fields) {
    // Bullets of an earlier call would otherwise be counted with this one's, as tests call Fire
    // several times.
    Bullet::Supply().DespawnAll();
    // The pattern ends in a colon and the fields go inside the braces: "TessarNwayShot: " with
    // "m_wayNum: 4" becomes "TessarNwayShot: {m_bulletPrefab: player/bullets/bolt, m_wayNum: 4}".
    gun = Spawn(fmt::format("{}{{m_bulletPrefab: player/bullets/bolt, {}}}", pattern, fields))
              ->GetComponent<ShotPattern>();
    gun->Shot();
    std::vector<Ref<Object>> bullets = Bullet::Supply().Spawned();
    // Bullets at the same x are ordered by angle, which the spray test relies on.
    std::ranges::sort(bullets, {},
                      [](Ref<Object> bullet) { return std::pair(bullet->Position().x, bullet->Angle()); });
    return bullets;
  }

  // Replaced by each Fire, so it is the gun of the latest call.
  Ref<ShotPattern> gun;
};

TEST_F(PlayerShotsTest, AFanLeavesInAVeeAndIsFreeAgainAfterBeingDisabled) {
  const auto bullets = Fire("TessarNwayShot: ", "m_bulletNum: 8, m_wayNum: 4, m_centerAngle: 90");
  const Vec2 places[] = {{-0.75f, -0.5f}, {-0.25f, 0}, {0.25f, 0}, {0.75f, -0.5f}};
  // Eight bullets in four ways make two rows, and one call without a step lets out the first row
  // only. That is why the gun still counts as shooting below.
  ASSERT_EQ(bullets.size(), 4u);
  for (int way = 0; way < 4; ++way) {
    EXPECT_EQ(bullets[way]->Position2D(), places[way]);
    // The ways stand 10 degrees apart around 90: 75, 85, 95 and 105.
    EXPECT_NEAR(bullets[way]->Angle(), 75 + 10 * way, 1e-2);
  }
  EXPECT_TRUE(gun->IsShooting());
  gun->SetEnabled(false);
  EXPECT_FALSE(gun->IsShooting());
}

TEST_F(PlayerShotsTest, ASprayFillsEveryQuarterAndCopesWithFewBullets) {
  const std::string spray = "m_randomDelayMax: 0, m_randomRangeSize: 80, m_bulletNum: ";
  const auto bullets = Fire("TessarRandomShot: ", spray + "8");
  ASSERT_EQ(bullets.size(), 8u);
  // The range of 80 around 180 runs from 140 to 220 and is cut into four quarters of 20, with two
  // bullets in each. Whole-number division pairs them: bullets 4 and 5 both give 150 + 2 * 20 =
  // 190, give or take 10.
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(bullets[i]->Angle(), 150 + i / 2 * 20, 10.01);
  // Three bullets cannot fill four quarters, so they need only stay inside the whole range.
  for (const Ref<Object>& bullet : Fire("TessarRandomShot: ", spray + "3"))
    EXPECT_NEAR(bullet->Angle(), 180, 40.01);
}

TEST_F(PlayerShotsTest, VolleysWithoutPausesEndAtOnceEvenWithoutBullets) {
  EXPECT_EQ(Fire("TessarLinearShot: ", "m_bulletNum: 3, m_betweenDelay: 0").size(), 3u);
  EXPECT_EQ(Fire("TessarSinWaveBulletNwayShot: ", "m_bulletNum: 10, m_nextLineDelay: 0").size(), 10u);
  // This is the wave gun of the line above. Without a prefab it makes no bullet, yet its volley
  // must still come to an end.
  gun->m_bulletPrefab = {};
  gun->Shot();
  EXPECT_FALSE(gun->IsShooting());
}

// A gun left unset fires nothing and names, in the debug log, what its own kind lacks.
TEST_F(PlayerShotsTest, AnUnsetGunNamesWhatItLacks) {
  const struct {
    std::string_view pattern, fields, warning;
  } cases[] = {
      {"TessarLinearShot: ", "m_bulletNum: 0", "Cannot shot because BulletNum or BulletSpeed is not set."},
      {"TessarLinearLockOnShot: ", "listTargetTagName: Enemy, m_bulletSpeed: 0",
       "Cannot shot because BulletNum or BulletSpeed is not set."},
      {"TessarNwayShot: ", "m_wayNum: 0",
       "Cannot shot because BulletNum or BulletSpeed or WayNum is not set."},
      {"TessarSinWaveBulletNwayShot: ", "m_bulletSpeed: 0",
       "Cannot shot because BulletNum or BulletSpeed or WayNum is not set."},
      {"TessarRandomShot: ", "m_randomSpeedMin: 0",
       "Cannot shot because BulletNum or RandomSpeedMin or RandomSpeedMax is not set."},
  };
  // The lock-on gun needs a target here, since without one it warns of its missing TargetTransform
  // and not of its speed.
  Spawn("{tag: Enemy, layer: Enemy, position: [-2, 2], CircleCollider: {}}");
  for (const auto& each : cases) {
    std::vector<std::string> told;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Warning) told.emplace_back(line);
    });
    EXPECT_TRUE(Fire(each.pattern, each.fields).empty()) << each.pattern;
    // Comparing the whole list also fails on a second warning, not just on a wrong one.
    EXPECT_EQ(told, std::vector<std::string>{std::string(each.warning)}) << each.pattern;
    EXPECT_FALSE(gun->IsShooting()) << each.pattern;
  }
}

// It tells the debug log of each volley that it holds for want of a target.
TEST_F(PlayerShotsTest, ALockOnGunWaitsForATarget) {
  int told = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    told += level == Log::Level::Warning && line == "Cannot shot because TargetTransform is not set.";
  });
  EXPECT_TRUE(Fire("TessarLinearLockOnShot: ", "listTargetTagName: Enemy").empty());
  EXPECT_EQ(told, 1);
  Spawn("{tag: Enemy, layer: Enemy, position: [-2, 2], CircleCollider: {}}");
  // The target lies up and to the left at equal distances, which is 45 degrees when angles start
  // at straight up and grow to the left.
  EXPECT_NEAR(Fire("TessarLinearLockOnShot: ", "listTargetTagName: Enemy").at(0)->Angle(), 45, 1e-2);
  Log::SetObserver(nullptr);
  EXPECT_EQ(told, 1);
}

TEST_F(PlayerShotsTest, ObstaclesStopAllButLastingBullets) {
  Spawn("{tag: Boss10VeTinh, layer: Obstacle, CircleCollider: {}}");
  const Ref<Object> plain = Spawn("extends: player/bullets/bolt");
  const Ref<Object> lasting = Spawn("{extends: player/bullets/bolt, tag: PlayerBulletUndestroy}");
  const Ref<Object> item =
      Spawn("{layer: PlayerBullet, Bullet: {}, BulletItemValue: {}, CircleCollider: {}}");
  // Nothing here was given a position, so the bullets lie on the obstacle from the start and one
  // step is enough.
  Step();
  EXPECT_FALSE(plain->IsActiveSelf() || item->IsActiveSelf());
  EXPECT_TRUE(lasting->IsActiveSelf());
}

TEST_F(PlayerShotsTest, ALastingBulletHurtsTwiceASecondAndAnEraserAtEveryStep) {
  StartLevel({"count: 1, enemy: enemies/grub, path: paths/descend"});
  StepSeconds(5);
  // Sets both the enemy's health and the number that later checks count down from.
  const int full = Enemy()->currentHP = 1000;
  const Ref<Object> bullet =
      Spawn("{extends: player/bullets/bolt, tag: Other, BulletPlayerValue: {power: 10}}");
  bullet->SetPosition(Enemy()->object->Position());
  StepSeconds(1.2f);
  // Hits fall at about 0, 0.5 and 1 second, so 1.2 seconds hold three of them at 10 each.
  EXPECT_EQ(Enemy()->currentHP, full - 30);

  const Ref<Object> eraser = Spawn(
      "{layer: Eraser, CircleCollider: {}, BulletPlayerValue: {}, "
      "BulletPlayerDestroyBulletEnemy: {}}");
  const Ref<Object> shot = Spawn("extends: bullets/enemy");
  for (const Ref<Object>& object : {eraser, shot})
    object->SetPosition(bullet->Position());
  // With the lasting bullet gone, further damage can come only from the eraser.
  bullet->SetActive(false);
  Step(3);
  // The eraser touches the enemy for three steps before it gets any power, then four steps at 5
  // take 20: 30 + 20 = 50 in all.
  eraser->GetComponent<BulletPlayerValue>()->power = 5;
  Step(4);
  EXPECT_FALSE(shot->IsActiveSelf());
  EXPECT_EQ(Enemy()->currentHP, full - 50);
}

TEST_F(PlayerShotsTest, TheOlderShopHasValuesForEveryShip) {
  CacheGame::SetCurrentLvShopUpgrade("MainWeapon", "Power", 4);
  CacheGame::SetNumItemPowerUpUse(2);
  const std::vector<float>& power = ShopUpgradeSheet::Get("MainWeaponPowerValue").list_PriceValue;
  // Row of the power table expected for each ship, with ship 1 at index 0.
  const int levels[] = {6, 7, 8, 7, 8, 7, 9, 6, 6, 6, 6, 6};
  for (int type = 1; type <= 12; ++type) {
    GameContext::modeGamePlay = GameContext::ModeGamePlay::TryPlane;
    CacheGame::SetSpaceShipUserTry(type);
    Spawn("{GetDataShopToMain: {}, SpriteBulletHellPlayer: {listSpriteBulletPlane: [[], [ship_dart]]}}");
    EXPECT_EQ(GetDataShopToMain::Instance()->mainWeaponPower, power.at(levels[type - 1])) << type;
    // Ship 1 has an empty list, ship 2 has one sprite, and ships 3 to 12 lie past the end of the
    // outer list, which must give an empty result too.
    EXPECT_EQ(SpriteBulletHellPlayer::Instance()->listSpriteBulletUse.empty(), type != 2);
  }
}

}  // namespace
}  // namespace korvane
