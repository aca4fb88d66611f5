// Asking for memory ahead of its use, for loops over thousands of objects. Changes nothing but the wait.
#pragma once

#include "engine/scene/object.h"

namespace engine {

inline void PrefetchObject(const Object* object) {
  if (!object) return;
  const char* bytes = reinterpret_cast<const char*>(object);
  const char* end = reinterpret_cast<const char*>(&object->name);
  for (const char* at = bytes; at < end; at += 64)
    __builtin_prefetch(at);
}

inline void PrefetchHandle(Handle handle) {
  __builtin_prefetch(&Handle::slots[handle.index]);
}

// The lines that a component's own fields most often reach.
inline void PrefetchComponent(const void* component) {
  if (!component) return;
  const char* bytes = static_cast<const char*>(component);
  for (size_t at = 0; at < 192; at += 64)
    __builtin_prefetch(bytes + at);
}

inline void PrefetchChildList(const Object* object) {
  if (object && !object->ChildList().empty()) __builtin_prefetch(object->ChildList().data());
}

// Whatever moves an object reaches the objects below it as well. The object itself should be near already.
inline void PrefetchChildren(const Object* object) {
  if (!object) return;
  for (const Object* child : object->ChildList())
    PrefetchObject(child);
}

}  // namespace engine
