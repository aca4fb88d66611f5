/*
 * Flies drones and wings in the "ProvingGround" scene and measures what they do to a single enemy
 * and to the ship. FlyWith writes the chosen escort into the CacheGame save and then loads the
 * scene, so the save has to be complete before the load. From then on a test steps the game's time
 * and reads damage as the drop in the target's currentHP, or captures log lines while a piece of
 * play runs. Tests that try several loadouts call Restart before loading the next.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/tables/device_sheets.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/render/lightning_bolt.h"
#include "engine/render/particle_system.h"
#include "engine/shot/shot_pattern.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/weapons/cutting_edge.h"
#include "game/fight/wingmen/wingman.h"
#include "game/fight/wings/wing.h"
#include "game/player/weapons/sorn_lightning_bolt.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using enum WingmanTypeEnum;

class EscortsTest : public PlayerFixture {
 protected:
  static void Own(WingmanTypeEnum type, Rank rank, int level) {
    CacheGame::SetWingManIsUnlocked(type, 1);
    CacheGame::SetWingmanRank(type, rank);
    CacheGame::SetWingmanLevel(type, level);
  }
  // The right slot is written even when it is None, which clears a partner chosen by an earlier
  // loadout. Both drones share one rank and level.
  void FlyWith(WingmanTypeEnum left, Rank rank, int level = 30, WingmanTypeEnum right = None) {
    Own(left, rank, level);
    if (right != None) Own(right, rank, level);
    CacheGame::SetWingManLeftUserSelected(ToInt(left));
    CacheGame::SetWingManRightUserSelected(ToInt(right));
    FlyToTarget();
  }
  // Stops the ship's gun and waits a second for shots in flight to land, so that damage measured
  // afterwards comes from the wing alone.
  void FlyWith(WingTypeEnum wing, Rank rank) {
    CacheGame::SetWingIsUnlocked(wing, 1);
    CacheGame::SetWingRank(wing, rank);
    CacheGame::SetWingUserSelected(ToInt(wing));
    FlyToTarget();
    Hub().playerControllerScript->PlayerStopShoot();
    StepSeconds(1);
  }
  // A failed ASSERT leaves only this helper, so the calling test would go on without a target in
  // place.
  void FlyToTarget() {
    LoadScene("ProvingGround");
    // The target may not exist in the first frames, hence the null test before its position is
    // read.
    ASSERT_TRUE(StepUntil([] { return Target() && Target()->object->Position().x > -1.21f; }));
  }

  // Needs a loadout with a left drone, since the reference is taken without a check.
  static Wingman& Drone() { return *Hub().leftWingman; }
  static Ref<EnemyAction2017> Target() { return Scenes::FindByType<EnemyAction2017>(); }
  // The target must outlive the interval, as it is looked up again afterwards. Healing would count
  // as negative damage.
  int DamageIn(float seconds) {
    const int before = Target()->currentHP;
    StepSeconds(seconds);
    return before - Target()->currentHP;
  }
  // Expresses damage in shots of the left drone: 400 points at a power of 20 are 20 hits. The
  // power must stay constant over the interval, because C++ does not fix which operand of the
  // division is evaluated first.
  float HitsIn(float seconds) { return static_cast<float>(DamageIn(seconds)) / Drone().mainWeaponPower; }
  // Gathers the lines at or above the given level while play runs. The observer holds a reference
  // to the local vector, so it has to be removed before the function returns.
  static std::vector<std::string> LinesDuring(const std::function<void()>& play,
                                              Log::Level least = Log::Level::Debug) {
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level >= least) lines.emplace_back(line);
    });
    play();
    Log::SetObserver(nullptr);
    return lines;
  }
};

TEST_F(EscortsTest, DronesFireAtTheCadenceThatTheirTablesAreTunedFor) {
  // Rates are in units of the drone's own power. Over the 20 s measured below, 1.25 a second for
  // HomingMissile means 25 hits.
  const std::pair<WingmanTypeEnum, float> kHitsASecond[] = {
      {GatlingGun, 4}, {AutoGatlingGun, 5},  {Lazer, 4},    {DoubleGalting, 8}, {HomingMissile, 1.25f},
      {Splasher, 6},   {LightningBlade, 30}, {Calamity, 4}, {Salvation, 4}};
  for (const auto& [type, hits] : kHitsASecond) {
    Restart();
    FlyWith(type, Rank::C);
    // Right on the muzzle, so that every bullet of a fan strikes.
    Target()->object->SetPosition(Drone().object->Position() + Vec3{0, 1, 0});
    // The margin is 6 percent of the rate: 0.24 a second for GatlingGun, or about 5 hits in the 80
    // expected.
    EXPECT_NEAR(HitsIn(20) / 20, hits, hits * 0.06f) << EnumName(type);
  }
}

// The debug log traces each change of the power and the bolt's tier, and a level past the last tier.
TEST_F(EscortsTest, ADronesPowerAndBoltTierAreTraced) {
  struct Case {
    int level;
    int tier;
    bool pastTheTiers;
  };
  // Tiers count from 0 but sprite names from 1, so level 95 has tier 3 and the sprite
  // drone_shot1_4. Level 240 stays on tier 5 and also logs the warning.
  for (const Case& each : {Case{95, 3, false}, Case{240, 5, true}}) {
    Restart();
    const std::vector<std::string> lines = LinesDuring([&] { FlyWith(GatlingGun, Rank::C, each.level); });
    const int power = WingM1GaltingSheet::Get(each.level).mainweapon_power;
    EXPECT_THAT(lines,
                testing::IsSupersetOf({
                    fmt::format("<color=#00c336>Wingman: mainWeaponPowerLevel: {}----mainWeaponPower:{}"
                                "</color>",
                                each.level, power),
                    fmt::format("<color=#00c336>Wingman: mainWeaponPowerPercent: 1----mainWeaponPower:{}"
                                "</color>",
                                power),
                    fmt::format("<color=#00c336>mainWeaponPowerLevel:{}---indexGetSprite:{}---"
                                "mainWeaponSprite:drone_shot1_{}</color>",
                                each.level, each.tier, each.tier + 1),
                }))
        << each.level;
    // Asks for at least one warning past the tiers and none below them; how often it repeats does
    // not matter.
    EXPECT_EQ(std::ranges::count(lines, "indexGetValue get Sprite Bullet quá count ") > 0, each.pastTheTiers);
  }
}

TEST_F(EscortsTest, OverchargesOverlapAndEachTakesBackItsOwnShare) {
  FlyWith(GatlingGun, Rank::C);
  const float table = WingM1GaltingSheet::Get(30).mainweapon_power;
  // The two boosts start at 0 s and 2 s. Each adds 30 percent of the table's power, so both give
  // 1.6 times rather than a compounded 1.69. At 5.1 s only the second is left, and by 7.1 s
  // neither is.
  Drone().OverCharge_ChangePowerDrone();
  StepSeconds(2);
  Drone().OverCharge_ChangePowerDrone();
  EXPECT_NEAR(Drone().mainWeaponPower, table * 1.6f, 1);
  StepSeconds(3.1f);
  EXPECT_NEAR(Drone().mainWeaponPower, table * 1.3f, 1);
  StepSeconds(2);
  EXPECT_NEAR(Drone().mainWeaponPower, table, 1);

  // A negative step leaves the level at 30, and an oversized one stops at 240.
  Drone().AddPowerLevel(-1);
  EXPECT_EQ(Drone().mainWeaponPowerLevel, 30);
  Drone().AddPowerLevel(1000);
  EXPECT_EQ(Drone().mainWeaponPowerLevel, 240);
}

TEST_F(EscortsTest, RevengeQuickensTheGunAndABackupShipEndsBothReactionsForGood) {
  FlyWith(GatlingGun, Rank::SSS);
  const int power = Drone().mainWeaponPower;
  // Two calls in a row give 20 hits in 4 s, or 5 a second, against the usual 4 a second that the
  // end of this test finds again.
  Drone().Revenge();
  Drone().Revenge();
  EXPECT_NEAR(HitsIn(4), 20, 1);

  // The overcharge is still running when the backup ship arrives, so its share must go at once.
  // The check 6 s later shows that its end does not take the share away a second time, which would
  // leave the power below its base.
  Drone().OverCharge_ChangePowerDrone();
  Hub().usingAircraftBackup = true;
  Hub().InitAircraftBackup(1);
  EXPECT_EQ(Drone().mainWeaponPower, power);
  StepSeconds(6);
  EXPECT_EQ(Drone().mainWeaponPower, power);
  EXPECT_NEAR(HitsIn(4), 16, 1);
}

// The ship's power before and after its ultra shell are error lines, which a report of a fight carries.
TEST_F(EscortsTest, CalamityFeedsTheShipAndFiresSalvationsGunOnlyBesideIt) {
  const std::vector<std::string> errors =
      LinesDuring([this] { FlyWith(Calamity, Rank::A, 30, GatlingGun); }, Log::Level::Error);
  const int table = AirC1BataFDSheet::Get(0).mainweapon_power;
  // At rank A the ship's gun reaches 1.9 times its table value, and the two error lines report the
  // values on either side of that change.
  EXPECT_NEAR(Ship().mainWeaponPower, table * 1.9f, 1);
  const std::string drone = Drone().object->name + "/ChangePowerMainGunAircraft ";
  EXPECT_THAT(errors, testing::IsSupersetOf({fmt::format("{}Before : {}", drone, table),
                                             fmt::format("{}After : {}", drone, Ship().mainWeaponPower)}));
  // With GatlingGun as partner, 20 hits in 5 s is just Calamity's own 4 a second.
  EXPECT_NEAR(HitsIn(5), 20, 1);

  Restart();
  FlyWith(Calamity, Rank::C, 30, Salvation);
  // Beside Salvation each volley adds a second shot, worth Calamity's table power at level 30, to
  // the drone's own. Twenty such volleys fall in 5 s, give or take one.
  const int volley = Drone().mainWeaponPower + WingM9CalamitySheet::Get(30).mainweapon_power;
  EXPECT_NEAR(DamageIn(5), 20 * volley, volley);
}

// Something on the enemies' layer that is no enemy stops the laser unharmed, and the log says so.
TEST_F(EscortsTest, TheLaserTellsOfWhatItBurnsInVain) {
  FlyWith(Lazer, Rank::C);
  // The box is 4 wide and sits 2 above the drone, in the beam's path. It has a collider on the
  // Enemy layer but no enemy component that could lose hit points.
  const Ref<Object> rock = Spawn("{name: Rock, layer: Enemy, BoxCollider: {size: [4, 0.5]}}");
  rock->SetPosition(Drone().object->Position() + Vec3{0, 2, 0});
  const std::vector<std::string> lines = LinesDuring([this] { StepSeconds(3); });
  EXPECT_GE(std::ranges::count(lines, "wingman 3 lazer khong tru mau Rock"), 1);
}

TEST_F(EscortsTest, TheTrueBladeIsLongCutsBulletsAndDoesNoDamageForAPartner) {
  FlyWith(LightningBlade, Rank::S);
  // Waits for the current blade to go and then for the next, so the bullet meets a blade that has
  // only just appeared.
  ASSERT_TRUE(StepUntil([] { return !Scenes::FindByType<CuttingEdge>(); }));
  ASSERT_TRUE(StepUntil([] { return bool(Scenes::FindByType<CuttingEdge>()); }));
  const Ref<Object> bullet = Spawn("extends: bullets/enemy");
  // Five units ahead of the drone, which tests the blade's reach as well as its cutting.
  bullet->SetPosition(Drone().object->Position() + Vec3{0, 5, 0});
  const std::vector<std::string> lines = LinesDuring([this] { Step(2); });
  EXPECT_FALSE(bullet->IsActiveInScene());
  EXPECT_EQ(std::ranges::count(lines, "Wing2SmallBird Trigger EnemyBullet"), 1);

  // The mode changes first, so that the reload already finds the drone belonging to a partner.
  Hub().typePlayerByMode = TypePlayerByModeEnum::PvP2v2Player;
  Drone().ReloadData();
  EXPECT_EQ(DamageIn(0.5f), 0);
}

TEST_F(EscortsTest, AWingHoldsTheBonusesOfItsRankAndAllBelow) {
  FlyWith(WingTypeEnum::WingOfDestruction, Rank::SS);
  const WingRow& row = WingSheet::Get(WingTypeEnum::WingOfDestruction);
  // At SS the wing has one more use of its skill, a cooldown 20 shorter and a fourth life, but not
  // the shooting shield.
  EXPECT_EQ(Hub().wing->UsingSkillNumber(), row.using_skill_number + 1);
  EXPECT_EQ(Hub().wing->UsingSkillCountdownTime(), row.using_skill_cooldown_time - 20);
  EXPECT_EQ(Hub().Life(), 4);
  EXPECT_FALSE(Hub().wing->isShootActiveShield);
}

TEST_F(EscortsTest, TheShockwaveHitsOnceWithThePowerOfItsFirstUse) {
  FlyWith(WingTypeEnum::WingOfDestruction, Rank::B);
  // Read before the level rises. The second use comes 15 levels later and must still deal exactly
  // this amount, once.
  const int power = Hub().wing->mainWeaponPower;
  for (int use = 0; use < 2; ++use) {
    Hub().wing->UseActiveSkill();
    EXPECT_EQ(DamageIn(3), power);
    Hub().wing->AddPowerLevel(15);
  }
}

TEST_F(EscortsTest, TheBellShieldsForItsTimeAndItsMissilesHurtAndSlow) {
  FlyWith(WingTypeEnum::WingOfGrace, Rank::C);
  Hub().wing->UseActiveSkill();
  // This hit lands under the shield, so the life count is still 3 below; the same hit after the
  // shield has run out brings it to 2.
  Hit();
  ASSERT_TRUE(StepUntil([] { return Target()->IsSlow(); }, 3));
  StepSeconds(8);
  EXPECT_EQ(Hub().Life(), 3);
  // Counted from full hit points rather than with DamageIn, because missiles already strike during
  // the wait for the slowing. Earlier damage is included too, so this is a lower bound.
  EXPECT_GE(Target()->maxHP - Target()->currentHP, 15 * Hub().wing->mainWeaponPower);
  Hit();
  EXPECT_EQ(Hub().Life(), 2);
}

TEST_F(EscortsTest, APartnersWingHurtsNothing) {
  // Runs through the wing types by number. Exactly zero damage is expected, which relies on
  // FlyWith having silenced the ship's gun.
  for (int type = 1; type <= 5; ++type) {
    Restart();
    FlyWith(static_cast<WingTypeEnum>(type), Rank::X);
    Hub().typePlayerByMode = TypePlayerByModeEnum::PvP2v2Player;
    Hub().wing->UseActiveSkill();
    EXPECT_EQ(DamageIn(6), 0) << type;
  }
}

TEST_F(EscortsTest, AWingThatLeavesInMidSkillTakesItsShieldAlong) {
  FlyWith(WingTypeEnum::WingOfGrace, Rank::C);
  Hub().wing->UseActiveSkill();
  // The shield sits on the ship, so switching the wing off has to remove it; no frame is stepped
  // before the check.
  Hub().wing->object->SetActive(false);
  EXPECT_FALSE(Ship().IsShielded());
}

TEST_F(EscortsTest, ARevengeBeyondEveryPauseLeavesTheGunAsItIsAndStillEnds) {
  FlyWith(GatlingGun, Rank::SSS);
  for (int reload = 0; reload < 5; ++reload)
    Drone().ReloadData();
  const auto isShown = [] { return Drone().object->Find("effectDrone")->IsActiveSelf(); };
  Drone().Revenge();
  EXPECT_TRUE(isShown());
  // The usual 4 a second gives 124 hits in 31 s, while 5 a second throughout would give 155. The
  // span also outlasts the revenge, so its effect must be hidden afterwards.
  EXPECT_NEAR(HitsIn(31), 4 * 31, 8);
  EXPECT_FALSE(isShown());
}

TEST_F(EscortsTest, ASalvoThatIsSwitchedOffHalfwayCanFireAgain) {
  FlyWith(WingTypeEnum::WingOfGrace, Rank::C);
  Hub().wing->UseActiveSkill();
  Step();
  const Ref<ShotPattern> salvo = Hub().wing->object->GetComponentInChildren<ShotPattern>();
  // Fifty bullets keep the salvo unfinished when it is switched off. Disabling must clear the
  // shooting state, or the pattern would still count as busy at its next shot.
  salvo->m_bulletNum = 50;
  salvo->Shot();
  ASSERT_TRUE(salvo->IsShooting());
  salvo->SetEnabled(false);
  EXPECT_FALSE(salvo->IsShooting());
}

TEST_F(EscortsTest, LightningStrikesOnlyTheNearestOnceInEveryPeriodBegun) {
  FlyWith(WingTypeEnum::WingOfJustice, Rank::C);
  // A decoy 9 units from the coil, farther off than the target, which should therefore take each
  // strike.
  Spawn("{layer: Enemy, position: [0, 5], CircleCollider: {}}");
  const Ref<Object> coil = Spawn(R"(
    position: [0, -4]
    SornLightningBolt: {shootingTime: 0.5, waitingTime: 0.5}
    children: {bolts: {children: {Bolt: {active: false, LightningBolt: {}}}}})");
  // A period lasts 0.5 + 0.5 = 1 s, so 5.2 s begins six of them, at 0, 1, 2, 3, 4 and 5 s. The
  // first strike lands inside this call, before DamageIn takes its reading, which leaves five
  // strikes of 4 points. The 8 s measured also outlast the lightning, so no bolt remains.
  coil->GetComponent<SornLightningBolt>()->ActiveLightning(10, 5.2f);
  EXPECT_EQ(coil->GetComponentInChildren<LightningBolt>()->destination, Target()->object);
  EXPECT_TRUE(Target()->object->GetComponentInChildren<ParticleSystem>()) << "the spark rides on the target";
  EXPECT_EQ(DamageIn(8), 5 * 4) << "after the first strike, which is at once";
  EXPECT_FALSE(coil->GetComponentInChildren<LightningBolt>());
}

}  // namespace
}  // namespace korvane
