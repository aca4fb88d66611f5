// The base of a manager that lives for the whole run. The first one stays across every scene load; a later
// copy removes itself with its whole object. A subclass that overrides OnCreated calls this one first and
// goes on only if IsInstance().
#pragma once

#include "core/prelude.h"
#include "engine/content/scenes.h"

namespace korvane {

template <class T>
class PersistentSingleton : public Component {
 public:
  // Makes a bare one where there is none, except while a scene or the run is closing.
  static Ref<T> Instance() {
    if (!Existing() && !Scenes::IsClosing()) Object::Create(ClassOf<T>().name)->template AddComponent<T>();
    return Existing();
  }

  // Never makes one.
  static Ref<T> Existing() {
    if (!instance) instance = Scenes::FindByType<T>();
    return instance;
  }

  void OnCreated() override {
    if (!instance) instance = static_cast<T*>(this);
    if (!IsInstance()) {
      object->Destroy();
      object->SetActive(false);
    } else if (!object->Parent()) {
      object->KeepAcrossScenes();
    }
  }

 protected:
  bool IsInstance() const { return instance == this; }

 private:
  static inline Ref<T> instance;
};

}  // namespace korvane
