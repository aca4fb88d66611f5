#include "core/save/server_clock.h"

#include <algorithm>

#include "core/prelude.h"
#include "core/save/stored_value.h"
#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/scene/run.h"
#include "engine/time/countdown.h"

namespace korvane {
namespace {

save::StoredText Stored() {
  return save::Text("date_time_server_vellqo", Calendar::Now().Format());
}

// The device's time in UTC when that text came: a later run counts on from the text by the device's time
// since, which a clock moved back makes nothing and a zone crossed does not move, so that a window closed
// since does not open again at the game's start.
save::StoredDate StoredAt() {
  return save::Date("date_time_server_device_vellqo");
}

// The furthest that the runs since that text have counted from it on their real time: the device's clock
// moves it neither way.
save::StoredDate StoredReached() {
  return save::Date("date_time_server_reached_vellqo");
}

// The furthest that Counted has stood since that text: a later run counts on from no earlier, so that a clock
// set back after a run that counted a deadline past opens nothing again.
save::StoredDate StoredCounted() {
  return save::Date("date_time_server_counted_vellqo");
}

// The most by which an answer's time, of the server's whole second and come its way, stands behind the time
// that the game counted on to from an earlier answer's.
constexpr double kSecondsOfAnAnswersBeat = 5;

// The text that the counted clock started from. Set again to the same text (a wipe keeps it), it counts on.
struct Counting {
  std::string text;
  DateTime deviceAt;
  CountedClock clock;
};
Counting counting;
Counting reached;
// Until the next keeping of what this run has counted.
Countdown keeping;
RUN_WIDE(counting, reached, keeping);

// A counted clock to the part of a second, on which a count to a deadline ticks: its whole seconds would
// read each second of the count late by the part of a second at which the time came.
DateTime Exactly(const CountedClock& clock) {
  return clock.Now().AddSeconds(1 - clock.UntilNextSecond());
}

DateTime ParsedOrDevice(const std::string& text) {
  return DateTime::Parse(text).value_or(Calendar::Now());
}

// What the run counts is kept as it goes, about once a second and before the frame's changes go to the disk:
// a run that ends where nothing reads the clock, as a battle closed or killed, keeps what it counted.
ON_PHASE(Save) {
  if (keeping.SecondsLeft() > 0) return;
  keeping.Start(1);
  // With no time of the server's there is nothing to keep, and a fight offline allocates nothing for it.
  static const save::StoredDate given = save::Date("date_time_server_vellqo");
  if (given.Find()) ServerClock::Counted();
}

}  // namespace

DateTime ServerClock::Now() {
  return DateTime::Parse(Text()).value_or(Calendar::Now());
}

DateTime ServerClock::Counted() {
  // With no time of the server's, the device's clock is all that there is, and nothing is kept of it.
  const bool isGiven = save::Date("date_time_server_vellqo").Find().has_value();
  const std::string text = Text();
  if (text != counting.text) {
    const DateTime device = Calendar::UtcNow();
    const std::optional<DateTime> at = StoredAt().Find();
    const TimeSpan since = at && *at < device ? device - *at : TimeSpan();
    const DateTime from = ParsedOrDevice(text) + since;
    const std::optional<DateTime> furthest = isGiven ? StoredCounted().Find() : std::nullopt;
    counting.text = text;
    counting.deviceAt = at.value_or(device);
    counting.clock.Set(furthest && *furthest > from ? *furthest : from);
  }
  const DateTime now = std::max(Exactly(counting.clock), Reached());
  if (isGiven) StoredCounted().Set(now);
  return now;
}

DateTime ServerClock::Reached() {
  // With no time of the server's, the device's clock is all that there is.
  if (!save::Date("date_time_server_vellqo").Find()) return Calendar::Now();
  const std::string text = Text();
  if (text != reached.text) {
    const DateTime given = ParsedOrDevice(text);
    const std::optional<DateTime> stored = StoredReached().Find();
    reached.text = text;
    reached.clock.Set(stored && *stored > given ? *stored : given);
  }
  const DateTime now = reached.clock.Now();
  StoredReached().Set(now);
  return now;
}

std::string ServerClock::Text() {
  return Stored().Get();
}

void ServerClock::Set(std::string_view time) {
  Stored().Set(time);
  if (time != counting.text) {
    counting.text = time;
    counting.deviceAt = Calendar::UtcNow();
    counting.clock.Set(ParsedOrDevice(counting.text));
  }
  if (time != reached.text) {
    // An answer names the server's whole second, and a slower way than the last one's brings it a beat
    // behind what the game counted on to since: at midnight, a day that has turned would turn back, and then
    // again, and begin its resets twice. A time truly earlier, as the operator's calendar set back, is taken.
    const DateTime given = ParsedOrDevice(std::string(time));
    const std::optional<DateTime> stored = StoredReached().Find();
    const DateTime counted = !reached.text.empty() ? reached.clock.Now() : stored.value_or(given);
    const bool isABeatBehind =
        given < counted && counted - given <= TimeSpan::FromSeconds(kSecondsOfAnAnswersBeat);
    reached.text = time;
    reached.clock.Set(isABeatBehind ? counted : given);
  }
  StoredAt().Set(counting.deviceAt);
  StoredReached().Set(reached.clock.Now());
  StoredCounted().Set(std::max(Exactly(counting.clock), reached.clock.Now()));
  Log::Debug("timeFromServer : {}", time);
}

int ServerClock::Today() {
  return DayOf(Reached());
}

bool ServerClock::IsToday(int storedDay) {
  return IsDayOf(storedDay, Reached());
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
