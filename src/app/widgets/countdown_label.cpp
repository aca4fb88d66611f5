/*
 * Writes time spans as text and keeps a label counting down. CountTo, CountToServerTime and
 * CountFor store what to count and the action for its end, and start the ticks at once if the
 * label is enabled, or else leave that to OnEnabled. Restart and Tick both go through
 * UpdateEverySecond, which writes the label, runs the action when the time is up, and returns how
 * long to wait. EachSecond gives the same rhythm to callers that do their own showing.
 */
#include "app/widgets/countdown_label.h"

#include <algorithm>
#include <cmath>

#include "core/game_context.h"
#include "core/save/server_clock.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"

namespace korvane {

namespace {

// The calendar's grain: a frame's time on it is rounded to it.
constexpr double kMillisecond = 1e-3;

}  // namespace

USES_ASSETS("term", "countdown_days");

std::string CountdownLabel::Text(TimeSpan left) {
  if (left.Days() < 1) return left.ClockText();
  const TimeSpan today = left - TimeSpan::FromDays(left.Days());
  return Localize("countdown_days", {{"days", left.Days()}, {"time", today.ClockText()}});
}

std::string CountdownLabel::HoursText(TimeSpan left) {
  constexpr int64_t kMostPaddedHours = 99;
  // A span below zero shows as 00:00:00.
  const TimeSpan shown = std::max(left, TimeSpan());
  const auto hours = static_cast<int64_t>(shown.TotalHours());
  const std::string hoursText =
      hours > kMostPaddedHours ? GameContext::FormatNumber(hours) : fmt::format("{:02}", hours);
  return fmt::format("{}:{:02}:{:02}", hoursText, shown.Minutes(), shown.Seconds());
}

std::string CountdownLabel::HoursText(int64_t seconds) {
  return HoursText(TimeSpan::FromSeconds(static_cast<double>(seconds)));
}

std::string CountdownLabel::DaysClockText(TimeSpan left) {
  if (left.Days() < 1) return left.ClockText();
  const TimeSpan today = left - TimeSpan::FromDays(left.Days());
  return fmt::format("{}:{}", DaysField(left.Days()), today.ClockText());
}

std::string CountdownLabel::DaysField(int64_t days) {
  constexpr int64_t kMostPaddedDays = 99;
  return days > kMostPaddedDays ? GameContext::FormatNumber(days) : fmt::format("{:02}", days);
}

int64_t CountdownLabel::ShownSeconds(int64_t seconds) {
  return static_cast<int64_t>(TimeSpan::FromSeconds(static_cast<double>(seconds)).TotalSeconds());
}

// With 10.3 seconds left it shows 11 and changes in 0.3. With 10.0005 left, the millisecond taken
// off first makes it show 10 and not 11, and the wait is 1.0005. The wait is therefore longer than
// a millisecond, and stays above zero when the ticks take one off.
CountdownLabel::Left CountdownLabel::SecondsTo(DateTime deadline, DateTime at) {
  const double exact = (deadline - at).TotalSeconds();
  const double whole = std::ceil(exact - kMillisecond);
  return {TimeSpan::FromSeconds(whole), exact - (whole - 1)};
}

// The loop has no end of its own: it runs until its routine is stopped.
Routine CountdownLabel::EachSecond(std::function<double()> show) {
  for (double wait = show();;) {
    // Not a frame past the second, which the calendar's rounding of a frame to its milliseconds would take.
    co_await RealSeconds(static_cast<float>(wait - kMillisecond));
    wait = show();
  }
}

void CountdownLabel::Describe(Schema<CountdownLabel>& s) {
  s.Base<Component>().Fields(FIELD(term), FIELD(colour), FIELD(hoursPastADay), FIELD(daysAsField));
}
REGISTER_COMPONENT(CountdownLabel);

void CountdownLabel::CountTo(DateTime newDeadline, std::function<void()> action) {
  CountBy(Calendar::Now, newDeadline, std::move(action));
}

void CountdownLabel::CountToServerTime(DateTime newDeadline, std::function<void()> action) {
  CountBy(ServerClock::Counted, newDeadline, std::move(action));
}

void CountdownLabel::CountBy(DateTime (*clock)(), DateTime newDeadline, std::function<void()> action) {
  now = clock;
  deadline = newDeadline;
  // An engaged serverLeft would win over the deadline in UpdateEverySecond.
  serverLeft.reset();
  onExpired = std::move(action);
  if (IsActiveAndEnabled()) Restart();
}

void CountdownLabel::CountFor(int64_t seconds, std::function<void()> action) {
  // Replaces any earlier countdown, and takes precedence over a deadline that is still stored.
  serverLeft.emplace().Start(ShownSeconds(seconds));
  onExpired = std::move(action);
  if (IsActiveAndEnabled()) Restart();
}

void CountdownLabel::OnEnabled() {
  Restart();
}

// An action that counts again restarts the ticks itself, which those of the count before it must not double.
void CountdownLabel::Restart() {
  const double wait = UpdateEverySecond();
  StopAllRoutines();
  // Asked after the update, because the action that it runs may have disabled the label.
  if (IsActiveAndEnabled()) StartRoutine(Tick(wait));
}

Routine CountdownLabel::Tick(double wait) {
  for (;;) {
    // Not a frame past the second, which the calendar's rounding of a frame to its milliseconds would take.
    co_await RealSeconds(static_cast<float>(wait - kMillisecond));
    wait = UpdateEverySecond();
  }
}

void CountdownLabel::OnDisabled() {
  StopAllRoutines();
}

// If both flags are set, hoursPastADay wins.
std::string CountdownLabel::Shown(TimeSpan left) const {
  if (hoursPastADay) return HoursText(left);
  if (daysAsField) return DaysClockText(left);
  return Text(left);
}

double CountdownLabel::UpdateEverySecond() {
  // Whole seconds rounded up, as a Countdown's: the first second shows the whole time, and 0 only once it is
  // up.
  TimeSpan left;
  double untilNext = 0;
  if (serverLeft) {
    left = TimeSpan::FromSeconds(static_cast<double>(serverLeft->SecondsLeft()));
    untilNext = serverLeft->UntilNextSecond();
  } else {
    const DateTime at = now();
    // Without a deadline, midnight is worked out afresh at each update, so once it has passed the
    // label counts towards the next one.
    const Left counted = SecondsTo(deadline.value_or(at.Date().AddDays(1)), at);
    left = counted.left;
    untilNext = counted.untilNext;
  }
  const std::string shown = Shown(left);
  if (term.empty()) {
    GetComponent<Label>()->SetText(shown);
  } else {
    // The label's markup colours the time alone, as in [f7bc3e]05:12:09[-].
    GetComponent<Label>()->SetTerm(term, {{"time", fmt::format("[{}]{}[-]", colour, shown)}});
  }
  // The action is taken out before it runs, so later ticks at zero do not repeat it, and a new
  // action that it sets by counting again is not lost. A deadline already past counts as up too.
  if (left <= TimeSpan() && onExpired) std::exchange(onExpired, {})();
  return untilNext;
}

}  // namespace korvane
