#include "core/save/server_clock.h"

#include "core/prelude.h"
#include "core/save/stored_value.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

save::StoredText Stored() {
  return save::Text("date_time_server_vellqo", Calendar::Now().Format());
}

}  // namespace

DateTime ServerClock::Now() {
  return DateTime::Parse(Text()).value_or(Calendar::Now());
}

std::string ServerClock::Text() {
  return Stored().Get();
}

void ServerClock::Set(std::string_view time) {
  Stored().Set(time);
  Log::Debug("timeFromServer : {}", time);
}

int ServerClock::Today() {
  return DayOf(Now());
}

bool ServerClock::IsToday(int storedDay) {
  return IsDayOf(storedDay, Now());
}

int ServerClock::DayOf(DateTime time) {
  return time.Year() * 10000 + time.Month() * 100 + time.Day();
}

bool ServerClock::IsDayOf(int storedDay, DateTime now) {
  constexpr int kLongestMonth = 31;
  if (storedDay >= 1 && storedDay <= kLongestMonth) return storedDay == now.Day();
  return storedDay == DayOf(now);
}

int ServerClock::DayKept(int dayOfMonth, int date) {
  constexpr int kDaysInADate = 100;
  return date > kDaysInADate && date % kDaysInADate == dayOfMonth ? date : dayOfMonth;
}

double ServerClock::LocalGMT() {
  return static_cast<double>(Calendar::UtcOffset().TotalMilliseconds());
}

}  // namespace korvane
