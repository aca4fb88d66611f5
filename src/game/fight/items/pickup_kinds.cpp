/*
 * Ties a pickup's key to its sound, its flash and the function that gives its reward, all in the
 * one constant table kKinds that FindPickupKind searches. The grant functions share one signature
 * so that they fit the table, and each ignores the argument it has no use for. Some rewards act on
 * the ship at once, while others raise counters of the HUD or the scene. Of those, the item count
 * and the list of engines wait in MainScene until LevelSettlement moves them into the saved game.
 */
#include "game/fight/items/pickup_kinds.h"

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "game/fight/battle.h"
#include "game/fight/extra_modes/panel_resource_new_mode_extra.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/items/coin_mix.h"
#include "game/fight/items/damage_bullet_item_config.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

using Item = const ItemController&;
using Damage = DamageBulletItemConfig;

constexpr int kPowerUpLevels = 3;
constexpr int kTutorialPowerUpLevels = 5;

// The enumerator's own number is the amount of gold, so a change to the values of Coin changes
// what coins pay.
template <Coin kCoin>
void GrantGold(Item, Aircraft&) {
  PanelUITop::Instance()->SetTextCoin(static_cast<int>(kCoin), true);
}

void GrantGem(Item, Aircraft&) {
  PanelUITop::Instance()->SetTextGem(1);
}

void GrantEnergy(Item, Aircraft&) {
  PanelUITop::Instance()->SetUiAddEnergy();
}

// Towards the collector's achievement.
void CountCollected(Item, Aircraft&) {
  // LevelSettlement pays this count by its growth since the last payment. It must not be lowered
  // on its own: StartOver() zeroes it together with the tally that remembers what was paid.
  ++MainScene::Instance()->collectItemNum;
}

void GrantLife(Item item, Aircraft& ship) {
  ship.playerInitScript->ChangeNumberLife(1);
  CountCollected(item, ship);
}

void GrantSkillUse(Item item, Aircraft& ship) {
  ship.ChangeUsingSkillNumber(1);
  CountCollected(item, ship);
}

// The tutorial asks for 5 weapon levels, any other fight for 3. The second argument is true only
// in a PVP2vs2 fight outside the tutorial. The count in GameContext rises in either case.
void GrantPowerUp(Item item, Aircraft& ship) {
  ++GameContext::numItemPowerGet;
  const bool isTutorial = GameContext::inSceneTutorial();
  ship.AddWeaponLevels(isTutorial ? kTutorialPowerUpLevels : kPowerUpLevels,
                       !isTutorial && IsMode(Mode::PVP2vs2));
  CountCollected(item, ship);
}

// The order matters here and in the three weapons below: the table of damages is loaded before its
// value is read, and the ship has that value before it fires. The sound played here comes on top
// of the one in the pickup's row.
void GrantBomb(Item, Aircraft& ship) {
  Damage::LoadData();
  ship.damageSuperBoom = Damage::damageSuperBomb;
  SoundManager::SoundGetItemBomb();
  ship.SuperBoom();
}

// Plays no sound itself, so the row's SoundGetItem is the only one that this table gives the
// missiles.
void GrantMissiles(Item, Aircraft& ship) {
  Damage::LoadData();
  ship.damageHeatMissile = Damage::damageHommingMissile;
  ship.ShotHeatMissileGun();
}

void GrantLaser(Item, Aircraft& ship) {
  Damage::LoadData();
  ship.damageLaserBeam = Damage::damageLazerBeam;
  SoundManager::SoundGetItemLaser();
  ship.ShotLaserBeam();
}

void GrantWaveCutter(Item, Aircraft& ship) {
  Damage::LoadData();
  ship.damageWaveCutter = Damage::damageWaveCutter;
  SoundManager::SoundGetItemWaveCutter();
  ship.ShotWaveCutterGun();
}

void GrantArmor(Item, Aircraft& ship) {
  ship.ActiveShieldSuperArmor();
}

// Serves all three timer keys. The seconds come from the item's timeRush and are not read from the
// key, so a template named "ItemTimer5s" that leaves the default adds 0.2. Without the extra
// mode's panel the pickup gives nothing.
void GrantTime(Item item, Aircraft&) {
  if (const Ref<PanelReSourceNewModeExtra> panel = PanelReSourceNewModeExtra::Instance()) {
    panel->SetNumberResourceNewModeExtra(Mode_Extra::Timer, item.timeRush);
  }
}

// The card's type is a template argument because a row holds a plain function pointer, which can't
// carry a value of its own. Each type thus gets its own function.
template <AircraftTypeEnum kType>
void GrantShipCard(Item, Aircraft&) {
  PanelUITop::Instance()->SetUiAddAircraftCard(kType);
}

// A wing's card names itself in the error log as it is taken: a report tells which wing gained.
template <WingTypeEnum kType>
void GrantWingCard(Item item, Aircraft&) {
  Log::Error("{}", item.typeItem);
  PanelUITop::Instance()->SetUiAddWingCard(kType);
}

// The day's count is raised and saved at once, but the engine itself only joins the scene's list.
// It reaches the inventory when LevelSettlement pays Haul::Engines.
void GrantEngine(Item item, Aircraft&) {
  const Ref<MainScene> scene = MainScene::Instance();
  CacheGame::SetNumEngineToDay(++scene->numberEngineToday);
  scene->listBaseEngines.emplace_back(item.engineID, item.starLevel, item.engineRarity, item.engineType);
  PanelUITop::Instance()->SetUiAddEngineItem(item.engineID, ToInt(item.engineRarity));
}

void GrantEventToken(Item, Aircraft&) {
  PanelUITop::Instance()->SetTextResourcesEvents(1);
}

void GrantRotateEventToken(Item, Aircraft&) {
  PanelUITop::Instance()->SetTextResourcesEventRotate(1);
}

// For rows that differ only in key and grant. Taking the grant's type from PickupKind keeps this
// in step if the signature changes.
constexpr PickupKind Gear(std::string_view key, decltype(PickupKind::grant) grant) {
  return {key, &SoundManager::SoundGetItem, &EffectList::playerTriggerItem, grant};
}

// As Gear, but with the sound of a resource.
constexpr PickupKind Resource(std::string_view key, decltype(PickupKind::grant) grant) {
  return {key, &SoundManager::SoundGetReSource, &EffectList::playerTriggerItem, grant};
}

// Keys are compared whole and by case with an item's typeItem, so renaming one here orphans the
// templates that use it. Of two equal keys the first row would win. Whoever plays a row must check
// its sound for null, as the coins have none; flash and grant are set in every row.
constexpr PickupKind kKinds[] = {
    {"CoinCopper", nullptr, &EffectList::playerTriggerCoin, GrantGold<Coin::Copper>},
    {"CoinSilver", nullptr, &EffectList::playerTriggerCoin, GrantGold<Coin::Silver>},
    {"CoinGold", nullptr, &EffectList::playerTriggerCoin, GrantGold<Coin::Gold>},
    {"CoinDiamond", nullptr, &EffectList::playerTriggerCoin, GrantGold<Coin::Diamond>},
    {"Gem", &SoundManager::SoundGetCoinSmall, &EffectList::playerTriggerGem, GrantGem},
    {"PowerUp", &SoundManager::SoundGetItem, &EffectList::playerTriggerPowerUp, GrantPowerUp},
    Gear("Life", GrantLife),
    Gear("ActiveSkill", GrantSkillUse),
    Gear("SpeedShot", CountCollected),
    Gear("ItemBulletSuperBoom", GrantBomb),
    Gear("ItemBulletHeatMissile", GrantMissiles),
    Gear("ItemBulletLaserBeam", GrantLaser),
    Gear("ItemBulletWaveCutter", GrantWaveCutter),
    Gear("ItemBulletSuperArmor", GrantArmor),
    Resource("Energy", GrantEnergy),
    Resource("ItemTimer5s", GrantTime),
    Resource("ItemTimer2s", GrantTime),
    Resource("ItemTimer0.5s", GrantTime),
    Resource("CardPlane1_BataFD", GrantShipCard<AircraftTypeEnum::BataFD>),
    Resource("CardPlane2_SkyWraith", GrantShipCard<AircraftTypeEnum::SkyWraith>),
    Resource("CardPlane3_FuryOfAres", GrantShipCard<AircraftTypeEnum::FuryOfAres>),
    Resource("CardPlane6_MacBird", GrantShipCard<AircraftTypeEnum::MacBird>),
    Resource("CardPlane7_TwilightX", GrantShipCard<AircraftTypeEnum::TwilightX>),
    Resource("CardWing1OfJustice", GrantWingCard<WingTypeEnum::WingOfJustice>),
    Resource("CardWing2OfRedemption", GrantWingCard<WingTypeEnum::WingOfRedemption>),
    Resource("EngineItem", GrantEngine),
    Resource("ItemEvents", GrantEventToken),
    Resource("ItemEventRotate", GrantRotateEventToken),
};

}  // namespace

// Searches row by row, which is enough for a table this short. The result points into the constant
// table, so it stays valid as long as the program runs and is never freed by the caller.
const PickupKind* FindPickupKind(std::string_view key) {
  const PickupKind* kind = std::ranges::find(kKinds, key, &PickupKind::key);
  return kind == std::end(kKinds) ? nullptr : kind;
}

}  // namespace korvane
