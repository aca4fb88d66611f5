// Keeps the label on its object at the time that is left, as "05:12:09", once a second of real time. Until it
// is given a deadline it counts to the device's next midnight, when the daily modes start afresh.
#pragma once

#include <functional>
#include <optional>

#include "core/prelude.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"
#include "engine/time/date_time.h"

namespace korvane {

class CountdownLabel : public Component {
 public:
  static void Describe(Schema<CountdownLabel>& s);

  // "05:12:09", and "4d 11:59:59" once a day or more is left.
  static std::string Text(TimeSpan left);
  // "25:01:01": the hours run on past a day, grouped in thousands as any count is once there are so many.
  static std::string HoursText(TimeSpan left);
  // The same of a count of seconds, none below 0.
  static std::string HoursText(int64_t seconds);
  // "05:12:09", and "04:11:59:59", the days as a field of their own, once a day or more is left.
  static std::string DaysClockText(TimeSpan left);
  // That field: two digits, and past 99 days grouped in thousands as any count is once there are so many.
  static std::string DaysField(int64_t days);
  // The server's seconds of a countdown, cut as a shown span is (to about ten thousand years), so that a
  // clock added to them cannot overflow.
  static int64_t ShownSeconds(int64_t seconds);
  // The whole seconds from `at` to `deadline`, rounded up as a Countdown's, so that the first second shows
  // the whole time and 0 shows only once it is up; and the real time until they change.
  struct Left {
    TimeSpan left;
    double untilNext = 0;
  };
  static Left SecondsTo(DateTime deadline, DateTime at);
  // Runs `show` at once and again as each second that it shows changes, by the real time that it gives.
  static Routine EachSecond(std::function<double()> show);

  // By the device's clock. The action runs once, when the label is enabled and the time is up.
  void CountTo(DateTime deadline, std::function<void()> onExpired = {});
  // A deadline that the server's time set, by the server's time at its answer and the real time since.
  void CountToServerTime(DateTime deadline, std::function<void()> onExpired = {});
  // The server's seconds left, by the game's real time, which the device's clock does not move.
  void CountFor(int64_t seconds, std::function<void()> onExpired = {});

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void CountBy(DateTime (*clock)(), DateTime deadline, std::function<void()> onExpired);
  // Shows the time left and runs the action once it is up; gives the real time until the shown second
  // changes.
  double UpdateEverySecond();
  // Ticks on the seconds of the time counted, from now.
  void Restart();
  Routine Tick(double wait);
  // The time left as this label's offer writes it.
  std::string Shown(TimeSpan left) const;

  // Takes the time, in `colour`, as %{time}. Without one the label shows the time alone.
  Term term;
  std::string colour = "f7bc3e";
  // Shows HoursText, for an offer whose clock counts its hours on past a day.
  bool hoursPastADay = false;
  // Shows DaysClockText, for an offer whose clock has a field of days from a day up.
  bool daysAsField = false;
  std::optional<DateTime> deadline;
  DateTime (*now)() = Calendar::Now;
  std::optional<Countdown> serverLeft;
  std::function<void()> onExpired;
};

}  // namespace korvane
