// The part of CachePvp that reads the saved game, the player's own or another player's.
#include <algorithm>

#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "online/cache_pvp.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {
namespace {

// A selection beyond the types that this build knows comes from a newer one. Entry i of `owned` is type i
// + 1.
int DeviceToShow(DeviceKind kind, int selected, const std::vector<int>& owned, int taken = 0) {
  // An aircraft is always shown, so its lowest type is 1; for the other kinds 0 is allowed.
  const int lowest = kind == DeviceKind::Aircraft ? 1 : 0;
  const int highest = Device::Count(kind);
  // A type that this build knows is shown as selected, without a look at `owned`.
  if (selected <= highest) return std::max(selected, lowest);
  // Searches from the highest type down, within both the known types and the list's length. With 3
  // known types, a selection of 5 and `owned` {1, 1, 0}, type 3 is not owned and 2 is shown; if 2
  // is `taken`, 1 is.
  for (int type = std::min(highest, static_cast<int>(owned.size())); type >= 1; --type) {
    if (owned[type - 1] == 1 && type != taken) return type;
  }
  return lowest;
}

}  // namespace

// Returns a reference to the one copy held in the account, which the next rebuild overwrites. The
// copy is reused while its stamp equals the save's sequence; a new standing or clan clears the
// stamp through Replace.
const Pvp::Player& CachePvp::MyInfo() {
  const Account& account = Online().account;
  if (account.sequenceOfMyInfo == sequence()) return account.myInfo;
  account.myInfo = {
      .canReceiveNotify = CanReceiveNotify(),
      .code = Code(),
      .name = Name(),
      .country = Country(),
      .facebookId = FacebookId(),
      .appCenterId = GamecenterId(),
      .avatar = Avatar(),
      .win = Win(),
      .lose = Lose(),
      .playerLevel = PlayerLevel(),
      .megaPlayerLevel = MegaPlayerLevel(),
      .pvp2vs2PlayerLevel = PlayerLevel2vs2(),
      .playerClan = PlayerClan(),
      .pvP2vs2SeasonData = PvP2vs2SeasonData(),
      .medal = Medal(),
      .gold = GetGold(),
      .diamond = GetGem(),
      .energy = GetEnergy(),
      .endlessValue = EndlessValue(),
      .levelValue = PvpUtil::LevelValue(),
      .ranking = Ranking(),
      .data = PlayerDataUtil::GetPlayerProfileData().ToString(),
      .vip = myVipPoint(),
  };
  // The stamp makes the next call reuse the copy until the sequence moves or the stamp is cleared.
  account.sequenceOfMyInfo = sequence();
  return account.myInfo;
}

// Forces a rebuild, for values that changed while the sequence stayed the same.
const Pvp::Player& CachePvp::MyInfoNow() {
  Online().account.sequenceOfMyInfo.reset();
  return MyInfo();
}

int CachePvp::GetGold() {
  return CacheGame::GetTotalCoin();
}

int CachePvp::GetGem() {
  return CacheGame::GetTotalGem();
}

int CachePvp::GetEnergy() {
  return CacheGame::GetTotalEnergy();
}

// Only gold asks explicitly to be sent to the server; gems and energy leave that to their own
// setters.
void CachePvp::SetGold(int gold, Why_SourceSink why, Where_SourceSink where) {
  CacheGame::SetTotalCoin(gold, why, where, /*sendToServer=*/true);
}

void CachePvp::SetGem(int gem, Why_SourceSink why, Where_SourceSink where) {
  CacheGame::SetTotalGem(gem, why, where);
}

void CachePvp::SetEnergy(int energy, Why_SourceSink why, Where_SourceSink where) {
  CacheGame::SetTotalEnergy(energy, why, where);
}

int CachePvp::HighestShip(const PlayerProfileData& profile) {
  return DeviceToShow(DeviceKind::Aircraft, profile.selectedShip, profile.listAirCraft);
}

int CachePvp::HighestShipTournament(const PlayerProfileData& profile) {
  return DeviceToShow(DeviceKind::Aircraft, profile.selectedShipTournament, profile.listAirCraft);
}

int CachePvp::HighestWing(const PlayerProfileData& profile) {
  return DeviceToShow(DeviceKind::Wing, profile.selectedWing, profile.listWing);
}

// The type selected on the right is passed as `taken`, so that a fallback on the left does not
// show it twice. The right side mirrors this.
int CachePvp::HighestWingmanLeft(const PlayerProfileData& profile) {
  return DeviceToShow(DeviceKind::Wingman, profile.selectedLeftWingman, profile.listWingman,
                      profile.selectedRightWingman);
}

int CachePvp::HighestWingmanRight(const PlayerProfileData& profile) {
  return DeviceToShow(DeviceKind::Wingman, profile.selectedRightWingman, profile.listWingman,
                      profile.selectedLeftWingman);
}

}  // namespace korvane
