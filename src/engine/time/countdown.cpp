#include "engine/time/countdown.h"

#include <cmath>

#include "engine/base/time.h"

namespace engine {

void Countdown::Start(int64_t secondsLeft) {
  end = Time::Now(TimeKind::Real) + static_cast<double>(secondsLeft);
}

int64_t Countdown::SecondsLeft() const {
  return static_cast<int64_t>(std::ceil(end - Time::Now(TimeKind::Real) - Time::kTolerance));
}

}  // namespace engine
