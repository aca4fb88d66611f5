// Dates and lengths of time, to the millisecond. A DateTime is a clock reading with no time zone: whether
// it is the device's, the server's or UTC is up to whoever holds it. The current one comes from Calendar.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;

  // Absurd lengths, as a server might send, are cut to about ten thousand years.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * kSecond); }
  static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * kMinute); }
  static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * kHour); }
  static TimeSpan FromDays(double days) { return FromMilliseconds(days * kDay); }

  // The parts of "2 days, 03:04:05". All are negative in a negative span.
  int Days() const { return static_cast<int>(length / kDay); }
  int Hours() const { return static_cast<int>(length % kDay / kHour); }
  int Minutes() const { return static_cast<int>(length % kHour / kMinute); }
  int Seconds() const { return static_cast<int>(length % kMinute / kSecond); }

  double TotalHours() const { return static_cast<double>(length) / kHour; }
  double TotalSeconds() const { return static_cast<double>(length) / kSecond; }
  std::int64_t TotalMilliseconds() const { return length; }

  // A countdown's "27:04:05": days count as hours, and a negative span is "00:00:00".
  std::string ClockText() const;

  TimeSpan operator+(TimeSpan other) const { return TimeSpan(length + other.length); }
  TimeSpan operator-(TimeSpan other) const { return TimeSpan(length - other.length); }
  TimeSpan operator-() const { return TimeSpan(-length); }
  auto operator<=>(const TimeSpan&) const = default;

 private:
  static constexpr std::int64_t kSecond = 1000;
  static constexpr std::int64_t kMinute = 60 * kSecond;
  static constexpr std::int64_t kHour = 60 * kMinute;
  static constexpr std::int64_t kDay = 24 * kHour;

  explicit constexpr TimeSpan(std::int64_t milliseconds) : length(milliseconds) {}

  std::int64_t length = 0;
};

// Always within the years 1 to 9999: arithmetic stops at either end.
class DateTime {
 public:
  // A pattern holds dd, MM, yyyy, HH (24-hour), hh (12-hour), mm and ss; other characters stand for
  // themselves.
  static constexpr std::string_view kDefaultPattern = "dd/MM/yyyy HH:mm:ss";

  // 1970-01-01 00:00:00.
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static DateTime FromEpochMilliseconds(std::int64_t milliseconds);
  std::int64_t EpochMilliseconds() const { return sinceEpoch; }

  // Nothing unless the text matches the pattern exactly and names a date that exists.
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern = kDefaultPattern);
  std::string Format(std::string_view pattern = kDefaultPattern) const;

  int Year() const;
  int Month() const;      // 1 to 12.
  int Day() const;        // Of the month, 1 to 31.
  int DayOfWeek() const;  // 0 is Sunday.
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  DateTime Date() const;  // The midnight that began this day.
  TimeSpan TimeOfDay() const { return *this - Date(); }

  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMilliseconds(double milliseconds) const {
    return *this + TimeSpan::FromMilliseconds(milliseconds);
  }

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime earlier) const;
  auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t sinceEpoch = 0;
};

}  // namespace engine
