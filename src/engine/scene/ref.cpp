/*
 * Gives every entity a numbered slot, and lets a handle find it by slot and generation. A
 * destroyed entity's slot goes back on the unused list with its generation raised, so handles to
 * the old entity stay empty even after another takes the slot.
 */
#include "engine/scene/ref.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/scene/entity_memory.h"

namespace engine {
namespace {

Handle::Slot emptySlot{};

struct SlotTable {
  std::vector<Handle::Slot> slots{emptySlot};
  std::vector<uint32_t> unused;
};

SlotTable& TheSlots() {
  static SlotTable table;
  return table;
}

std::string Describe(const Entity* entity) {
  if (const auto* object = dynamic_cast<const Object*>(entity)) return " in " + object->Path();
  if (const auto* component = dynamic_cast<const Component*>(entity)) {
    return fmt::format(" in {} of {}", component->Class().name, component->object->Path());
  }
  return "";
}

}  // namespace

Handle::Slot* Handle::slots = &emptySlot;

Entity::Entity() {
  SlotTable& table = TheSlots();
  if (table.unused.empty()) {
    table.unused.push_back(table.slots.size());
    table.slots.push_back({nullptr, 1});
    // Adding a slot may move the table, and Resolve reads through this pointer.
    Handle::slots = table.slots.data();
  }
  handle.index = table.unused.back();
  table.unused.pop_back();
  table.slots[handle.index].entity = this;
  handle.generation = table.slots[handle.index].generation;
}

Entity::~Entity() {
  // A handle with generation 1 no longer matches once the slot says 2.
  TheSlots().slots[handle.index] = {nullptr, handle.generation + 1};
  TheSlots().unused.push_back(handle.index);
}

void* Entity::operator new(size_t size) {
  return EntityMemory::Take(size);
}

void Entity::operator delete(void* memory, size_t size) {
  EntityMemory::Give(memory, size);
}

void ThrowEmptyRef(const char* signature) {
  const std::string_view text = signature;
  throw std::logic_error(fmt::format("followed an empty Ref {}", text.substr(text.rfind('['))));
}

void ReportException(const Entity* context) {
  try {
    // Throws the current exception again to learn its type, so this must be called from within a
    // catch block.
    throw;
  } catch (const std::exception& exception) {
    Log::Fault("Exception{}: {}", Describe(context), exception.what());
  }
}

}  // namespace engine
