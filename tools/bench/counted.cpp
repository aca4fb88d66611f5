/*
 * Switches Callgrind's instrumentation on once, then toggles collection at both ends of a
 * Counted's life, so two must not overlap.
 */
#include "bench/counted.h"

#include <valgrind/callgrind.h>

#include <utility>

namespace bench {

Counted::Counted() {
  static bool started = false;
  if (!std::exchange(started, true)) CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_TOGGLE_COLLECT;
}

Counted::~Counted() {
  CALLGRIND_TOGGLE_COLLECT;
}

}  // namespace bench
