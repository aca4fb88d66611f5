// The base of a manager that a scene has one of. The one created last is the instance, until it is
// destroyed. A subclass that overrides OnCreated calls this one first.
#pragma once

#include "core/prelude.h"
#include "engine/content/scenes.h"

namespace korvane {

template <class T>
class Singleton : public Component {
 public:
  // Empty where the scene has none.
  static Ref<T> Instance() {
    if (!instance) instance = Scenes::FindByType<T>();
    return instance;
  }

  void OnCreated() override { instance = static_cast<T*>(this); }

 private:
  static inline Ref<T> instance;
};

template <class T>
using PlmSingleton = Singleton<T>;

}  // namespace korvane
