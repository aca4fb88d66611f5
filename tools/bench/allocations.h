// Counts the program's calls of operator new.
#pragma once

#include <cstdint>

namespace bench {

int64_t AllocationCount();

}  // namespace bench
