/*
 * Reads CLOCK_BOOTTIME where the system headers define it and steady_clock elsewhere, so the start
 * of its count depends on the platform.
 */
#include "engine/platform/machine_clock.h"

#include <ctime>

namespace engine {

MachineClock::time_point MachineClock::now() {
#ifdef CLOCK_BOOTTIME
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
#else
  return time_point(std::chrono::steady_clock::now().time_since_epoch());
#endif
}

}  // namespace engine
