// The whole saved game as one record, whose JSON text travels to the server and back, and shows other
// players' progress. What each field holds, and how it is restored, is listed in profile/profile_fields.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class Schema;
}

namespace korvane {

// A list with an entry for each device holds type t at t - 1. A 64-bit number is a time in milliseconds since
// 1970. In a profile that came from outside, any list may be short or empty.
struct PlayerProfileData {
  static void Describe(engine::Schema<PlayerProfileData>& s);
  std::string ToString() const;

  // Timers, tickets and daily videos.
  int cheatPlayerLife = 0;
  std::int64_t countdownVideoTime = 0;
  std::int64_t countdownFreeTime = 0;
  std::int64_t royalPackRewardTime = 0;
  std::int64_t luckyboxFreeVideoDate = 0;
  int isRoyalPackSubscribedBefore = 0;
  int spinTickets = 0;
  int lastDayUseVideoSpin = 0;
  int lastDayUseFreeSpin = 0;
  std::string dateSpecialVideoGold;
  int countSpecialVideoGold = 0;
  std::string dateSpecialVideoGem;
  int countSpecialVideoGem = 0;
  std::string dateSpecialVideoCard;
  int countSpecialVideoCard = 0;

  // Items, packs and progress.
  int numberItemLife = 0;
  int numberItemPowerUp = 0;
  int numberItemEmp = 0;
  int buyInfinityPack = 0;
  int lastDayOpenGame = 0;
  int lastDateOpenGame = 0;  // None in an older game's copy.
  int vipPack = 0;
  int starterPack = 0;
  int removeAds = 0;
  std::vector<int> currentLevel3Mode;

  // Devices owned, the social rewards, and the devices' levels, ranks and cards.
  std::vector<int> listAirCraft;
  std::vector<int> listWing;
  std::vector<int> listWingman;
  std::vector<int> listSocial;
  std::string dateShareSocial;
  std::vector<int> listLevelPlane;
  std::vector<int> listLevelWing;
  std::vector<int> listLevelWingmanNew;
  std::vector<int> listRankPlane;
  std::vector<int> listRankWing;
  std::vector<int> listRankWingman;
  std::vector<int> listSpaceShipCard;
  std::vector<int> listWingCard;
  int spaceShipGeneralCard = 0;
  int wingGeneralCard = 0;
  std::vector<int> listWingmanCard;
  int wingmanGeneralCard = 0;

  // Version, selections and the premium pack.
  int versionSornTalq = 0;
  int hasConvertedNewDataSornTalq = 0;
  int selectedShip = 0;
  int selectedLeftWingman = 0;
  int selectedRightWingman = 0;
  int selectedWing = 0;
  int selectedShipTournament = 0;
  int alreadyPurchasePremiumPack = 0;
  std::int64_t premiumPackExpiredTime = 0;

  // Quests and achievements, with three entries each, and the daily counters.
  std::vector<int> listDailyQuest;
  std::vector<int> listTypeShowGiftBoxDailyQuest;
  int dateOpenDailyQuest = 0;
  int fullDateOpenDailyQuest = 0;  // None in an older game's copy.
  std::vector<int> listAchievements;
  int numUseHourlyRewardOneDay = 0;
  int numUseHourlyRewardGoldOneDay = 0;
  int numUseHourlyRewardGemOneDay = 0;
  int numUseHourlyRewardCardOneDay = 0;
  int numUseHourlyRewardEnergyOneDay = 0;
  int numCardGetToday = 0;
  int numGemGetToday = 0;
  int numEnergyGetToday = 0;
  int numUseVideoEndGameOneDay = 0;
  int lastDayOf30Days = 0;
  int rewardIndexDayOf30Days = 0;

  // Events.
  int eventResource_2_2020 = 0;
  std::vector<int> eventMission_12_2019_end;
  int item_Accumulated_Daily_2_2020 = 0;
  int item_Accumulated_OneTime_2_2020 = 0;
  std::vector<int> claim_Accumulated_2_2020;
  std::vector<int> exchange_times_2_2020;
  int cardPurchaseSuperPack_11_2019 = 0;
  int cardPurchaseStandardPack_11_2019 = 0;
  std::vector<int> rankRewardsClaim_12_2019;
  int rotateEventResource = 0;
  std::vector<int> rotateEventMissionProgress;
  std::vector<int> rotateEventClaims;
  int rotateEventId = 0;

  // Backup calls today, then stars and their chests.
  std::vector<int> listAircraftUsedTimePerDay;
  std::vector<int> starsChestNormal;
  std::vector<int> starsChestHard;
  std::vector<int> starsChestHell;
  std::vector<int> starsNormal;
  std::vector<int> starsHard;
  std::vector<int> starsHell;
  std::vector<int> starsNormalExtra;
  std::vector<int> starsHardExtra;
  std::vector<int> starsHellExtra;
  std::vector<int> passedLevelExtraNormal;
  std::vector<int> passedLevelExtraHard;
  std::vector<int> passedLevelExtraHell;
  std::vector<int> starsChestExtraNormal;
  std::vector<int> starsChestExtraHard;
  std::vector<int> starsChestExtraHell;

  // Failed 2v2 connections.
  std::string dateStartCountDown;
  int countNumberCantConnect = 0;

  // Engines: the equipped slot of each type, and each type's inventory as engine texts.
  std::vector<int> chosenEngines;
  std::vector<std::string> listEnginesType1;
  std::vector<std::string> listEnginesType2;
  std::vector<std::string> listEnginesType3;
  std::vector<std::string> listEnginesType4;
  std::vector<std::string> listEnginesType5;
  std::vector<std::string> listEnginesType6;

  // Boss assault.
  int currentWaveBossAssault = 0;
  std::string dataBossAssault;
  std::string dataWaveBossAssault;
  int currentHpBossAssault = 0;
  int currentIndexBGBossAssault = 0;
  std::string listAircraftUsedBossAssault;
  std::string listAircraftCanUseBossAssault;
  std::string rewardResultBossAssaultBossAssault;

  // The engine gift, then the endless mode.
  int alreadyClaimFirstGiftEngines = 0;
  std::vector<std::string> listQuestNameEndless;
  std::vector<int> listQuestStatusEndless;
  std::vector<int> listTypeQuestRewardEndless;
  std::vector<int> listValueQuestRewardEndless;
  int quantityChestEndless = 0;
  std::vector<std::string> listNextTimeQuestEndless;
  std::string nextTimeReplaceEndless;
  std::vector<std::string> nextTimeAircraftEndless;
  std::vector<int> maxLevelEndless;
  int pointEndless = 0;
  int maxPointEndless = 0;
  int numberEnemyKilled = 0;
  int numberBossKilled = 0;
  std::vector<int> numberAirCraftUsed;
  std::vector<int> numberDroneUsed;
  std::vector<int> numberWingUsed;
  int numberPlayLevelEndless = 0;
  int wavePassedLevelEndless = 0;
  int numberUsedSkillAirCraft = 0;
  int highestWaveEndless = 0;

  // Extra modes.
  int typeModeExtraAircraft = 0;
  int typeModeExtraDrone = 0;
  int typeModeExtraWing = 0;
  std::string listAircraftUsedModeExtra;
  std::string listAircraftCanUseModeExtra;
  std::string listDroneUsedModeExtra;
  std::string listDroneCanUseModeExtra;

  // The welcome gift and the 7-day login.
  int isClaimWelcomeGift = 0;
  int isClaimedAllGiftDailyLogin = 0;
  std::vector<int> statusClaimDailyLogin;
  int last7DayLogin = 0;
  int total7DayLogin = 0;

  // The ids of the purchases whose charge and grant it holds; none in a profile from before they were named.
  std::optional<std::vector<std::string>> purchasesSettled;
  // The ids of the letters whose rewards it holds; none in a profile from before they were named.
  std::optional<std::vector<std::string>> lettersClaimed;
  // The rooms whose end it has credited; none in a profile from before they were named.
  std::optional<std::vector<std::string>> matchesSettled;
  // The ids of the orders for real money whose goods it holds; none in a profile from before they were named.
  std::optional<std::vector<std::string>> ordersGranted;
  // The ids of the claims that it marked as taken; none in a profile from before they were named.
  std::optional<std::vector<std::string>> claimsMarked;
  // The ids of the clan's queued cards that it holds; none in a profile from before they were named.
  std::optional<std::vector<std::string>> cardsTaken;
  // The ids of the operator's rewarded notices that it has paid; none in a profile from before they were
  // named.
  std::optional<std::vector<std::string>> noticesPaid;
  // The device's zone of the moment that the copy was taken, in minutes ahead of UTC: its waits of the
  // device's clock are written as the time there. None in a profile from before it was named, whose waits
  // read as the device's time.
  std::optional<int> waitsUtcOffsetMinutes;
  std::optional<std::string> facebookIdVip;  // Never filled.
};

class PlayerDataUtil {
 public:
  using PlayerProfileData = korvane::PlayerProfileData;

  static PlayerProfileData GetPlayerProfileData();

  // Nothing where the text is no JSON object, or a member does not fit its field.
  static std::optional<PlayerProfileData> StringToObject(std::string_view data);

  // The name of a field that keeps the profile from being restored: a short list or a bad date.
  static std::optional<std::string_view> FindUnsoundField(const PlayerProfileData& profile);

  // Writes a sound profile into the saved game, reporting nothing. See CachePvp::SetPlayerData.
  static void Restore(const PlayerProfileData& profile);
  // How many profiles this run has restored: what a screen read of the saved game before the count moved
  // is of a game that a copy replaced.
  static int Restores();

  // Takes into `copy` the levels, stars, quest progress and endless best that `own` won and it lacks, entry
  // by entry, and says whether it took any: a copy that another device of the account uploaded meanwhile
  // holds none of this device's wins since. Only what nothing was paid for, and no claim: what was bought
  // went from a purse that the copy does not hold, and a claim's reward is the copy's.
  static bool KeepProgress(PlayerProfileData& copy, const PlayerProfileData& own);
};

}  // namespace korvane
