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

int64_t Countdown::SecondsLeft() const {
  return static_cast<int64_t>(std::ceil(end - Now() - Time::kTolerance));
}

void Countdown::Skip(double seconds) {
  skipped += seconds;
}

}  // namespace engine
