/*
 * Holds each countdown as an end on a clock made of real time plus the spans skipped, so one call
 * of Skip moves every countdown on at once. CountedClock turns this round: it starts a countdown
 * at 0 and reads how far below zero it has gone.
 */
#include "engine/time/countdown.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/scene/run.h"

namespace engine {
namespace {

double skipped = 0;
RUN_WIDE(skipped);

double Now() {
  return Time::Now(TimeKind::Real) + skipped;
}

}  // namespace

void Countdown::Start(int64_t secondsLeft) {
  end = Now() + static_cast<double>(secondsLeft);
}

void Countdown::StartMilliseconds(int64_t millisecondsLeft) {
  end = Now() + static_cast<double>(millisecondsLeft) / 1000;
}

int64_t Countdown::SecondsLeft() const {
  // The tolerance keeps a rounding error just above a whole second from showing one second too
  // many.
  return static_cast<int64_t>(std::ceil(end - Now() - Time::kTolerance));
}

double Countdown::UntilNextSecond() const {
  // With 4.25 seconds left SecondsLeft is 5, so the next change comes in 4.25 - 4 = 0.25.
  return end - Now() - static_cast<double>(SecondsLeft() - 1);
}

void Countdown::Skip(double seconds) {
  skipped += seconds;
}

void CountedClock::Set(DateTime time) {
  given = time;
  sinceGiven.Start(0);
}

DateTime CountedClock::Now() const {
  return given.AddSeconds(static_cast<double>(-sinceGiven.SecondsLeft()));
}

double CountedClock::UntilNextSecond() const {
  return sinceGiven.UntilNextSecond();
}

Routine CountDown(int64_t seconds, std::function<void(int64_t)> show) {
  Countdown left;
  left.Start(seconds);
  for (int64_t shown = seconds; shown >= 0;) {
    show(shown);
    co_await RealSeconds(static_cast<float>(left.UntilNextSecond()));
    const int64_t now = left.SecondsLeft();
    // A span skipped past the end still ends the count on 0, not on the last second shown before it.
    if (now < 0 && shown > 0) show(0);
    shown = now;
  }
}

}  // namespace engine
