/*
 * Decides what takes off for the local player or a partner. For the local player the special cases
 * are tested in order and the first that fits wins; after them comes the player's own saved
 * choice. Numbers from the saved game or a profile are checked against the count of existing
 * devices, and one out of range becomes an empty FlyingDevice. The ship that takes off is the
 * exception, as the first ship then steps in.
 */
#include "game/fight/flying_set.h"

#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

using OnTrial = GameContext::TypeOpenPopupFromTry;
using Side = GameContext::TypeTryWingman;

constexpr int kTopLevel = 240;
constexpr int kTutorialLevelBonus = 5;
constexpr int kLevelsPerPowerUp = 3;
constexpr int kEventWingmanLevel = 180;
constexpr int kEventWingLevel = 120;

bool IsOnTrial(OnTrial kind) {
  return Scenes::Current() == "LevelTryPlane" && GameContext::typeOpenPopupFromTry == kind;
}

// The saved game, a file or the server's copy of it, may name any number: one past the game's devices is told
// in the log and is none, where the fight would look for a device that it lacks.
bool Exists(Device device) {
  // Below 1 is the usual way to say that nothing is chosen, so it gets no line in the log.
  if (device.type < 1) return false;
  if (device.type <= Device::Count(device.kind)) return true;
  Log::Warning("No {} {} to fly: the game has {}", EnumName(device.kind), device.type,
               Device::Count(device.kind));
  return false;
}

FlyingDevice Owned(Device device) {
  if (!Exists(device)) return {};
  return {device.type, CacheGame::GetDeviceRank(device), CacheGame::GetDeviceLevel(device)};
}

FlyingDevice AtItsBest(Device device) {
  if (!Exists(device)) return {};
  return {device.type, Rank::X, kTopLevel};
}

// A player always has a ship: one that the game lacks is the first.
FlyingDevice OrTheFirstShip(FlyingDevice ship, FlyingDevice (*choose)(Device)) {
  // The caller passes the rule that made its own ship, so the replacement follows it too: with
  // Owned it has the player's rank and level, with AtItsBest it has X and 240.
  return ship ? ship : choose(AircraftId(AircraftTypeEnum::BataFD));
}

AircraftTypeEnum FlyableOrFirst(int type) {
  const auto ship = static_cast<AircraftTypeEnum>(type);
  // The range is tested first, so IsFlyable is asked about existing types only.
  const bool exists = type >= 1 && type <= Device::Count(DeviceKind::Aircraft) && IsFlyable(ship);
  return exists ? ship : AircraftTypeEnum::BataFD;
}

FlyingDevice ChooseShip() {
  // Tested before trials and modes, so neither can change the tutorial's ship.
  if (GameContext::inSceneTutorial()) {
    const AircraftId first = AircraftTypeEnum::BataFD;
    // A first ship of level 3 flies here at 3 + 5 = 8.
    return {first.type, Rank::C, CacheGame::GetSpaceShipLevel(first) + kTutorialLevelBonus};
  }
  if (IsOnTrial(OnTrial::Aircraft)) {
    // A ship on trial keeps what the player has put into it, on top of the top level.
    const AircraftId tried = FlyableOrFirst(CacheGame::GetSpaceShipUserTry());
    return {tried.type, Rank::X, CacheGame::GetSpaceShipLevel(tried) + kTopLevel};
  }
  if (IsMode(Mode::Tournament))
    return OrTheFirstShip(AtItsBest(AircraftId(CacheGame::GetSpaceShipTournament())), AtItsBest);

  // Endless mode flies the normal choice, whatever kind of campaign level is still set.
  const bool isExtraLevel =
      !IsMode(Mode::EndLess) && GameContext::levelCampaignMode == GameContext::LevelCampaignMode::Extra;
  FlyingDevice ship =
      OrTheFirstShip(Owned(AircraftId(isExtraLevel ? CacheGame::GetSpaceShipUserSelectedExtraLevel()
                                                   : CacheGame::GetSpaceShipUserSelected())),
                     Owned);
  // With two power-ups in use, a ship of level 20 flies at 20 + 3 * 2 = 26. In an online match
  // they do not count.
  if (!MainScene::IsOnlineMatch()) ship.level += kLevelsPerPowerUp * CacheGame::numItemPowerUpUse();
  return ship;
}

FlyingDevice ChooseWingman(Side side) {
  const bool isLeft = side == Side::Left;
  // Just the side on trial is lent; the other wingman goes on to the cases below.
  if (IsOnTrial(OnTrial::Wingman) && GameContext::typeTryWingman == side) {
    Log::Error("mainWeaponPowerLevelInitWingman{} {}", isLeft ? "Left" : "Right", kTopLevel);
    return AtItsBest(WingmanId(CacheGame::GetWingManUserTry()));
  }
  if (IsMode(Mode::Tournament)) {
    return AtItsBest(
        WingmanId(isLeft ? CacheGame::GetWingManLeftTournament() : CacheGame::GetWingManRightTournament()));
  }
  if (IsMode(Mode::Events)) {
    return {ToInt(isLeft ? WingmanTypeEnum::Calamity : WingmanTypeEnum::Salvation), Rank::SS,
            kEventWingmanLevel};
  }
  return Owned(
      WingmanId(isLeft ? CacheGame::GetWingManLeftUserSelected() : CacheGame::GetWingManRightUserSelected()));
}

FlyingDevice ChooseWing() {
  if (IsOnTrial(OnTrial::Wing)) return AtItsBest(WingId(CacheGame::GetWingUserTry()));
  if (IsMode(Mode::Tournament)) return AtItsBest(WingId(CacheGame::GetWingTournament()));
  FlyingDevice wing = Owned(WingId(CacheGame::GetWingUserSelected()));
  // Type and rank stay the player's own. Someone without a wing still has none, since the type
  // remains 0.
  if (IsMode(Mode::Events)) wing.level = kEventWingLevel;
  return wing;
}

FlyingDevice FromProfile(Device device, const std::vector<int>& ranks, const std::vector<int>& levels) {
  if (device.type < 1 || device.type > Device::Count(device.kind)) return {};
  const auto entry = [&](const std::vector<int>& list) {
    // Types count from 1 and the lists from 0, so type 3 reads index 2. A list too short for the
    // type gives 0, which the clamps below turn into a valid rank and level.
    return device.type <= std::ssize(list) ? list[device.type - 1] : 0;
  };
  // Aircraft have ranks above X, the other kinds stop there; a higher rank in the profile is cut
  // down to the top one.
  const Rank topRank = device.kind == DeviceKind::Aircraft ? Rank::X6 : Rank::X;
  return {device.type, std::clamp(static_cast<Rank>(entry(ranks)), Rank::C, topRank),
          std::max(entry(levels), 0)};
}

}  // namespace

FlyingSet FlyingSet::OfLocalPlayer() {
  // The wingmen and the wing keep their default type 0, so the ship flies alone.
  if (GameContext::inSceneTutorial()) return {.ship = ChooseShip()};
  return {ChooseShip(), ChooseWingman(Side::Left), ChooseWingman(Side::Right), ChooseWing()};
}

FlyingDevice FlyingSet::BackupShip(int type) {
  // No first ship steps in here: an unknown type gives an empty device, which the caller has to
  // test for.
  return Owned(AircraftId(type));
}

FlyingSet FlyingSet::OfPartner(const PlayerProfileData& profile) {
  const auto wingman = [&](WingmanId type) {
    return FromProfile(type, profile.listRankWingman, profile.listLevelWingmanNew);
  };
  // The ship goes through FlyableOrFirst, so a partner has one whatever the profile says, while
  // wingmen and wing may come out empty.
  return {FromProfile(FlyableOrFirst(CachePvp::HighestShip(profile)), profile.listRankPlane,
                      profile.listLevelPlane),
          wingman(CachePvp::HighestWingmanLeft(profile)), wingman(CachePvp::HighestWingmanRight(profile)),
          FromProfile(WingId(CachePvp::HighestWing(profile)), profile.listRankWing, profile.listLevelWing)};
}

}  // namespace korvane
