/*
 * Reads the CPU clocks of the calling thread and the process in milliseconds; only differences
 * between two readings measure work.
 */
#include "bench/cpu_time.h"

#include <time.h>

namespace {

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

double bench::ThreadCpuMs() {
  return Milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double bench::ProcessCpuMs() {
  return Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}
