#include "engine/scene/entity_memory.h"

#include <array>
#include <new>

namespace engine::EntityMemory {
namespace {

// The sizes are rounded up to this, which keeps every block as aligned as the heap's own.
constexpr size_t kGrain = alignof(std::max_align_t);
// Larger ones are few, and go to the heap.
constexpr size_t kLargest = 1024;
constexpr size_t kChunkBytes = 16 * 1024;

// Under the address sanitizer every entity has memory of its own, so that a freed one is caught when used.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kShared = false;
#else
constexpr bool kShared = true;
#endif
#else
constexpr bool kShared = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

// The blocks of one size: those given back, which are reused first, and the untouched end of the newest
// chunk.
struct Shelf {
  FreeBlock* given = nullptr;
  char* fresh = nullptr;
  char* freshEnd = nullptr;
};

using Shelves = std::array<Shelf, kLargest / kGrain + 1>;

// Never freed: an entity may be deleted during the program's exit, after any static would be gone.
Shelves& EntityShelves() {
  static auto* shelves = new Shelves();
  return *shelves;
}

// Apart from the entities', so that routines started in a fight do not come between a pool's copies.
Shelves& RoutineShelves() {
  static auto* shelves = new Shelves();
  return *shelves;
}

size_t GrainsOf(size_t size) {
  return (size + kGrain - 1) / kGrain;
}

void* TakeFrom(Shelves& shelves, size_t size) {
  if (!kShared || size > kLargest) return ::operator new(size);
  const size_t blockBytes = GrainsOf(size) * kGrain;
  Shelf& shelf = shelves[GrainsOf(size)];
  if (shelf.given) {
    FreeBlock* block = shelf.given;
    shelf.given = block->next;
    return block;
  }
  if (shelf.fresh == shelf.freshEnd) {
    const size_t blocks = std::max<size_t>(1, kChunkBytes / blockBytes);
    shelf.fresh = static_cast<char*>(::operator new(blocks * blockBytes));
    shelf.freshEnd = shelf.fresh + blocks * blockBytes;
  }
  void* block = shelf.fresh;
  shelf.fresh += blockBytes;
  return block;
}

void GiveTo(Shelves& shelves, void* memory, size_t size) {
  if (!memory) return;
  if (!kShared || size > kLargest) return ::operator delete(memory);
  Shelf& shelf = shelves[GrainsOf(size)];
  shelf.given = new (memory) FreeBlock{shelf.given};
}

}  // namespace

void* Take(size_t size) {
  return TakeFrom(EntityShelves(), size);
}

void Give(void* memory, size_t size) {
  GiveTo(EntityShelves(), memory, size);
}

void* TakeForRoutine(size_t size) {
  return TakeFrom(RoutineShelves(), size);
}

void GiveFromRoutine(void* memory, size_t size) {
  GiveTo(RoutineShelves(), memory, size);
}

}  // namespace engine::EntityMemory
