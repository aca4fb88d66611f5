// The values that stay on the device. Those that travel in the profile have a like test beside the code that
// restores it.
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/social_flags.h"
#include "core/save/sorn_cache_game.h"
#include "online/cache_pvp.h"
#include "support/temporary_folder.h"
#include "tests/support/save_test.h"

namespace korvane {
namespace {

using Game = CacheGame;
using Sorn = SornCacheGame;
using Hask = HaskCacheGame;
using Online = CachePvp;
using Social = save::SocialFlags;

// Stores something made from a serial number, and later says whether that is still there.
struct Kept {
  // The getter as spelled in the list, which a failed check prints.
  const char* name;
  // Called once for each entry, before the restart.
  std::function<void(int serial)> store;
  // Called after the restart with the serial that store was given; it works the expected value out
  // again, since nothing else remembers it.
  std::function<bool(int serial)> holds;
};

// Turns a serial into a value of the getter's type. The same serial must give an equal value on
// every call, because Keep calls this once to store and once more to compare. The branches need if
// constexpr: with a plain if, each would have to compile for every T, and a string cannot be
// returned where T is a number.
template <class T>
T Sample(int serial) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::to_string(serial);
  } else if constexpr (std::is_same_v<T, bool>) {
    // A flag has no room for a serial, so flags are told from false but not from one another.
    return true;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return DateTime().AddDays(serial);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    // The braces make a list of one element, the serial itself, and not a list of that many zeros.
    return {serial};
  } else {
    // Takes numbers and enums. Serials are small whole numbers, which even a float holds exactly,
    // so comparing with == is sound.
    return static_cast<T>(serial);
  }
}

// T comes from the getter's return type, so the getter decides which sample is made and the setter
// must accept it. The extra arguments are the keys of the value: they go to the getter as they are
// and to the setter ahead of the sample. With 2 and "Hard", serial 105 is stored by set(2, "Hard",
// 105) and read by get(2, "Hard"). Both functions are called through pointers, which carry no
// default arguments, so an entry must spell out every key, and a setter may take nothing after the
// value.
template <class T, class... Parameters, class Setter, class... Arguments>
Kept Keep(const char* name, T (*get)(Parameters...), Setter set, Arguments... arguments) {
  // The lambdas copy the pointers and keys, as they outlive this call and are used on both sides
  // of a restart.
  return {name, [=](int serial) { set(arguments..., Sample<T>(serial)); },
          [=](int serial) { return get(arguments...) == Sample<T>(serial); }};
}
// The setter comes first in the variable part, followed by any keys; #get turns the getter's
// spelling into the name.
#define KEEP(get, ...) Keep(#get, get, __VA_ARGS__)

// For the setters that choose the value themselves.
template <class Getter>
Kept Changed(const char* name, Getter get, void (*set)()) {
  // The sample cannot be known here, so the check is only that the value has moved from what it
  // was. That earlier value is read at once, while the entry is being built, so the entry must be
  // made before anything is stored. Both lambdas ignore the serial.
  return {name, [set](int) { set(); }, [get, before = get()](int) { return get() != before; }};
}
// Fits only a setter without parameters and a getter that can be called without any.
#define CHANGED(get, set) Changed(#get, get, set)

// An entry's place gives it its serial: gold gets 100, gems 101, energy 102. No serial is written
// down elsewhere, so entries can be added or moved freely. A new one needs a setter that keeps
// such a number unchanged, and a value that is not part of the profile. Where a value has keys,
// one set of them stands for the rest. Call this with the run under test already open, because the
// CHANGED entries read their values here.
std::vector<Kept> DeviceValues() {
  return {
      KEEP(Game::GetTotalCoin, Game::SetTotalCoinVellQO),
      KEEP(Game::GetTotalGem, Game::SetTotalGemVellQO),
      KEEP(Game::GetTotalEnergy, Game::SetTotalEnergyVellQO),
      KEEP(Game::GetCurrentLevel, Game::SetCurrentLevel),
      KEEP(Game::GetDifficultCampaign, Game::SetDifficultCampaign),
      KEEP(Game::GetNumLoseInOneLevel, Game::SetNumLoseInOneLevel, 2, "Hard"),
      KEEP(Game::GetValueLevelModifiServer, Game::SetValueLevelModifiServer, 2),
      KEEP(Game::GetMaxWavesEndlessReached, Game::SetMaxWavesEndlessReached),
      KEEP(Game::GetTutorialGame, Game::SetTutorialGame),
      KEEP(Game::GetFirtSessionGame, Game::SetFirtSessionGame),
      KEEP(Game::numLifeUpUse, Game::SetNumLifeUpUse),
      KEEP(Game::numItemPowerUpUse, Game::SetNumItemPowerUpUse),
      KEEP(Game::numUsingSkill, Game::SetNumUsingSkill),
      KEEP(Game::GetTotalPlayEndless, Game::SetTotalPlayEndless),
      KEEP(Game::GetNumberEngineToDay, Game::SetNumEngineToDay),
      KEEP(Game::GetTotalShowX4CoinWin, Game::SetTotalShowX4CoinWin),
      KEEP(Game::GetTotalShowX4CoinLose, Game::SetTotalShowX4CoinLose),
      KEEP(Game::GetIndexRandomVideoEndGameFirst, Game::SetIndexRandomVideoEndGameFirst),
      KEEP(Game::GetNumShowStarterPackInLose, Game::SetNumShowStarterPackInLose),
      KEEP(Game::GetRemainWatchAdsToGetPackToday, Game::SetRemainWatchAdsToGetPackToday),
      KEEP(Game::GetNumberWatchAdsToGetPack, Game::SetNumberWatchAdsToGetPack),
      KEEP(Game::GetSpaceShipUserSelectedExtraLevel, Game::SetSpaceShipUserSelectedExtraLevel),
      KEEP(Game::GetSpaceShipUserTry, Game::SetSpaceShipUserTry),
      KEEP(Game::GetWingManUserTry, Game::SetWingManUserTry),
      KEEP(Game::GetWingUserTry, Game::SetWingUserTry),
      KEEP(Game::GetWingManLeftTournament, Game::SetWingManLeftTournament),
      KEEP(Game::GetWingManRightTournament, Game::SetWingManRightTournament),
      KEEP(Game::GetWingTournament, Game::SetWingTournament),
      KEEP(Game::GetSecondaryWeaponIsUnlocked, Game::SetSecondaryWeaponIsUnlocked, 2),
      KEEP(Game::GetSecondaryWeaponSelected, Game::SetSecondaryWeaponSelected),
      KEEP(Game::GetCurrentLvShopUpgrade, Game::SetCurrentLvShopUpgrade, "MainWeapon", "Power"),
      KEEP(Game::GetInappGemOneTime, Game::SetInappGemOneTime, 2),
      KEEP(Game::GetInappGoldOneTime, Game::SetInappGoldOneTime, 2),
      KEEP(Game::PopupCardPackIsSelling, Game::SetPopupCardPackIsSelling),
      KEEP(Game::GetSpeedPlayer, Game::SetSpeedPlayer),
      KEEP(Game::GetRatioScreen, Game::SetRatioScreen),
      KEEP(Game::ValueColtrolButtonSkill, Game::SetValueColtrolButtonSkill),
      KEEP(Sorn::IsAlreadyBuyEngine3Pack1, Sorn::SetAlreadyBuyEngine3Pack1),
      KEEP(Sorn::IsAlreadyBuyEngine3Pack2, Sorn::SetAlreadyBuyEngine3Pack2),
      KEEP(Sorn::IsAlreadyBuyEngine3Pack3, Sorn::SetAlreadyBuyEngine3Pack3),
      KEEP(Sorn::GetAircraftUsedTimeHalloween, Sorn::SetAircraftUsedTimeHalloween, 2),
      KEEP(Sorn::IsAlreadyBuyRoyalPack, Sorn::SetAlreadyBuyRoyalPack),
      KEEP(Sorn::GetRoyalPackRandomNumber, Sorn::SetRoyalPackRandomNumber),
      KEEP(Sorn::IsAlreadyShowTutorialLuckyWheel, Sorn::SetAlreadyShowTutorialLuckyWheel),
      KEEP(Sorn::IsAlreadyRewardFanpageFB, Sorn::SetAlreadyRewardFanpageFB),
      KEEP(Sorn::IsAlreadyUnlockLevel, Sorn::SetAlreadyUnlockLevel, 2, "Hard"),
      KEEP(Sorn::IsAlreadyUnlockWeapon, Sorn::SetAlreadyUnlockWeapon),
      KEEP(Sorn::IsAlreadyRate, Sorn::SetAlreadyRate),
      KEEP(Sorn::GetDayCountRate, Sorn::SetDayCountRate),
      KEEP(Sorn::GetPrivateRoomNamePvP, Sorn::SetPrivateRoomNamePvP),
      KEEP(Sorn::GetBettingAmountPvP, Sorn::SetBettingAmountPvP),
      KEEP(Sorn::GetBettingAmountPvP2v2, Sorn::SetBettingAmountPvP2v2),
      KEEP(Sorn::GetLastCallingBackUpAircraftUsed, Sorn::SetLastCallingBackUpAircraftUsed),
      KEEP(Sorn::GetNextTimeReward, Sorn::SetNextTimeReward),
      KEEP(Sorn::GetNextTimeRewardGold, Sorn::SetNextTimeRewardGold),
      KEEP(Sorn::GetNextTimeRewardGem, Sorn::SetNextTimeRewardGem),
      KEEP(Sorn::GetNextTimeRewardCard, Sorn::SetNextTimeRewardCard),
      KEEP(Sorn::GetNextTimeRewardEnergy, Sorn::SetNextTimeRewardEnergy),
      KEEP(Hask::GetNumberKill, Hask::SetNumberKill, Hask::EnemyEnum::Saw),
      KEEP(Hask::GetCoinCollectEndless, Hask::SetCoinCollectEndless),
      KEEP(Hask::GetNumberSaveAircraft, Hask::SetNumberSaveAircraft),
      KEEP(Hask::GetWavePassedRemaining, Hask::SetWavePassedRemaining),
      KEEP(Hask::GetNumberEnemyKillOfSurvive, Hask::SetNumberEnemyKillOfSurvive),
      KEEP(Hask::GetNumberEnemyExitOfStoneWall, Hask::SetNumberEnemyExitOfStoneWall),
      KEEP(Hask::GetNumberBossKillOfBossSlayer, Hask::SetNumberBossKillOfBossSlayer),
      KEEP(Hask::GetProcessedOfRoadRampage, Hask::SetProcessedOfRoadRampage),
      KEEP(Hask::GetNumberEnemyKillOfKillThemAll, Hask::SetNumberEnemyKillOfKillThemAll),
      KEEP(Hask::GetTimePlayLevel, Hask::SetTimePlayLevel, 2, "Hard"),
      KEEP(Social::FBGetUserID, Social::FBSetUserID),
      KEEP(Social::FBGetUserToken, Social::FBSetUserToken),
      KEEP(Social::FBGetLocalNumberOfFriends, Social::FBSetNumberOfFriends),
      KEEP(Social::FBIsAlreadyShare, Social::FBSetAlreadyShare),
      KEEP(Online::Token, Online::SetToken),
      KEEP(Online::Name, Online::SetName),
      KEEP(Online::FacebookId, Online::SetFacebookId),
      KEEP(Online::GamecenterId, Online::SetGamecenterId),
      KEEP(Online::deviceId, Online::SetDeviceId),
      KEEP(Online::Avatar, Online::SetAvatar),
      KEEP(Online::FcmToken, Online::SetFcmToken),
      KEEP(Online::IsSentValidateId, Online::SetIsSentValidateId),
      KEEP(Online::ServerUrl, Online::SetServerUrl),
      KEEP(Online::Win, Online::SetWin),
      KEEP(Online::Lose, Online::SetLose),
      KEEP(Online::Exp, Online::SetExp),
      KEEP(Online::Ranking, Online::SetRanking),
      KEEP(Online::CountFriends, Online::SetCountFriends),
      KEEP(Online::CanReceiveNotify, Online::SetCanReceiveNotify),
      KEEP(Online::RestoreVip, Online::SetRestoreVip),
      KEEP(Online::sequence, Online::SetSequence),
      KEEP(Online::assetBundleUrl, Online::SetAssetBundleUrl),
      KEEP(Online::assetBundleCurrentVersion, Online::SetAssetBundleCurrentVersion),
      KEEP(Online::assetBundleEnable, Online::SetAssetBundleEnable),
      KEEP(Online::PvpVersion, Online::SetPvpVersion),
      KEEP(Online::FirstTabIndex, Online::SetFirstTabIndex),
      KEEP(Online::KorvaneMailJson, Online::SetKorvaneMailJson),
      KEEP(Online::NotifyTournament, Online::SetNotifyTournament),
      KEEP(Online::NotifyAssault, Online::SetNotifyAssault),
      KEEP(Online::NotifyExtra, Online::SetNotifyExtra),
      KEEP(Online::Code, Online::SetCode),
      KEEP(Online::Country, Online::SetCountry),
      KEEP(Online::Medal, Online::SetMedal),
      KEEP(Online::EndlessValue, Online::SetEndlessValue),
      KEEP(Online::timeFromServer, Online::SetTimeFromServer),
      KEEP(Online::myVipPoint, Online::SetMyVipPoint),
      KEEP(Online::NewMailNumber, Online::SetNewMailNumber),
      KEEP(Online::NewMailNumberForce, Online::SetNewMailNumberForce),
      KEEP(Online::listGoldBet, Online::SetListGoldBet),
      KEEP(Online::listGoldBet2vs2, Online::SetListGoldBet2vs2),
      KEEP(Online::listOrdersGold, Online::SetListOrdersGold),
      KEEP(Online::listOrdersGem, Online::SetListOrdersGem),
      KEEP(Online::listPromotionsGold, Online::SetListPromotionsGold),
      KEEP(Online::listPromotionsGem, Online::SetListPromotionsGem),
      KEEP(Sorn::GetEngine3PackExpiredDate, Sorn::SetEngine3PackExpiredDate),
      KEEP(Sorn::GetEngine3PackStartDate, Sorn::SetEngine3PackStartDate),
      CHANGED(Sorn::GetLastDayRate, Sorn::SetLastDayRate),
      CHANGED(Sorn::GetLastDayPlayLevelHalloween, Sorn::SetLastDayPlayLevelHalloween),
  };
}

using RestartTest = support::SaveTest;

// No two get the same number, so two values that share a key show too.
TEST_F(RestartTest, EveryValueOfTheDeviceSurvivesAndNoneTouchesTheProfile) {
  const support::TemporaryFolder folder;
  // Starts from an empty folder, so nothing from another test can pass for a stored value.
  Restart({.dataFolder = folder.Path()});
  // Until they are stored, these follow the VIP level.
  for (const Device ship : Device::All(DeviceKind::Aircraft))
    Sorn::SetAircraftUsedTimePerDay(ship.type, 0);
  // Built before the first store, so that the CHANGED entries remember the untouched values.
  const std::vector<Kept> values = DeviceValues();
  // Taken after the ships' counts are fixed at 0 above. The list also stores VIP points, and
  // counts that still followed the VIP level could change this text although no entry had written
  // to the profile.
  const std::string profile = PlayerDataUtil::GetPlayerProfileData().ToString();
  // Keeps the samples clear of small defaults such as 0 and 1, which would look stored even if
  // nothing had been.
  constexpr int kFirstSerial = 100;
  // Everything is stored before anything is checked. If gold and gems shared a key, it would end
  // up holding 101, and gold, expecting 100, would fail below.
  for (int i = 0; i < std::ssize(values); ++i)
    values[i].store(kFirstSerial + i);
  // Compared in the same run, before the restart, so a difference can come only from the setters
  // just called.
  EXPECT_EQ(PlayerDataUtil::GetPlayerProfileData().ToString(), profile);

  // Opens the same folder in a new run, so the getters answer from what reached the disk and not
  // from what the first run held in memory.
  Restart({.dataFolder = folder.Path()});
  // The index must pair each entry with the serial that it stored. A failed expectation does not
  // stop the loop, so one run names every value that was lost.
  for (int i = 0; i < std::ssize(values); ++i)
    EXPECT_TRUE(values[i].holds(kFirstSerial + i)) << values[i].name;
  // Moves off the folder while it still exists; the TemporaryFolder ends with this scope.
  Restart();
}

}  // namespace
}  // namespace korvane
