// Where objects and components live. Those of one size lie side by side in blocks of their own rather than
// among everything else on the heap: a pool's copies, made one after another, then sit together, and a loop
// over thousands of bullets reads memory in order instead of all over it. Like their handles, they are made
// and freed on the main thread only. Routines' frames and states are kept in the same way, apart from them:
// a fight starts routines all the time, and reuses their memory rather than asking the heap.
#pragma once

#include <cstddef>

namespace engine::EntityMemory {

void* Take(size_t size);
// With the size that it was taken with.
void Give(void* memory, size_t size);

void* TakeForRoutine(size_t size);
void GiveFromRoutine(void* memory, size_t size);

// For the routines' states, which are shared.
template <class T>
struct RoutineAllocator {
  using value_type = T;

  RoutineAllocator() = default;
  template <class U>
  explicit(false) RoutineAllocator(const RoutineAllocator<U>&) {}

  T* allocate(size_t count) { return static_cast<T*>(TakeForRoutine(count * sizeof(T))); }
  void deallocate(T* memory, size_t count) { GiveFromRoutine(memory, count * sizeof(T)); }
  template <class U>
  bool operator==(const RoutineAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine::EntityMemory
