// The machine's time since it started, suspended time included, which steady_clock leaves out on Linux: a
// pause or a stall that the machine slept through lasts as long as it did on the server's clock.
#pragma once

#include <chrono>

namespace engine {

struct MachineClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<MachineClock>;
  static constexpr bool is_steady = true;

  static time_point now();
};

}  // namespace engine
