// Tells, once a second, whether the local time lies in a fixed window, and how much of that is left.
#pragma once

#include "core/prelude.h"
#include "engine/time/date_time.h"

namespace korvane {

class DurationCountdownTimer : public Component {
 public:
  static void Describe(Schema<DurationCountdownTimer>& s);

  bool IsCountdown() const { return isCountdown; }
  // As of the last tick inside the window.
  TimeSpan CountdownTime() const { return countdownTime; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine Countdown(DateTime start);

  // With a start that is no date, the window never opens.
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  float duration = 0;  // Hours.

  bool isCountdown = false;
  TimeSpan countdownTime;
};

}  // namespace korvane
