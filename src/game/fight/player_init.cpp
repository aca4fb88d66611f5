/*
 * Builds a player's ship, wingmen and wing from a FlyingSet and gives them their levels, power,
 * skill uses and lives. InitPlayer chooses between the partner's copy, the extra mode with its
 * fixed ship and the ordinary build, then hands the ship to PlayerController and lets the wingmen
 * move. The lives are kept here: PlayerController reports a loss through ChangeNumberLife and
 * reads the count back. When a backup ship comes in, InitAircraftBackup repeats the steps that
 * belong to the ship and keeps the escorts.
 */
#include "game/fight/player_init.h"

#include "core/event_name.h"
#include "core/home_init_data.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/scene/messages.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/engine_item.h"
#include "game/fight/flying_set.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/skills/panel_skill_controller.h"
#include "game/fight/wingmen/wingman.h"
#include "game/fight/wingmen/wingman_move.h"
#include "game/fight/wings/wing.h"
#include "kit/delay.h"
#include "online/clan_war/clan_war_fight.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

constexpr int kLowLife = 2;
constexpr int kPremiumLives = 2;
constexpr int kExtraModeLives = 10;
constexpr int kTutorialLives = 999;
constexpr float kRoyalCoinBonus = 0.3f;

constexpr float kTutorialBannerDelay = 0.75f;
constexpr float kTutorialIntroDelay = 3.5f;
constexpr Vec3 kTutorialBannerPlace{0, 3, 0};
constexpr float kVipDropHeight = 6;

// The partner flies see-through and behind, so that nobody mistakes it for their own ship.
constexpr float kPartnerAlpha = 0.66f;
constexpr float kPartnerParticleAlpha = 0.1f;
constexpr int kPartnerOrderShift = -20;

// Inactive children are included, so parts that are switched on later are faded as well. It
// reaches just what is built by now, so it must come after the ship and the escorts. Alpha is
// multiplied: 0.5 becomes 0.33, or 0.05 for particles. Shifting each order by the same -20 keeps
// the parts' order among themselves.
void ShowAsPartner(const Object& player) {
  for (const Ref<Renderer>& renderer : player.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    renderer->color.a *= renderer.As<ParticleSystem>() ? kPartnerParticleAlpha : kPartnerAlpha;
    renderer->sortingOrder += kPartnerOrderShift;
  }
}

void CountEndlessRun(const FlyingSet& set) {
  HaskCacheGame::SetNumberPlayLevelEndless(BoundedSum(HaskCacheGame::GetNumberPlayLevelEndless(), 1));
  for (const Device device :
       {Device(DeviceKind::Aircraft, set.ship.type), Device(DeviceKind::Wingman, set.leftWingman.type),
        Device(DeviceKind::Wingman, set.rightWingman.type), Device(DeviceKind::Wing, set.wing.type)}) {
    // A type below 1 is an empty slot. Two wingmen of the same type are counted one after the
    // other, so that device is counted twice.
    if (device.type < 1) continue;
    HaskCacheGame::SetNumberDeviceUsed(device, BoundedSum(HaskCacheGame::GetNumberDeviceUsed(device), 1));
  }
}

// Without a teammate, or when the teammate's data cannot be read, a default profile is used, so
// the copy can still be built.
PlayerProfileData PartnerProfile() {
  if (!Online().coop.MyTeamate) return {};
  return PlayerDataUtil::StringToObject(Online().coop.MyTeamate->data).value_or(PlayerProfileData{});
}

Ref<PanelSkillController> SkillPanel() {
  return MainScene::Instance()->skillControllerScript;
}

}  // namespace

// Left before right, with empty slots left out, so callers can loop without checking for null.
std::vector<Ref<Wingman>> PlayerInit::Wingmen() const {
  std::vector<Ref<Wingman>> flying;
  if (leftWingman) flying.push_back(leftWingman);
  if (rightWingman) flying.push_back(rightWingman);
  return flying;
}

void PlayerInit::ChangeNumberLife(int amount) {
  // Online matches refuse extra lives, but losses still count.
  if (amount > 0 && MainScene::IsOnlineMatch()) return;
  InitLife(life + amount);
  if (!engineItem) return;
  // Tested on the new count, whichever way it changed. Going from 3 lives to 2 brings the low-life
  // bonuses and then the changes for a death; going from 4 to 3 brings just the latter.
  if (life <= kLowLife) {
    engineItem->IncreaseAircraftDamageMainWeaponWhenLowLife();
    engineItem->IncreaseAircraftAttackSpeedWhenLowLife();
  }
  if (amount < 0) {
    engineItem->DecreaseBonusWhenDie();
    engineItem->IncreaseAircraftDamageMainWeaponWhenDie();
    engineItem->IncreaseAircraftAttackSpeedMainWeaponWhenDie();
  }
}

void PlayerInit::ChangeCoinPercentBonus(float amount) {
  if (!MainScene::IsOnlineMatch()) coinPercentBonus += amount;
}

// Reads usingAircraftBackup without setting it, so it must be true before the call. Otherwise
// StartingLives would give the lives of a first ship and SetAircraftTrans would run the entry
// flight.
void PlayerInit::InitAircraftBackup(int typeAircraftBackup) {
  wingmanMoveScript->wingmanReadyMove = false;
  // InitAircraft overwrites the aircraft field, so the old object is held here for its position
  // and for Destroy.
  const Ref<Object> lostShip = aircraft->object;
  const FlyingDevice ship = FlyingSet::BackupShip(typeAircraftBackup);
  InitAircraft(ship);
  aircraft->object->SetLocalPosition(lostShip->LocalPosition());
  // The wing is a child of the lost ship and has to move to the new one before Destroy, or it
  // would go down with its parent.
  if (wing) wing->object->SetParent(aircraft->object);
  lostShip->Destroy();

  InitCarryOnItemAircraft(ship.level);
  engineItem->ReLoadData();
  playerControllerScript->SetAircraftTrans();
  if (const Ref<PanelSkillController> panel = SkillPanel()) panel->InitButtonSkill();
  wingmanMoveScript->WingmanStartMove();
  for (const Ref<Wingman>& wingman : Wingmen())
    wingman->ReloadData();
}

void PlayerInit::OnEnabled() {
  // The power-up message is meant for the partner's copy; the local ship does not subscribe.
  if (IsLocal()) return;
  Messages::Subscribe(this, EventName::UDP::AddPowerUp,
                      [this](const Message& message) { OnAddPowerUp(message.Data<int>()); });
}

void PlayerInit::OnStarted() {
  InitPlayer();
}

void PlayerInit::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PlayerInit::OnAddPowerUp(int amount) {
  Log::Debug("============ duoc cong them amount power up : {}", amount);
  if (aircraft) aircraft->AddWeaponLevels(amount, false);
}

void PlayerInit::InitPlayer() {
  // The partner's copy is tested first, so the mode decides just for the local player.
  if (!IsLocal()) {
    InitPlayerPvP2v2();
  } else if (IsMode(Mode::Extra) && VellCacheGame::typeModeExtra != Type_Mode_Extra::Aircraft) {
    InitPlayerExtraModeNotAircraft();
  } else {
    InitPlayerCampaign();
  }
  if (GameContext::inSceneTutorial()) BeginTutorial();
  // Comes after the build because the entry flight works on the finished aircraft at once.
  playerControllerScript->SetAircraftTrans();
  wingmanMoveScript->WingmanStartMove();
}

void PlayerInit::InitPlayerCampaign() {
  const FlyingSet set = FlyingSet::OfLocalPlayer();
  if (IsMode(Mode::EndLess)) CountEndlessRun(set);
  InitAircraft(set.ship);
  Log::Debug("typeAircraftCampaignInit:{}", EnumName(static_cast<AircraftTypeEnum>(set.ship.type)));
  InitEscorts(set);
  InitCarryOnItemAircraft(set.ship.level);
  InitCarryOnItemEscorts(set);
  engineItem->LoadDataStart();
  // Has to follow InitCarryOnItemAircraft, which sets the lives outright and would wipe out those
  // added by the "eternal" rune.
  if (IsMode(Mode::ClanWarBoss)) InitUseRuneClanWar();
  InitItemVip();
  if (const Ref<PanelSkillController> panel = SkillPanel()) {
    panel->InitButtonSkill();
    panel->InitButtonWingSkill();
  }
}

void PlayerInit::InitPlayerExtraModeNotAircraft() {
  const FlyingSet set = FlyingSet::OfLocalPlayer();
  // The chosen ship is ignored in favour of a fixed type, and InitCarryOnItemAircraft is not run,
  // so bought lives and skill uses do not apply. The wingmen and the wing are still the player's
  // own.
  aircraft = MakeAircraft(ToInt(AircraftTypeEnum::BataFD));
  aircraft->InitData();
  InitEscorts(set);
  InitLife(kExtraModeLives);
  InitCarryOnItemEscorts(set);
  InitItemVip();
  if (const Ref<PanelSkillController> panel = SkillPanel()) {
    panel->InitButtonSkillModeExtraNotAircraft();
    panel->InitButtonWingSkill();
  }
}

void PlayerInit::InitPlayerPvP2v2() {
  const FlyingSet set = FlyingSet::OfPartner(PartnerProfile());
  InitAircraft(set.ship);
  Log::Debug("typeAircraft2v2Init:{}", EnumName(static_cast<AircraftTypeEnum>(set.ship.type)));
  InitEscorts(set);
  // Lives and weapon levels are set directly, because InitCarryOnItemAircraft would add the VIP
  // bonuses and packs of the player on this device to the partner's ship.
  InitLife(GameContext::numLifeInitAircraftFirst);
  aircraft->AddWeaponLevels(set.ship.level, false);
  InitCarryOnItemEscorts(set);
  ShowAsPartner(*object);
}

void PlayerInit::BeginTutorial() {
  Delay(this, kTutorialBannerDelay,
        [] { EffectList::Play(&EffectList::fxStartTutorial, kTutorialBannerPlace); });
  Delay(this, kTutorialIntroDelay, [] {
    const Ref<Object> introduction = MainScene::Instance()->popupIntroduceTutorial;
    // Checked before the clock stops, so a missing popup does not leave the battle standing still
    // with nothing to show.
    if (!introduction) return;
    StopGameClock();
    introduction->SetActive(true);
  });
}

Ref<Aircraft> PlayerInit::MakeAircraft(int type) {
  // Types count from 1 and the list from 0, so type 1 takes entry 0. A type without an entry makes
  // at() throw.
  return Instantiate(listAircraftPrefab.at(type - 1), object)->GetComponent<Aircraft>();
}

void PlayerInit::InitAircraft(const FlyingDevice& ship) {
  aircraft = MakeAircraft(ship.type);
  aircraft->InitData(static_cast<AircraftTypeEnum>(ship.type), ship.rank);
}

// The aircraft must be built first, since InitWing hangs the wing under it.
void PlayerInit::InitEscorts(const FlyingSet& set) {
  leftWingman = InitWingman(TypePlaneShot::LeftWingman, set.leftWingman);
  rightWingman = InitWingman(TypePlaneShot::RightWingman, set.rightWingman);
  wing = InitWing(set.wing);
}

Ref<Wingman> PlayerInit::InitWingman(TypePlaneShot side, const FlyingDevice& chosen) {
  if (!chosen) return {};
  const Ref<Object> made = Instantiate(listWingmanPrefab.at(chosen.type - 1), wingmanMoveScript->object);
  made->SetLocalPosition(side == TypePlaneShot::LeftWingman ? WingmanMove::kLeftPlace
                                                            : WingmanMove::kRightPlace);
  const Ref<Wingman> wingman = made->GetComponent<Wingman>();
  wingman->InitData(static_cast<WingmanTypeEnum>(chosen.type), chosen.rank, side);
  return wingman;
}

Ref<Wing> PlayerInit::InitWing(const FlyingDevice& chosen) {
  if (!chosen) return {};
  const Ref<Wing> made =
      Instantiate(listWingPrefab.at(chosen.type - 1), aircraft->object)->GetComponent<Wing>();
  made->InitData(static_cast<WingTypeEnum>(chosen.type), chosen.rank, this);
  return made;
}

void PlayerInit::InitCarryOnItemAircraft(int level) {
  aircraft->AddWeaponLevels(level, false);
  aircraft->ChangeMainWeaponPowerPercent(VipBonusValue::damePlaneRate());

  int skillUses = VipBonusValue::useSkillAirCraftBonus();
  // Uses taken into the level count for the first ship outside online matches; a backup ship does
  // not get them again. With a VIP bonus of 1, 2 uses taken along, the royal pack and the
  // subscription, the sum is 1 + 2 + 1 + 1 = 5.
  if (!MainScene::IsOnlineMatch() && !usingAircraftBackup) skillUses += CacheGame::numUsingSkill();
  if (SornCacheGame::IsAlreadyBuyRoyalPack()) ++skillUses;
  if (HomeInitData::isRoyalPackSubscribed) {
    ++skillUses;
    ChangeCoinPercentBonus(kRoyalCoinBonus);
  }
  aircraft->ChangeUsingSkillNumber(skillUses);

  InitLife(StartingLives());
  const int livesSetByServer = SornCacheGame::GetCheatPlayerLife();
  // A value above 0 replaces what StartingLives gave; 0 or less leaves it.
  if (livesSetByServer > 0) life = livesSetByServer;
}

void PlayerInit::InitCarryOnItemEscorts(const FlyingSet& set) {
  if (leftWingman) leftWingman->AddPowerLevel(set.leftWingman.level);
  if (rightWingman) rightWingman->AddPowerLevel(set.rightWingman.level);
  if (wing) wing->AddPowerLevel(set.wing.level);
  // The partner's escorts keep to the levels of their own set; the VIP rates below are those of
  // the local player.
  if (!IsLocal()) return;

  for (const Ref<Wingman>& wingman : Wingmen()) {
    wingman->ChangeMainWeaponPowerPercent(VipBonusValue::dameDroneRate());
  }
  if (wing) {
    wing->ChangeUsingSkillNumber(VipBonusValue::useSkillWingBonus());
    wing->ChangePowerPercent(VipBonusValue::dameWingRate());
  }
}

// The order of the tests decides: an online match overrides the tutorial, and the tutorial
// overrides the backup ship. If the first ship's base is 3, one life-up and the premium pack make
// it 3 + 1 + 2 = 6.
int PlayerInit::StartingLives() const {
  if (MainScene::IsOnlineMatch()) return GameContext::numLifeInitAircraftFirst;
  if (GameContext::inSceneTutorial()) return kTutorialLives;
  if (usingAircraftBackup) return GameContext::numLifeInitAircraftBackup;
  return GameContext::numLifeInitAircraftFirst + CacheGame::numLifeUpUse() +
         (SornCacheGame::IsAlreadyPurchasePremiumPack() ? kPremiumLives : 0);
}

// Sets the count rather than adding to it. The partner's copy has its own count, which must not
// overwrite the local player's number in the HUD.
void PlayerInit::InitLife(int lives) {
  life = lives;
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  if (hud && IsLocal()) hud->SetTextLife(life);
}

void PlayerInit::InitUseRuneClanWar() {
  // Cleared before the early return, so that a flag from an earlier fight does not last when this
  // rune is another one or has no value.
  Online::Picks().isUseRuneClanWar = false;
  const std::string& rune = Online::Picks().runeClanWarUse;
  const std::optional<int> value = ClanWarFight::RuneValue(rune);
  if (!value) return;

  // Power runes use the value as a percentage, so 15 becomes 0.15. "reality", "eternal" and
  // "spirit" take the whole number as skill uses or lives.
  const float fraction = *value / 100.f;
  if (rune == "might") {
    aircraft->ChangeMainWeaponPowerPercent(fraction);
  } else if (rune == "dimension") {
    Online::Picks().isUseRuneClanWar = true;
  } else if (rune == "reality") {
    if (wing) wing->ChangeUsingSkillNumber(*value);
  } else if (rune == "intelligent") {
    if (wing) wing->ChangePowerPercent(fraction);
    aircraft->RaiseSkillPower(fraction);
  } else if (rune == "eternal") {
    ChangeNumberLife(*value);
  } else if (rune == "spirit") {
    aircraft->ChangeUsingSkillNumber(*value);
  }
}

void PlayerInit::InitItemVip() {
  for (int i = 0; i < VipBonusValue::itempPowerUpDrop(); ++i) {
    // The items alternate between the sides: the first at x = 1, the second at -1, the third at 1
    // again.
    const Vec3 place{i % 2 == 0 ? 1 : -1, kVipDropHeight, 0};
    ItemController::Spawn(EffectList::Instance()->itemPowerUp, place);
  }
}

void PlayerInit::Describe(Schema<PlayerInit>& s) {
  s.Base<Component>().Fields(FIELD(typePlayerByMode), FIELD(playerControllerScript).Required(),
                             FIELD(wingmanMoveScript).Required(), FIELD(engineItem), FIELD(life));
  s.Fields(FIELD(listAircraftPrefab), FIELD(listWingmanPrefab), FIELD(listWingPrefab),
           FIELD(heatMissileUbhShotCtrl), FIELD(waveCutterUbhShotCtrl), FIELD(laserBeamAirCraft));
  s.Operations(OP(ChangeNumberLife));
}
REGISTER_COMPONENT(PlayerInit);

}  // namespace korvane
