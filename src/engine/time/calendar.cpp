/*
 * Derives the current time from the last date set and the count of frames since, at 60 a second,
 * so 90 frames after a setting it is 1.5 seconds later. Setting and moving both start the count
 * anew from the resulting date. The zone's offset is held apart and enters only where local time
 * and UTC are turned into each other.
 */
#include "engine/time/calendar.h"

#include <chrono>
#include <ctime>

#include "engine/scene/run.h"

namespace engine {
namespace {

constexpr double kFramesPerSecond = 60;
constexpr std::string_view kInstantMark = " UTC";

// Frames are counted from the last setting, since one is no whole number of milliseconds.
DateTime lastSet(2026, 3, 10, 12);
std::int64_t framesSinceSet = 0;
TimeSpan utcOffset;
RUN_WIDE(lastSet, framesSinceSet, utcOffset);

}  // namespace

ON_PHASE(Save) {
  ++framesSinceSet;
}

DateTime Calendar::Now() {
  return lastSet.AddSeconds(static_cast<double>(framesSinceSet) / kFramesPerSecond);
}

DateTime Calendar::UtcNow() {
  return Now() - utcOffset;
}

TimeSpan Calendar::UtcOffset() {
  return utcOffset;
}

void Calendar::Set(DateTime localNow) {
  lastSet = localNow;
  framesSinceSet = 0;
}

void Calendar::Move(TimeSpan span) {
  Set(Now() + span);
}

void Calendar::SetUtcOffset(TimeSpan offset) {
  utcOffset = offset;
}

void Calendar::SetFromSystemClock() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset comes before the date, which is the UTC instant with this offset added.
  utcOffset = TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
  Set(DateTime::FromEpochMilliseconds(duration_cast<milliseconds>(now.time_since_epoch()).count()) +
      utcOffset);
}

std::string Calendar::KeptAsInstant(DateTime local) {
  // At an offset of two hours, 14:00:00 is kept as 12:00:00 UTC; milliseconds are dropped by the
  // pattern.
  return (local - utcOffset).Format() + std::string(kInstantMark);
}

std::optional<DateTime> Calendar::ReadKept(std::string_view text) {
  if (!text.ends_with(kInstantMark)) return DateTime::Parse(text);
  const std::optional<DateTime> utc = DateTime::Parse(text.substr(0, text.size() - kInstantMark.size()));
  if (!utc) return std::nullopt;
  return *utc + utcOffset;
}

}  // namespace engine
