/*
 * Stores a date as milliseconds since the epoch and works out its calendar parts through chrono
 * whenever they are asked for. Sums and dates built from parts pass through FromEpochMilliseconds,
 * which holds them within the supported years. Parse and Format share one table of placeholders
 * and rely on text and pattern being of equal length, so one position serves for both.
 */
#include "engine/time/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/number_text.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t MillisecondsAt(chrono::sys_days day) {
  return chrono::milliseconds(day.time_since_epoch()).count();
}

constexpr std::int64_t kEarliest = MillisecondsAt(chrono::year(1) / 1 / 1);
constexpr std::int64_t kLatest = MillisecondsAt(chrono::year(10000) / 1 / 1) - 1;

// Floor, not truncation, finds the day before the epoch too: -1 millisecond belongs to 31 December
// 1969, not to 1 January 1970.
chrono::sys_days DayAt(std::int64_t sinceEpoch) {
  return chrono::sys_days(chrono::floor<chrono::days>(chrono::milliseconds(sinceEpoch)));
}

// The defaults make the epoch, so a part that the pattern leaves out still names a real date:
// "09:30" read with "HH:mm" is 09:30 on 1 January 1970.
struct Reading {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const Reading&) const = default;
};

Reading ReadingOf(DateTime time) {
  return {time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()};
}

// A placeholder is as long as the digits that it stands for.
struct Placeholder {
  std::string_view text;
  int Reading::* part;
};

constexpr std::string_view kTwelveHourClock = "hh";
constexpr Placeholder kPlaceholders[] = {
    {"yyyy", &Reading::year},
    {"MM", &Reading::month},
    {"dd", &Reading::day},
    {"HH", &Reading::hour},
    {"mm", &Reading::minute},
    {"ss", &Reading::second},
    {kTwelveHourClock, &Reading::hour},
};

// Case tells "MM", the month, from "mm", the minute. Null means that the character at this
// position stands for itself.
const Placeholder* PlaceholderAt(std::string_view pattern, size_t at) {
  for (const Placeholder& placeholder : kPlaceholders) {
    if (pattern.substr(at).starts_with(placeholder.text)) return &placeholder;
  }
  return nullptr;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  // The distance between the two ends is enough to take any date to either of them, and small
  // enough that adding it to a date cannot overflow.
  constexpr auto kLongest = static_cast<double>(kLatest - kEarliest);
  // NaN would pass through the clamp, and llround has no defined result for it, so it becomes an
  // empty span.
  if (std::isnan(milliseconds)) return {};
  return TimeSpan(std::llround(std::clamp(milliseconds, -kLongest, kLongest)));
}

std::string TimeSpan::ClockText() const {
  const TimeSpan shown = std::max(*this, TimeSpan());
  return fmt::format("{:02}:{:02}:{:02}", shown.length / kHour, shown.Minutes(), shown.Seconds());
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // Months are counted from January on the first day, which every month has, so month 13 becomes
  // January of the next year. The days follow as a plain length: 31 February 2026 becomes 3 March.
  const auto firstOfMonth = chrono::year(year) / 1 / 1 + chrono::months(month - 1);
  *this = FromEpochMilliseconds(MillisecondsAt(firstOfMonth))
              .AddDays(day - 1)
              .AddHours(hour)
              .AddMinutes(minute)
              .AddSeconds(second);
}

DateTime DateTime::FromEpochMilliseconds(std::int64_t milliseconds) {
  DateTime time;
  time.sinceEpoch = std::clamp(milliseconds, kEarliest, kLatest);
  return time;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
  // Equal lengths keep every index and substr below within the text.
  if (text.size() != pattern.size()) return std::nullopt;
  Reading reading;
  for (size_t at = 0; at < pattern.size();) {
    if (const Placeholder* placeholder = PlaceholderAt(pattern, at)) {
      const std::string_view digits = text.substr(at, placeholder->text.size());
      if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
      reading.*placeholder->part = ParseInt(digits).value();
      at += digits.size();
    } else {
      if (text[at] != pattern[at]) return std::nullopt;
      ++at;
    }
  }
  // A date that does not exist, such as 31 February, rolls over and no longer reads the same.
  const DateTime time(reading.year, reading.month, reading.day, reading.hour, reading.minute, reading.second);
  // The same comparison turns away month 13, hour 24 and second 60, which roll over, and year 0,
  // which is cut to year 1.
  if (ReadingOf(time) != reading) return std::nullopt;
  return time;
}

std::string DateTime::Format(std::string_view pattern) const {
  const Reading reading = ReadingOf(*this);
  std::string text;
  // The length of the text so far is also the position in the pattern, so each part must fill
  // exactly its placeholder's width; years end at 9999 and fit in four digits.
  while (text.size() < pattern.size()) {
    if (const Placeholder* placeholder = PlaceholderAt(pattern, text.size())) {
      int value = reading.*placeholder->part;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      if (placeholder->text == kTwelveHourClock) value = value % 12 == 0 ? 12 : value % 12;
      text += PaddedText(value, static_cast<int>(placeholder->text.size()));
    } else {
      text += pattern[text.size()];
    }
  }
  return text;
}

int DateTime::Year() const {
  return static_cast<int>(chrono::year_month_day(DayAt(sinceEpoch)).year());
}

int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayAt(sinceEpoch)).month()));
}

int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayAt(sinceEpoch)).day()));
}

int DateTime::DayOfWeek() const {
  return static_cast<int>(chrono::weekday(DayAt(sinceEpoch)).c_encoding());
}

DateTime DateTime::Date() const {
  return FromEpochMilliseconds(MillisecondsAt(DayAt(sinceEpoch)));
}

DateTime DateTime::operator+(TimeSpan span) const {
  // A sum past an end stops there, so taking the same span off again need not give back the first
  // date.
  return FromEpochMilliseconds(sinceEpoch + span.TotalMilliseconds());
}

TimeSpan DateTime::operator-(DateTime earlier) const {
  // The difference of two dates is far below 2^53, so the way through double loses no millisecond.
  return TimeSpan::FromMilliseconds(static_cast<double>(sinceEpoch - earlier.sinceEpoch));
}

}  // namespace engine
