// SornCacheGame: when the rewards that come round again were last taken, or are next due.
#pragma once

#include "core/save/stored_value.h"

namespace korvane::save {

struct RewardTimers {
  // The lucky wheel.
  STORED(int, GetSpinTickets, SetSpinTickets, Scaled("Ve_Choi_Vong_Quay_May_Man", "SpinTicketsM", 1).Owned());
  static void AddSpinTickets(int amount);
  static void RemoveSpinTickets(int amount);  // Stops at 0.
  STORED(engine::DateTime, GetCountdownVideoTime, SetCoundownVideoTime, LastUse("CoundownVideoTimeM"));
  STORED(engine::DateTime, GetCountdownFreeTime, SetCoundownFreeTime, LastUse("CoundownFreeTimeM_2"));
  // The slot, counted from 1, that a spin under way has chosen and not paid yet; 0 for none. A game that ends
  // during a spin pays it at the next start.
  STORED(int, GetLuckyWheelPendingSlot, SetLuckyWheelPendingSlot, Guarded("LuckyWheelPendingSlotM"));
  // What that spin spent, after the id of its mark (ClaimMark): "ID ticket", "ID free MS" or "ID video MS"
  // with the server's time in milliseconds at which the free or video spin was asked for ("ID free" from an
  // older game). The next start's pay spends it again, by its own day, in a copy of the saved game that was
  // taken since without it.
  STORED(std::string, GetLuckyWheelPendingSpend, SetLuckyWheelPendingSpend,
         GuardedText("LuckyWheelPendingSpendM"));
  // The last video offer's take whose claim waits, after the id of its mark (ClaimMark): "ID OFFER MOST
  // SECONDS", with the day's takes of that offer and the wait between them. The claim that a game left pays
  // at the next start after counting the take again in a copy of the saved game that was taken since without
  // it.
  STORED(std::string, GetVideoGiftPendingTake, SetVideoGiftPendingTake, GuardedText("VideoGiftPendingTakeM"));

  STORED(engine::DateTime, GetLuckyBoxFreeVideoDate, SetLuckyBoxFreeVideoDate, LuckyBoxVideo());
  STORED(engine::DateTime, GetFacebookShareDate, SetFacebookShareDate, LastUse("FacebookShareDateM_2"));
  static bool IsFacebookSharedToday();  // On the server's date counted on from the login.

  // The timed video rewards: the random kind, then the four fixed kinds. One never used is due now.
  STORED(engine::DateTime, GetNextTimeReward, SetNextTimeReward, NextReward(""));
  STORED(engine::DateTime, GetNextTimeRewardGold, SetNextTimeRewardGold, NextReward("_Gold"));
  STORED(engine::DateTime, GetNextTimeRewardGem, SetNextTimeRewardGem, NextReward("_Gem"));
  STORED(engine::DateTime, GetNextTimeRewardCard, SetNextTimeRewardCard, NextReward("_Card"));
  STORED(engine::DateTime, GetNextTimeRewardEnergy, SetNextTimeRewardEnergy, NextReward("_Energy"));
  // The video gifts whose takes are counted and whose claims are not granted yet, as reward key and amount in
  // turn. They are stored with the take, so a game that ends before the claim offers them at the next start.
  static std::vector<int> GetVideoGiftsPending() { return VideoGiftsPending().Get(); }
  static void SetVideoGiftsPending(const std::vector<int>& keysAndAmounts) {
    VideoGiftsPending().Set(keysAndAmounts);
  }

  // The 30-day login: the day of the last claim, and the next reward.
  // The server day of the last claim, as ServerClock::Today gives it.
  STORED(int, GetLastDayOf30Days, SetLastDayOf30DaysForServer, Guarded("LastDayOf30DaysM", -1));
  // To the day of the server's time at which the gift was asked for.
  static void SetLastDayOf30Days(engine::DateTime serverTime);
  STORED(int, GetRewardIndexOf30Days, SetRewardIndexOf30Days, Guarded("RewardIndexOf30DaysM", 1));

 private:
  static StoredDate LuckyBoxVideo();
  static StoredDate NextReward(std::string_view kind);
  static StoredList VideoGiftsPending() { return {GuardedText("VideoGiftsPendingM")}; }
};

}  // namespace korvane::save
