// CacheGame: the counters that limit what the player gets or does in a day, a day of the server's date.
#pragma once

#include "core/save/stored_value.h"

namespace korvane::save {

struct DailyLimits {
  static constexpr int kEndlessRunsPerDay = 10;
  static constexpr int kPackVideosPerDay = 5;

  // Resets the daily values of all four stores, unless that was done today. Returns whether it did. The home
  // screen calls it when it opens, and as the day turns while it stands.
  static bool ResetIfNewDay();
  // Whether the game was last opened before today: on another day of the month, or on another date where the
  // date is known. Older games keep the day of the month alone, and leave a date that no longer matches it.
  static bool IsNewDay();
  STORED(int, GetLastDayOpenGame, SetLastDayOpenGame, Scaled("NgayCuoiCungBatGame", "LastDayOpenGame"));
  // As ServerClock::Today gives it; 0 where unknown.
  STORED(int, GetLastDateOpenGame, SetLastDateOpenGame, Guarded("NgayThangNamCuoiCungBatGame"));

  // Endless runs left.
  STORED(int, GetTotalPlayEndless, SetTotalPlayEndless,
         Scaled("TongLanChoi_CheDo_VoTan", "SetTotalPlayEndless", kEndlessRunsPerDay));

  // Picked up today, against the day's caps: never below nothing, which would raise a cap.
  STORED(int, GetNumEnergyGetToday, SetNumEnergyGetToday, Guarded("TotalEnergyGetPerDay").Owned());
  STORED(int, GetNumGemGetToday, SetNumGemGetToday,
         Scaled("TongSoGemmRoiRaHomNay", "SoGemmRoiRaHomNay").Owned());
  STORED(int, GetNumCardGetToday, SetNumCardGetToday,
         Scaled("TongSoCardRoiRaHomNay", "SoCardRoiRaHomNay").Owned());
  STORED(int, GetNumberEngineToDay, SetNumEngineToDay, Guarded("TongSoEngineRoiRaHomNay"));
  STORED(int, GetNumItemEvent, SetNumItemEvent, Guarded("Accumulated_2_2020"));

  // Offers at the end of a level.
  STORED(int, GetTotalShowX4CoinWin, SetTotalShowX4CoinWin, Scaled("SoLanHienThiX3Vang", "TotalShowX3Coin"));
  STORED(int, GetTotalShowX4CoinLose, SetTotalShowX4CoinLose,
         Scaled("SoLanHienThiX4VangLose", "SoLanHienThiX4VangLosess"));
  STORED(int, GetNumUseVideoEndGameOneDay, SetNumUseVideoEndGameOneDay,
         ScaledReadGuarded("SoLanDaSuDungVideoEndGameMoiNgay").Owned());
  STORED(int, GetIndexRandomVideoEndGameFirst, SetIndexRandomVideoEndGameFirst,
         ScaledReadGuarded("ValueRandomVideoEndGameFirst", 1));
  STORED(int, GetNumShowStarterPackInLose, SetNumShowStarterPackInLose,
         Scaled("SoLanHienThiStarterPack_KhiThua", "NumShowStarterPackInLose"));

  // Timed video rewards taken: the random kind, then the four fixed kinds.
  STORED(int, GetNumUseHourlyRewardOneDay, SetNumUseHourlyRewardOneDay, HourlyRewards(""));
  STORED(int, GetNumUseHourlyGoldRewardOneDay, SetNumUseHourlyGoldRewardOneDay, HourlyRewards("Gold"));
  STORED(int, GetNumUseHourlyGemRewardOneDay, SetNumUseHourlyGemRewardOneDay, HourlyRewards("Gem"));
  STORED(int, GetNumUseHourlyCardRewardOneDay, SetNumUseHourlyCardRewardOneDay, HourlyRewards("Card"));
  STORED(int, GetNumUseHourlyEnergyRewardOneDay, SetNumUseHourlyEnergyRewardOneDay, HourlyRewards("Energy"));

  // The pack that videos unlock: views left today, and views collected over all days.
  STORED(int, GetRemainWatchAdsToGetPackToday, SetRemainWatchAdsToGetPackToday,
         Scaled("SoLanDuocXemAdNhanGoiKhuyenMai1Ngay", "SoLanDuocXemAdNhanGoiKhuyenMai1NgayOld",
                kPackVideosPerDay));
  STORED(int, GetNumberWatchAdsToGetPack, SetNumberWatchAdsToGetPack,
         Scaled("SoLanDaXemAdsDeNhanGoiKhuyenMai", "SoLanDaXemAdsDeNhanGoiKhuyenMaiOld"));

  // The server days on which the lucky wheel's spins were last used, as ServerClock::Today gives them.
  STORED(int, GetDayUseVideoLuckyWheel, SetDayUseVideoLuckyWheel,
         Scaled("NgayUseVideoQuayMayMan", "NgayUseVideoQuayMayManOld"));
  STORED(int, GetDayUseFreeLuckyWheel, SetDayUseFreeLuckyWheel,
         Scaled("NgayUseFreeQuayMayMan", "NgayUseFreeQuayMayManOlds"));

 private:
  static StoredInt HourlyRewards(std::string_view kind);
};

}  // namespace korvane::save
