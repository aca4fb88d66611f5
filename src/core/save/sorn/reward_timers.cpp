/*
 * Changes the ticket count through bounded sums and describes the reward dates whose form or
 * default needs more than one line.
 */
#include "core/save/sorn/reward_timers.h"

#include "core/save/bounded_sum.h"
#include "core/save/server_clock.h"
#include "engine/time/calendar.h"

namespace korvane::save {

void RewardTimers::AddSpinTickets(int amount) {
  SetSpinTickets(BoundedSum(GetSpinTickets(), amount));
}

void RewardTimers::RemoveSpinTickets(int amount) {
  SetSpinTickets(BoundedLeft(GetSpinTickets(), amount));
}

bool RewardTimers::IsFacebookSharedToday() {
  // Dates are compared, not elapsed hours: a share at 23:50 stops counting at midnight.
  return GetFacebookShareDate().Date() == ServerClock::Reached().Date();
}

void RewardTimers::SetLastDayOf30Days(engine::DateTime serverTime) {
  SetLastDayOf30DaysForServer(ServerClock::DayOf(serverTime));
}

StoredDate RewardTimers::LuckyBoxVideo() {
  StoredDate date = Date("LuckyBoxFreeVideoDate_M", engine::DateTime(2000, 1, 1));
  // Set still writes through AntiCheat, while Get reads the text straight from the store.
  date.text.form = StoredText::Form::GuardedReadPlain;
  return date;
}

StoredDate RewardTimers::NextReward(std::string_view kind) {
  return DeviceWaitEnd({"M_NextTimeReward", kind}, engine::Calendar::Now());
}

}  // namespace korvane::save
