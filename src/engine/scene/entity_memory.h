// Where objects and components live. Those of one size lie side by side in blocks of their own rather than
// among everything else on the heap: a pool's copies, made one after another, then sit together, and a loop
// over thousands of bullets reads memory in order instead of all over it. Like their handles, they are made
// and freed on the main thread only.
#pragma once

#include <cstddef>

namespace engine::EntityMemory {

void* Take(size_t size);
// With the size that it was taken with.
void Give(void* memory, size_t size);

}  // namespace engine::EntityMemory
