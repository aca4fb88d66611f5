// CacheGame: achievements, daily quests and the 7-day login. An achievement or a quest goes by the name of
// its member of GameContext::TypeItemAchievements or TypeItemDailyQuest. Progress made in the try-a-ship
// level counts for neither.
#pragma once

#include "core/save/stored_value.h"

namespace korvane::save {

struct Quests {
  static constexpr int kDailyQuestGiftBoxes = 5;
  static constexpr int kLoginDays = 7;

  // The progress, the tiers claimed, and whether that is all of them.
  STORED_REPORTED_FOR((std::string_view name), int, GetNumberAchievementAchieved,
                      SetNumberAchievementAchieved, SetNumberAchievementAchievedVellQO,
                      AchievementProgress(name));
  STORED_REPORTED_FOR((std::string_view name), int, GetCurrentLevelAchievement, SetCurrentLevelAchievement,
                      SetCurrentLevelAchievementVellQO, AchievementTier(name));
  STORED_REPORTED_FOR((std::string_view name), int, GetCompleteAllLevelAchievement,
                      SetCompleteAllLevelAchievement, SetCompleteAllLevelAchievementVellQO,
                      AchievementComplete(name));

  // Today's progress, whether the quest is among today's, and whether it is complete.
  STORED_FOR((std::string_view name), int, GetNumberDailyQuestAchieved, SetNumberDailyQuestAchieved,
             DailyQuestProgress(name));
  STORED_FOR((std::string_view name), int, GetItemDailyQuestChooseShow, SetItemDailyQuestChooseShow,
             Scaled({"NhiemVu", name, "CoDuocSuDungKhong"}, {"ItemDailyQuestChooseShow_", name}));
  STORED_FOR((std::string_view name), int, GetCompleteItemDailyQuest, SetCompleteItemDailyQuest,
             Scaled({"DaHoanThanh", name, "1NhiemVuHangNgay"}, {"CompleteItemDailyQuest_", name}));
  // The day on which today's quests were chosen, as its day of the month, which older games read and write,
  // and beside it as ServerClock::Today gives it (0 where unknown).
  STORED(int, GetDateOpenDailyQuest, SetDateOpenDailyQuest,
         Scaled("NgayDangSuDung_NhiemVuHangNgay", "DateOpenDailyQuest"));
  STORED(int, GetFullDateOpenDailyQuest, SetFullDateOpenDailyQuest, Guarded("NgayThangNam_NhiemVuHangNgay"));
  // Whether today's quests are yet to be chosen: they were on another date, or on another day of the month
  // where only that is known.
  static bool IsNewDailyQuestDay();
  static void SetDailyQuestDayToday();
  // 0 not yet earned, 2 claimable, 3 claimed.
  STORED_FOR((int box), int, GetTypeShowGiftBoxDailyQuest, SetTypeShowGiftBoxDailyQuest,
             Scaled({"TrangThai", box, "HopQua"}, {"TypeShowGiftBoxDailyQuest_", box}));

  // 1 waiting, 2 claimable, 3 claimed.
  STORED_FOR((int day), int, GetStatusClaimDailyLogin, SetStatusClaimDailyLogin,
             Scaled({"TrangThaiNhanQuaDangNhapMoiNgay", day}, {"StatusClaimDailyLogin_", day}, 1));
  // The server day last counted, as ServerClock::Today gives it.
  STORED(int, GetLastDayLogin, SetLastDayLogin, Scaled("NgayCuoiCungDangNhap", "LastDayLogin_DailyLogin"));
  STORED(int, GetTotalDayLogin, SetTotalDayLogin, Scaled("TongSoNgayDangNhap", "TotalDayLogin"));
  STORED(int, GetClaimedAllGiftDailyLogin, SetClaimedAllGiftDailyLogin,
         Scaled("DaNhanHetQua7Ngay", "ClaimedAllGiftDailyLogin"));

 private:
  static StoredInt AchievementProgress(std::string_view name);
  static StoredInt AchievementTier(std::string_view name);
  static StoredInt AchievementComplete(std::string_view name);
  static StoredInt DailyQuestProgress(std::string_view name);
};

}  // namespace korvane::save
