// Handles to the things in a scene. A Ref tests false once its object or component has been destroyed, and
// throws when it is followed then. It stays true across despawn and reuse, so ask the pool about that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Entity;

struct Handle {
  struct Slot {
    Entity* entity;
    uint32_t generation;
  };

  Entity* Resolve() const { return slots[index].generation == generation ? slots[index].entity : nullptr; }
  bool operator==(const Handle&) const = default;

  uint32_t index = 0;
  uint32_t generation = 0;

  // Slot 0 is always empty.
  static Slot* slots;
};

// What a handle can point at: an Object or a Component.
class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  // Beside others of the same size: see entity_memory.h.
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size);

  Handle GetHandle() const { return handle; }
  // While a tree is being cloned, the copy of this entity if it is in that tree; else this entity.
  Entity* CloneOrSelf() { return clone ? clone : this; }

 private:
  friend class Cloner;

  Handle handle;
  Entity* clone = nullptr;
};

[[noreturn]] void ThrowEmptyRef(const char* signature);

// T may be incomplete wherever the Ref is only stored, copied or tested, and may be an interface.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle(HandleOf(target)) {}
  explicit Ref(Handle handle) : handle(handle) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : handle(other.GetHandle()) {}

  T* Get() const {
    if constexpr (std::is_base_of_v<Entity, T>) {
      return static_cast<T*>(handle.Resolve());
    } else {
      return dynamic_cast<T*>(handle.Resolve());
    }
  }

  T* operator->() const {
    T* target = Get();
    if (!target) ThrowEmptyRef(__PRETTY_FUNCTION__);
    return target;
  }

  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return handle.Resolve() != nullptr; }

  // Empty where the target is no U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(handle.Resolve()) ? Ref<U>(handle) : Ref<U>();
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return handle.Resolve() == other.GetHandle().Resolve();
  }
  bool operator==(const Entity* other) const { return handle.Resolve() == other; }

  Handle GetHandle() const { return handle; }

 private:
  static Handle HandleOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Entity, T>) {
      return target->GetHandle();
    } else {
      return dynamic_cast<const Entity&>(*target).GetHandle();
    }
  }

  Handle handle;
};

// Whose life bounds a subscription, a tween or a delayed call. Work given kNoOwner outlives every object
// and must capture values only.
class Owner {
 public:
  constexpr Owner() = default;
  Owner(const Entity* entity) : handle(entity->GetHandle()), isBound(true) {}
  template <class T>
  Owner(const Ref<T>& entity) : handle(entity.GetHandle()), isBound(true) {}

  bool IsGone() const { return isBound && !handle.Resolve(); }
  Entity* Get() const { return handle.Resolve(); }
  bool operator==(const Owner&) const = default;

 private:
  Handle handle;
  bool isBound = false;
};

inline constexpr Owner kNoOwner;

// Logs the exception being handled as a fault, with the path of `context` if there is one.
void ReportException(const Entity* context);

// Runs one callback; an exception ends that callback and nothing else.
template <class Callback>
void Guarded(const Entity* context, Callback&& callback) {
  try {
    callback();
  } catch (...) {
    ReportException(context);
  }
}

}  // namespace engine
