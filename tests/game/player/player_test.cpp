/*
 * Flies the real player's ship through whole scenes and checks lives, shields, skills, weapon
 * levels, engine bonuses, the partner ship and the lines written to the log. A test first sets the
 * saved game, the mode and the online state, because the ship is built from them when Fly loads
 * the scene; changes meant for the build have no place after it. It then steps time and reads the
 * result from Hub, Ship or the clocks. Log observers are installed before Fly when the lines of
 * the build matter, and after it when only later lines do. A few tests skip the flight and ask
 * FlyingSet directly which devices would fly.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/event_name.h"
#include "core/save/player_data_util.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/tables/device_sheets.h"
#include "core/tables/engine_sheets.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/pool/pool.h"
#include "engine/scene/messages.h"
#include "engine/shot/bullet.h"
#include "engine/time/local_clock.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/engine_item.h"
#include "game/fight/flying_set.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/level_manager.h"
#include "game/fight/ships/ship_skill.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/fight/skills/panel_skill_controller.h"
#include "game/fight/skills/skill_button.h"
#include "game/fight/wave_manager.h"
#include "online/state/online_state.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using enum AircraftTypeEnum;

class PlayerTest : public PlayerFixture {
 protected:
  // Must run before Fly, because the ship takes its engine bonuses while it is built. The engines
  // are Legendary, so expected values come from that column of the table.
  static void Equip(EngineTypeEnum type, std::string_view id) {
    SornCacheGame::AddEngineToInventory(type, id, 10, EngineRarity::Legendary);
    SornCacheGame::SetEngineChosen(type, 1);
  }
  // Waits out the reload, as a ship that is reloading cannot be hurt and the next hit would cost
  // nothing. The assertion leaves only this helper, so a test goes on after it fails.
  void LoseALife() {
    Hit();
    ASSERT_TRUE(StepUntil([] { return !Ship().aircraftIsReloading; }));
  }
  static int TablePower(int level) { return AirC1BataFDSheet::Get(level).mainweapon_power; }
  // A clan war collection's twelve waves, each started half a second after the one before.
  void PlayTwelveWaves() {
    std::vector<Ref<WaveManager>> waves;
    for (int i = 0; i < 12; ++i) {
      const Ref<Object> wave =
          Spawn("{WaveManager: {}, children: {Turn: {Squad: {enemy: enemies/grub, timeout: 0.1}}}}");
      waves.push_back(wave->GetComponent<WaveManager>());
    }
    // Twelve starts half a second apart take 6 seconds, and the call returns half a second after
    // the last one.
    for (const Ref<WaveManager>& wave : waves) {
      wave->StartWave();
      StepSeconds(0.5f);
    }
  }
};

TEST_F(PlayerTest, TheShipFollowsTheFirstFingerInTheSameFrameAndStaysOnScreen) {
  CacheGame::SetSpeedPlayer(0);
  Fly();
  const Vec2 start = Ship().object->Position2D();
  InputFeed::FingerDown(0, {-100, -200});
  Step();
  InputFeed::FingerDown(1, {200, 0});
  // The finger moves by 100 and 50 while the ship moves by 1 and 0.5, so 100 units of the finger
  // make one of the world. The second finger, already down, must not disturb this.
  InputFeed::FingerMove(0, {0, -150});
  Step();
  EXPECT_NEAR(glm::distance(Ship().object->Position2D(), start + Vec2(1, 0.5f)), 0, 1e-4);

  InputFeed::FingerUp(0, {0, -150});
  Step(3);
  EXPECT_NEAR(Ship().object->Position().x, start.x + 1, 1e-4)
      << "the second finger takes over without a jump";
  // From 200 to -350 asks for 5.5 units to the left, which is past the edge. The ship stops at
  // 3.04, as 3.04 + 0.21 + 0.35 = 3.6, half the width of the screen.
  InputFeed::FingerMove(1, {-350, 0});
  Step();
  // 0.21 inside the side anchors, which stand 0.35 inside the screen.
  EXPECT_NEAR(Ship().object->Position().x, -3.04f, 1e-4);
}

TEST_F(PlayerTest, AHitCostsOneLifeAndTheLastEndsTheLevel) {
  Fly();
  Hit();
  // Falls into the reload that the first hit began, so three lives become two and not one.
  Hit();
  EXPECT_EQ(Hub().Life(), 2);
  EXPECT_FALSE(MainScene::Instance()->completeWithoutDying);
  // Long enough for the reload to end, or the next hit would be lost as well.
  StepSeconds(2.6f);
  LoseALife();
  EXPECT_FALSE(IsLevelFinished());
  // Plain Hit, because after the last life there is no return to wait for.
  Hit();
  EXPECT_EQ(Hub().Life(), 0);
  EXPECT_TRUE(IsLevelFinished());
}

TEST_F(PlayerTest, RanksAddUp) {
  Fly(SkyWraith, Rank::X5, 100);
  const AircraftRow& row = AircraftSheet::Get(SkyWraith);
  // A rank keeps what the ranks below it gave, so X5 shows the sum of their bonuses in each of
  // these values.
  EXPECT_EQ(Ship().UsingSkillNumber(), row.using_skill_number + 1);
  EXPECT_EQ(Ship().SkillDuration(), row.using_skill_time + 2);
  EXPECT_EQ(Ship().UsingSkillCountdownTime(), row.using_skill_cooldown_time - 6);
  // The order matters in whole numbers: 3 / 2 taken first would be 1 and hide the bonus.
  EXPECT_EQ(Ship().powerGunActiveSkill, row.activevalue_rank_x5 * 3 / 2);
  EXPECT_NEAR(Ship().mainWeaponPower, AirC2SkyWraithSheet::Get(100).mainweapon_power * 1.25, 1);
}

// The bomber's rank C tells the debug log the uses that the table grants beside the uses that it holds.
TEST_F(PlayerTest, TheBombersFirstRankTellsTheDebugLogItsUses) {
  std::vector<std::string> lines;
  // Installed before Fly, since both lines are written while the ship is built.
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug) lines.emplace_back(line);
  });
  Fly(StarBomb);
  Log::SetObserver(nullptr);
  const int uses = AircraftSheet::Get(StarBomb).using_skill_number;
  EXPECT_THAT(lines, testing::IsSupersetOf({fmt::format("Aircraft using_skill_number: {}", uses),
                                            fmt::format("Aircraft usingSkillNumber: {}", uses)}));
}

TEST_F(PlayerTest, WeaponLevelsStayInsideTheTable) {
  Fly(BataFD, Rank::C, 29);
  EXPECT_EQ(Ship().mainWeaponSprite, "bolt_lancer_1b");
  // Added to level 29 this would overflow an int, so the sum has to be held to the table's range,
  // 0 to 240, without wrapping round.
  Ship().AddWeaponLevels(std::numeric_limits<int>::max(), false);
  EXPECT_EQ(Ship().mainWeaponPower, TablePower(240));
  Ship().AddWeaponLevels(std::numeric_limits<int>::min(), false);
  EXPECT_EQ(Ship().mainWeaponPower, TablePower(0));
}

// Its hit and its return are told by error lines, which a report of a fight carries.
TEST_F(PlayerTest, TheUltimateShieldTakesOneHitAndComesBack) {
  Fly(BataFD, Rank::X6);
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  const int lives = Hub().Life();
  Hit();
  StepSeconds(0.2f);
  EXPECT_EQ(Hub().Life(), lives);
  // The shield was spent in place of a life.
  EXPECT_FALSE(Ship().aircraftUsingUltimateShield);
  Ship().StopShootMainWeapon();
  StepSeconds(99);
  // This is about 99.2 seconds after the hit. The shield is still down here and up again 1.1
  // seconds later, so it takes about 100 seconds to return.
  EXPECT_FALSE(Ship().aircraftUsingUltimateShield);
  EXPECT_EQ(std::ranges::count(errors, "------ActiveUltimateShield"), 0);
  StepSeconds(1.1f);
  Log::SetObserver(nullptr);
  EXPECT_TRUE(Ship().aircraftUsingUltimateShield);
  EXPECT_THAT(errors,
              testing::IsSupersetOf({"aircraftUsingActiveShield: False", "------ActiveUltimateShield"}));
}

// A report of a fight names what took a life, or the ultimate shield, by its tag; a ship that the contact
// cannot hurt tells nothing.
TEST_F(PlayerTest, AHostileContactTellsTheDebugLogItsTag) {
  struct Case {
    Rank rank;
    bool isReloading;
    int lines;
  };
  for (const Case& test : {Case{Rank::C, false, 1}, Case{Rank::X6, false, 1}, Case{Rank::C, true, 0}}) {
    Fly(BataFD, test.rank);
    // Set by hand after the flight in, so that the third case meets the bullet in the middle of a
    // reload.
    Ship().aircraftIsReloading = test.isReloading;
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Debug && line.starts_with("Player Trigger")) lines.emplace_back(line);
    });
    Hit();
    Log::SetObserver(nullptr);
    // Builds a list of that many equal lines: one for a life or a shield taken, none for the
    // reloading ship.
    EXPECT_EQ(lines, std::vector<std::string>(test.lines, "Player Trigger EnemyBullet"))
        << "rank " << EnumName(test.rank) << (test.isReloading ? ", reloading" : "");
  }
}

// A wing's card taken names itself in the error log; a ship's card writes nothing there.
TEST_F(PlayerTest, AWingCardTakenTellsTheErrorLogItsKey) {
  Fly();
  std::vector<std::string> cards;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line.starts_with("Card")) cards.emplace_back(line);
  });
  // The ship's card stands between the two wing cards, so a line from it would break the expected
  // pair.
  for (const char* card : {"items/card_wing1", "items/card_plane2", "items/card_wing2"}) {
    ItemController::Spawn(Template::Named(card), Ship().object->Position());
    Step(3);
  }
  Log::SetObserver(nullptr);
  EXPECT_THAT(cards, testing::ElementsAre("CardWing1OfJustice", "CardWing2OfRedemption"));
}

TEST_F(PlayerTest, OneShieldsEndLeavesAnotherUp) {
  Fly(SkyWraith);
  // The two shields start 3 seconds apart. The hit at second 6 must find one still up whatever the
  // other has done, and by about second 8.1 both are over.
  Ship().ActiveShieldSuperArmor();
  StepSeconds(3);
  Ship().UseActiveSkill();
  StepSeconds(3);
  Hit();
  EXPECT_EQ(Hub().Life(), 3);
  StepSeconds(2.1f);
  Hit();
  EXPECT_EQ(Hub().Life(), 2);
}

TEST_F(PlayerTest, TheSlowDownSurvivesAPauseButNeverEndsOne) {
  Fly();
  Ship().UseActiveSkill();
  // The skill halves the game's speed and doubles the pilot's clock, 0.5 * 2 = 1, so the ship
  // itself keeps its pace.
  EXPECT_EQ(Time::Scale() * Clocks::Scale(MainScene::clockPlayer), 1);
  Time::SetScale(0);
  StepSeconds(1);
  // Whoever ends a pause writes 1, and the running slow-down has to bring back its own 0.5 after
  // that.
  Time::SetScale(1);
  StepSeconds(1);
  EXPECT_EQ(Time::Scale(), 0.5f);

  Time::SetScale(0);
  StepSeconds(4);
  // The slow-down ran out during this pause. It gives the pilot's clock back its 1 but must leave
  // the game's 0 alone, or the game would start moving under the pause.
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Clocks::Scale(MainScene::clockPlayer), 1);
}

// In a 2v2 match each use stops the teammate's ship's slow-down, which brings the game and the pilot's clock
// back to 1 at once: the game may not stay slowed with the pilot's own clock at 1, which would slow his own
// ship and bullets with the enemy.
TEST_F(PlayerTest, AStopFromTheOtherShipEndsTheSlowDownForGood) {
  GameContext::modeGamePlay = Mode::PVP2vs2;
  Online::Edit().coop.myIndex = 1;
  Fly();
  PanelSkillController& panel = *MainScene::Instance()->skillControllerScript;
  const Ref<SkillButton> button = Scenes::FindByName("shipButton")->GetComponent<SkillButton>();
  // The button begins on its cooldown, and a press before its end would not start the skill.
  ASSERT_TRUE(StepUntil([&] { return !button->IsCoolingDown(); }));
  panel.BtnUseSkill();
  StepSeconds(1);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Clocks::Scale(MainScene::clockPlayer), 1);
  // Goes past the time when the skill would have ended by itself, so that a late ending cannot
  // change either scale again.
  StepSeconds(6);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Clocks::Scale(MainScene::clockPlayer), 1);
}

TEST(ShipSkillTest, ALongerSkillFiresWholeVolleysMore) {
  // Forty bullets in 5 seconds are 8 a second, so 2 seconds more give 16, exactly two volleys of
  // 8.
  EXPECT_EQ(NumberBulletBonusTime(40, 5, 2, 8), 56);
  // One second more would give 2.4 bullets, 0.8 of a volley, which becomes a whole volley of 3.
  EXPECT_EQ(NumberBulletBonusTime(12, 5, 1, 3), 15);
  // Half a second at 2 bullets a second adds one.
  EXPECT_EQ(NumberBulletBonusTime(10, 5, 0.5f, 1), 11);
}

TEST_F(PlayerTest, EnginesRaiseTheSkillAndFullHealthBonusesGoWithTheFirstLife) {
  Equip(EngineTypeEnum::MainGunDamage, "7");
  Equip(EngineTypeEnum::ActiveSkillDamage, "3");
  Fly(BataFD, Rank::C, 240);
  EXPECT_NEAR(Ship().powerGunActiveSkill, AircraftSheet::Get(BataFD).activevalue_rank_c * 1.8, 1);
  EXPECT_NEAR(Ship().mainWeaponPower, TablePower(240) * 1.68, 1);
  EXPECT_GT(Hub().ScorePercentBonus(), 0);
  LoseALife();
  LoseALife();
  // The bonus falls from 68 to 46 percent, so 22 of it hung on full health. Two lives are lost to
  // show that it is taken away once: a second time would leave 24.
  EXPECT_NEAR(Ship().mainWeaponPower, TablePower(240) * 1.46, 1);
  EXPECT_EQ(Hub().ScorePercentBonus(), 0);
}

TEST_F(PlayerTest, ABackupShipHasOneLifeAndNoEngineBonusTwice) {
  Equip(EngineTypeEnum::EquipmentDropChance, "4");
  Equip(EngineTypeEnum::ItemDropChance, "5");
  Equip(EngineTypeEnum::GoldDropChance, "6");
  CacheGame::SetNumItemPowerUpUse(2);
  Fly();
  EXPECT_EQ(Ship().mainWeaponPowerLevel, 6);
  // Reads through Hub at each call, so the second reading sees whatever the change of ship has put
  // in place.
  const auto bonuses = [] {
    return std::tuple(Hub().engineItem->percentBonusDamageToBoss, Hub().engineItem->timeBonusActiveShield,
                      Hub().CoinPercentBonus());
  };
  const auto before = bonuses();
  // Leaves the slow-down running while the ship is exchanged; the last check wants the pilot's
  // clock back at 1.
  Ship().UseActiveSkill();

  // The flag goes up before the backup is built, and the ship that comes out has one life in place
  // of three.
  Hub().usingAircraftBackup = true;
  Hub().InitAircraftBackup(ToInt(SkyWraith));
  Step();
  EXPECT_EQ(Ship().aircraftType, SkyWraith);
  // The power-ups bought for the first ship do not pass to the backup.
  EXPECT_EQ(Ship().mainWeaponPowerLevel, 0);
  EXPECT_EQ(Hub().Life(), 1);
  // Building a second ship loads the engines again, and their bonuses must not be added on top of
  // the first ones.
  EXPECT_EQ(bonuses(), before);
  EXPECT_EQ(Clocks::Scale(MainScene::clockPlayer), 1);
}

TEST_F(PlayerTest, TheUnarmedCraftHoldsItsFire) {
  GameContext::modeGamePlay = Mode::Extra;
  VellCacheGame::typeModeExtra = Type_Mode_Extra::Wing;
  Fly(SkyWraith, Rank::X);
  Ship().UseActiveSkill();
  StepSeconds(2);
  // Holds for the skill as well as the main gun, as the skill was used 2 seconds ago.
  EXPECT_TRUE(Bullet::Supply().Spawned().empty());
  // The mode sets its own lives and skill uses, in place of what rank X would give.
  EXPECT_EQ(Hub().Life(), 10);
  EXPECT_EQ(Ship().UsingSkillNumber(), 5);
}

TEST_F(PlayerTest, ThePartnerFliesBesideWithHarmlessBullets) {
  GameContext::modeGamePlay = Mode::PVP2vs2;
  Online::Edit().coop.myIndex = 1;
  Fly(BataFD, Rank::SS);
  PlayerInit& partner = *AllPlayerManager::Instance()->playerCoop;
  EXPECT_EQ(Hub().Life(), 3);
  EXPECT_NEAR(partner.aircraft->object->Position().x - Ship().object->Position().x, 2.68f, 1e-4);

  Messages::Send(EventName::UDP::AddPowerUp, 3);
  // Far outside the screen, so the partner has to stop at the same edge as the pilot's ship, 3.04.
  partner.playerControllerScript->PlayerCoOpMove(99, 0);
  partner.playerControllerScript->PlayerDie(true);
  StepSeconds(0.5f);
  EXPECT_EQ(partner.aircraft->mainWeaponPowerLevel, 3);
  EXPECT_NEAR(partner.aircraft->object->Position().x, 3.04f, 1e-4);
  int partnersBullets = 0;
  for (const Ref<Object>& bullet : Bullet::Supply().Spawned()) {
    const BulletPlayerValue& value = *bullet->GetComponent<BulletPlayerValue>();
    const bool isPartners = value.PlayerInitIns() == &partner;
    // Works both ways: the partner's bullets carry no power, and each of the pilot's own does.
    EXPECT_EQ(value.power == 0, isPartners);
    partnersBullets += isPartners;
  }
  // Without this the loop would pass even if the partner had never fired.
  EXPECT_GT(partnersBullets, 0);
}

// The build names both ships in the debug log, and a power-up passed on by the partner its amount.
TEST_F(PlayerTest, TheBuildsAndThePartnersPowerUpWriteTheirLines) {
  GameContext::modeGamePlay = Mode::PVP2vs2;
  std::vector<std::string> lines;
  // Takes lines of every level, and each expected one has to come exactly once.
  Log::SetObserver([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  Fly(SkyWraith, Rank::SS);
  Messages::Send(EventName::UDP::AddPowerUp, 3);
  Log::SetObserver(nullptr);
  for (const std::string_view line : {"typeAircraftCampaignInit:SkyWraith", "typeAircraft2v2Init:BataFD",
                                      "============ duoc cong them amount power up : 3"})
    EXPECT_EQ(std::ranges::count(lines, line), 1) << line;
}

// A wingman on trial is built at the top level, which the log gives with its side.
TEST_F(PlayerTest, AWingmanOnTrialWritesItsLevelAsAnError) {
  CacheGame::SetWingManUserTry(ToInt(WingmanTypeEnum::Lazer));
  GameContext::typeOpenPopupFromTry = GameContext::TypeOpenPopupFromTry::Wingman;
  GameContext::typeTryWingman = GameContext::TypeTryWingman::Right;
  LoadScene("LevelTryPlane");
  std::vector<std::string> errors;
  // Installed after the scene has loaded, so that the list holds only what this one call to
  // OfLocalPlayer writes.
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  const FlyingSet set = FlyingSet::OfLocalPlayer();
  Log::SetObserver(nullptr);
  EXPECT_EQ(set.rightWingman.level, 240);
  EXPECT_EQ(errors, std::vector<std::string>{"mainWeaponPowerLevelInitWingmanRight 240"});
}

// Each kind of engine that the ship flies without is named by an error line, in the order of loading.
TEST_F(PlayerTest, EachKindOfEngineLeftOutIsWrittenAsAnError) {
  Equip(EngineTypeEnum::MainGunDamage, "1");
  Equip(EngineTypeEnum::ActiveSkillDamage, "3");
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line.starts_with("Engine ")) errors.emplace_back(line);
  });
  Fly();
  Log::SetObserver(nullptr);
  const std::vector<std::string> missing = {"Engine AdvancedCircuit null", "Engine ExtendContainer null",
                                            "Engine ImprovedEnegy null", "Engine StrikerGun null"};
  // The two kinds fitted above are absent from the list, and comparing whole lists checks the
  // order too.
  EXPECT_EQ(errors, missing);
}

TEST_F(PlayerTest, APartnersBadProfileStillGivesAShip) {
  PlayerProfileData profile;
  // Out of range on both sides: rank 99 is held to X6, the highest, and level -7 to 0.
  profile.listRankPlane = {99};
  profile.listLevelPlane = {-7};
  profile.selectedLeftWingman = 40;
  profile.selectedWing = -1;
  // None of these numbers gives a ship of its own here, so each falls back to ship 1.
  for (const int type : {0, 4, 13}) {
    profile.selectedShip = type;
    const FlyingSet set = FlyingSet::OfPartner(profile);
    EXPECT_EQ(set.ship, (FlyingDevice{1, Rank::X6, 0})) << type;
    EXPECT_FALSE(set.leftWingman || set.wing);
  }
}

// The saved game, a file or the server's copy of it, may name any device: a ship that the game lacks flies as
// the first, and a wingman or a wing that it lacks is none, in the campaign as in a tournament.
TEST_F(PlayerTest, ChoicesOfDevicesThatTheGameLacksFlyTheFirstShipWithoutEscorts) {
  for (const Mode mode : {Mode::Campaign, Mode::Tournament}) {
    GameContext::modeGamePlay = mode;
    for (const int type : {0, 13, 99, -4}) {
      // The campaign and the tournament keep separate choices, so both sets get the bad number and
      // each mode reads its own.
      CacheGame::SetSpaceShipUserSelected(type);
      CacheGame::SetWingManLeftUserSelected(type);
      CacheGame::SetWingManRightUserSelected(type);
      CacheGame::SetWingUserSelected(type);
      CacheGame::SetSpaceShipTournament(type);
      CacheGame::SetWingManLeftTournament(type);
      CacheGame::SetWingManRightTournament(type);
      CacheGame::SetWingTournament(type);
      const FlyingSet set = FlyingSet::OfLocalPlayer();
      EXPECT_EQ(set.ship.type, 1) << type;
      EXPECT_FALSE(set.leftWingman || set.rightWingman || set.wing) << type;
    }
  }
  GameContext::modeGamePlay = Mode::Campaign;
}

TEST_F(PlayerTest, TournamentsAndEventsLendTheirOwnDevices) {
  CacheGame::SetSpaceShipLevel(BataFD, 17);
  CacheGame::SetNumItemPowerUpUse(2);
  GameContext::modeGamePlay = Mode::Tournament;
  // The lent ship ignores the saved level 17 and the power-ups: type 1, rank X, level 240.
  EXPECT_EQ(FlyingSet::OfLocalPlayer().ship, (FlyingDevice{1, Rank::X, 240}));
  GameContext::modeGamePlay = Mode::pvp;
  // In this mode the pilot's own ship flies at its saved 17, and the two power-ups are not added.
  EXPECT_EQ(FlyingSet::OfLocalPlayer().ship.level, 17);
  GameContext::modeGamePlay = Mode::Events;
  EXPECT_EQ(FlyingSet::OfLocalPlayer().rightWingman, (FlyingDevice{9, Rank::SS, 180}));
}

TEST_F(PlayerTest, AShipOnTrialFliesAtTheTopLevelOnTopOfItsOwn) {
  CacheGame::SetSpaceShipLevel(SkyWraith, 12);
  CacheGame::SetSpaceShipUserTry(ToInt(SkyWraith));
  GameContext::typeOpenPopupFromTry = GameContext::TypeOpenPopupFromTry::Aircraft;
  LoadScene("LevelTryPlane");
  // The ship's own 12 levels are added to the 240 of the trial: 252, more than the weapon table's
  // last row.
  EXPECT_EQ(FlyingSet::OfLocalPlayer().ship, (FlyingDevice{ToInt(SkyWraith), Rank::X, 252}));
}

TEST_F(PlayerTest, DeathBonusesCountFiveTimesAndThoseForLowLifeOnce) {
  Equip(EngineTypeEnum::MainGunDamage, "1");
  Equip(EngineTypeEnum::SecondGunDamage, "14");
  Fly(BataFD, Rank::C, 240);
  // A reference into the gun's shot list, so the later checks see the delay as it is then; the
  // copy on the next line keeps the first value.
  const float& delay = Ship().object->GetComponentInChildren<UbhShotCtrl>()->m_shotList.at(0).m_afterDelay;
  const float firstDelay = delay;
  // Three lives become nine, which leaves room for six deaths with three lives still in hand.
  Hub().ChangeNumberLife(6);
  for (int lost = 0; lost < 6; ++lost)
    Hub().ChangeNumberLife(-1);
  // Six deaths, but only five count: 46 percent and 5 * 6 make 76, where a sixth would give 82.
  EXPECT_NEAR(Ship().mainWeaponPower, TablePower(240) * (1.46 + 5 * 0.06), 1);
  // Three lives are not yet low, so the second engine has changed nothing.
  EXPECT_EQ(delay, firstDelay);
  Hub().ChangeNumberLife(-1);
  Hub().ChangeNumberLife(-1);
  // One life is left now. The rate of fire rises by the table's percentage, which divides the
  // delay, and it does so once although the count changed twice.
  EXPECT_FLOAT_EQ(delay, firstDelay / (1 + EngineRarityStatSheet::Get("14").Legendary / 100));
}

TEST_F(PlayerTest, ABeamBreaksTheUltimateShieldUnlessAnotherIsUpAndThenTakesALife) {
  Fly(BataFD, Rank::X);
  const int lives = Hub().Life();
  const auto burn = [this] {
    Ship().HitByBeam();
    StepSeconds(0.2f);
  };
  // With another shield up, the beam must not touch the ultimate one.
  Ship().SetActiveShield(ShieldSource::WingSkill, true);
  burn();
  EXPECT_TRUE(Ship().aircraftUsingUltimateShield);
  Ship().SetActiveShield(ShieldSource::WingSkill, false);
  // Now the ultimate shield is alone, and this burn spends it in place of a life.
  burn();
  EXPECT_EQ(Hub().Life(), lives);
  // Two burns in quick succession cost one life between them, because for a short while after a
  // loss the ship cannot be hurt again.
  burn();
  burn();
  EXPECT_EQ(Hub().Life(), lives - 1);
}

// A scorcher's pulse takes a life from a ship strictly inside its radius (1.9), none from one on its edge;
// with the ultimate shield up, the pulse breaks the shield and then takes the life in the same pulse.
TEST_F(PlayerTest, AScorchersPulseBurnsOnlyAShipInsideItsRadius) {
  const struct {
    Rank rank;
    float distance;
    int lost;
  } cases[] = {{Rank::C, 1.9f, 0}, {Rank::C, 1.88f, 1}, {Rank::X, 1.5f, 1}};
  // At 1.9 the ship is on the edge and keeps its life, and at 1.88 it is inside. The third case
  // carries the shield and still loses one.
  for (const auto& [rank, distance, lost] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", ToInt(rank), distance));
    Fly(BataFD, rank);
    ASSERT_EQ(Ship().aircraftUsingUltimateShield, rank == Rank::X);
    // The ship's own bullets would otherwise hit the scorcher just above it.
    Hub().playerControllerScript->PlayerStopShoot();
    const Ref<Object> spawned =
        Pool::Named("EnemyPool").Spawn(Template::Named("enemies/energy/scorcher"), {0, 2, 0});
    const Ref<EnemyAction2017> scorcher = spawned->GetComponent<EnemyAction2017>();
    scorcher->newPath_Loop = Template::Named("paths/beat");
    scorcher->posStartPathLoop = {0, 2, 0};
    // Comes after the path and its start are set, so that the enemy starts again with them.
    scorcher->Restart();
    Step(2);
    const int lives = Hub().Life();
    scorcher->GetActionByName("Attack")->Raise();
    // Its charge stops it; the ship waits below it, silent, and no finger moves it.
    for (int frame = 0; frame < 60 * 3; ++frame) {
      // Set anew before each step, so the distance stays exact even if the scorcher moves; 180
      // frames are 3 seconds.
      Ship().object->SetPosition2D(scorcher->object->Position2D() - Vec2{0, distance});
      Step();
    }
    EXPECT_EQ(lives - Hub().Life(), lost);
    // Removes the scorcher before the next case brings its own.
    scorcher->Die(EnemyKilledBy::DeadZone);
  }
}

// War Turtle's vortex laser: while the shield lasts, the beam burns on it without spending it.
TEST_F(PlayerTest, ABeamThatDoesNotSpendTheUltimateShieldIsHeldOffForAsLongAsItLasts) {
  Fly(BataFD, Rank::X);
  const int lives = Hub().Life();
  ASSERT_TRUE(Ship().aircraftUsingUltimateShield);
  for (int burn = 0; burn < 20; ++burn) {
    // The argument marks a beam that does not spend the shield, so twenty burns in a row change
    // nothing.
    Ship().HitByBeam(false);
    Step();
  }
  EXPECT_TRUE(Ship().aircraftUsingUltimateShield);
  EXPECT_EQ(Hub().Life(), lives);
  Ship().HideUltimateShield();
  // Hiding the shield does not lay the ship open at once, and a beam before that would be held off
  // and take no life.
  ASSERT_TRUE(StepUntil([] { return !Ship().IsShielded(); }));
  Ship().HitByBeam(false);
  StepSeconds(0.2f);
  EXPECT_EQ(Hub().Life(), lives - 1) << "once the shield is down it is an ordinary beam";
}

TEST_F(PlayerTest, AVipStartsStrongerAndWithPowerUpsFalling) {
  Online::Edit().account.vip.damePlaneRate = 0.5f;
  Online::Edit().account.vip.itempPowerUpDrop = 2;
  Fly();
  // The rate of 0.5 raises the table's power by half. The level is read from the ship because the
  // start may already have raised it.
  EXPECT_EQ(Ship().mainWeaponPower, TablePower(Ship().mainWeaponPowerLevel) * 3 / 2);
  EXPECT_EQ(Scenes::FindAllByTag("Item").size(), 2u);
}

// Each effect drawn tells the error log its name.
TEST_F(PlayerTest, EndlessAmmunitionIsDrawnOnlyForTheMainGun) {
  using Gun = TypeGunPlayerShotBulletHell;
  Fly();
  MainScene& scene = *MainScene::Instance();
  scene.isFreezeAmmo = scene.isFlameAmmo = scene.isCriticalAmmo = true;
  // At 100 percent the draw cannot fail, so the test does not depend on chance. The flame is
  // switched on but gets no percentage, and no bullet here carries it.
  scene.percentFreezeAmmo = scene.percentCriticalAmmo = 100;
  BulletPlayerValue& bullet = *Spawn("extends: player/bullets/bolt")->GetComponent<BulletPlayerValue>();
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  for (const auto& [mode, gun, freezes] : {std::tuple(Mode::EndLess, Gun::AircraftMainPower, true),
                                           std::tuple(Mode::EndLess, Gun::WingmanMainPower, false),
                                           std::tuple(Mode::Campaign, Gun::AircraftMainPower, false)}) {
    GameContext::modeGamePlay = mode;
    errors.clear();
    // The same bullet is started three times. The first start sets freeze and critical, so the
    // later two also show that a start clears what the last one left.
    bullet.SetValueStart({}, 1, &Hub(), gun);
    EXPECT_EQ(bullet.isFreezeAmmo, freezes);
    EXPECT_EQ(bullet.isCriticalAmmo, freezes);
    EXPECT_FALSE(bullet.isFlameAmmo);
    const std::vector<std::string> drawn = {"Freeze", "Critical"};
    EXPECT_EQ(errors, freezes ? drawn : std::vector<std::string>());
  }
  Log::SetObserver(nullptr);
}

TEST_F(PlayerTest, ARuneThatTheServerDoesNotKnowDoesNothing) {
  GameContext::modeGamePlay = Mode::ClanWarBoss;
  Online::Picks().runeClanWarUse = "dimension";
  Online::Picks().isUseRuneClanWar = true;
  Fly();
  // The wish to use the rune is withdrawn while the level is built.
  EXPECT_FALSE(Online::Picks().isUseRuneClanWar);
}

TEST_F(PlayerTest, TheTwelfthWaveOfACollectionEndsInTheVictoryFlight) {
  GameContext::modeGamePlay = Mode::ClanWarCollection;
  Fly();
  // The level's own enemies have to be there before the collection's waves begin.
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  PlayTwelveWaves();
  // The twelfth wave started half a second before this, so the ship still obeys 4.5 seconds after
  // that start and has been taken over by second 5.
  StepSeconds(4);
  EXPECT_FALSE(Ship().aircraftIsStopMove);
  StepSeconds(0.5f);
  EXPECT_TRUE(Ship().aircraftIsStopMove);
}

// A clan-war level that is won goes on to its result as won when the connection is lost in its last seconds,
// where the result screen reports the win: the level left for home, or for a lost result, and the win was
// never counted.
TEST_F(PlayerTest, AClanWarLevelWonEndsAsWonThoughTheConnectionIsLostMeanwhile) {
  for (const Mode mode : {Mode::ClanWarCollection, Mode::ClanWarBoss}) {
    SCOPED_TRACE(static_cast<int>(mode));
    GameContext::modeGamePlay = mode;
    // The picks outlive a level, so a win kept from the first mode would let the second pass
    // without one.
    Online::Picks().winCollection = false;
    Fly();
    Spawn("MainSceneVellqo: {}");
    if (mode == Mode::ClanWarCollection) {
      PlayTwelveWaves();
    } else {
      // This mode has no twelve waves to play here, so the victory is announced directly.
      LevelManager::Current()->OnGameStateChange.Raise(GameStateType::Victory);
      StepSeconds(1.5f);
    }
    // Comes after the win and before the level has left for its result, which is the gap that this
    // test is about.
    Online().account.session.connectionChanged.Raise();
    StepSeconds(10);
    EXPECT_EQ(Scenes::Current(), "ClanWarEndGame");
    EXPECT_TRUE(Online::Picks().winCollection);
  }
}

}  // namespace
}  // namespace korvane
