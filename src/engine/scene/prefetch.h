// Asking for memory ahead of its use, for loops over thousands of objects. Changes nothing but the wait.
#pragma once

#include "engine/scene/object.h"

namespace engine {

inline void PrefetchObject(const Object* object) {
  if (!object) return;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (size_t at = 0; at < sizeof(Object); at += 64)
    __builtin_prefetch(bytes + at);
}

// Whatever moves an object reaches the objects below it as well. The object itself should be near already.
inline void PrefetchChildren(const Object* object) {
  if (!object) return;
  for (const Object* child : object->ChildList())
    PrefetchObject(child);
}

}  // namespace engine
