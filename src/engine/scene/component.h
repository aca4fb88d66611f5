// A piece of behaviour on an object. The engine calls its hooks; docs/architecture.md says when.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class Collider;
struct Contact;
struct Pointer;
template <class T>
class Schema;

// The object that carries a component. It is set once and outlives the component, so it is held as it is
// rather than looked up through the handles on each use, which the loops over thousands of bullets feel.
class Carrier {
 public:
  Carrier() = default;
  Carrier(Object* object) : target(object) {}

  Object* Get() const { return target; }
  Object* operator->() const {
    if (!target) ThrowEmptyRef(__PRETTY_FUNCTION__);
    return target;
  }
  Object& operator*() const { return *operator->(); }
  explicit operator bool() const { return target != nullptr; }
  template <class U>
    requires std::is_convertible_v<Object*, U*>
  operator Ref<U>() const {
    return Ref<U>(target);
  }
  operator Owner() const { return Ref<Object>(target); }
  template <class U>
  Ref<U> As() const {
    return Ref<Object>(target).As<U>();
  }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Ref<Object>(target) == other;
  }
  bool operator==(const Carrier& other) const { return target == other.target; }
  bool operator==(const Entity* other) const { return target == other; }
  Handle GetHandle() const { return target ? target->GetHandle() : Handle{}; }

 private:
  Object* target = nullptr;
};

class Component : public Entity {
 public:
  // Which of the engine's bases that each frame's walks look for this component stands on, set by that
  // base's constructor, so that a walk finds what it wants without asking each component's type.
  enum class BaseKind : uint8_t { Plain, Drawable, DrawGroup };

  Component() = default;
  ~Component() override;
  static void Describe(Schema<Component>& s);

  // The object that carries this component. Empty in the constructor.
  Carrier object;

  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }
  // Between OnEnabled and OnDisabled.
  bool IsActiveAndEnabled() const { return live; }
  // Takes this component off its object at the end of the frame.
  void RemoveComponent();
  const ClassInfo& Class() const { return *type; }
  BaseKind GetBaseKind() const { return baseKind; }

  template <class T>
  Ref<T> GetComponent() const {
    return object->GetComponent<T>();
  }

  // On an inactive object nothing is started. The name is for StopRoutine.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // At the object's first activation, whether the component is enabled or not.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  // Once per object, not per pooled life, before its first frame.
  virtual void OnStarted() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
  virtual void OnVisible() {}
  virtual void OnInvisible() {}

  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnContactEnter(const Contact& contact) {}
  virtual void OnContactStay(const Contact& contact) {}
  virtual void OnContactExit(const Contact& contact) {}

  virtual void OnPointerDown(const Pointer& pointer) {}
  virtual void OnPointerDrag(const Pointer& pointer) {}
  virtual void OnPointerUp(const Pointer& pointer) {}
  virtual void OnPointerClick(const Pointer& pointer) {}

  virtual void OnSceneLoaded(const std::string& scene) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 protected:
  explicit Component(BaseKind kind) : baseKind(kind) {}

 private:
  friend class Object;
  friend class Stage;
  friend class Cloner;

  const ClassInfo* type = nullptr;
  // Made on the first routine: most components never start one, and a smaller component is one that
  // more bullets share the cache with.
  std::unique_ptr<std::vector<std::weak_ptr<RoutineState>>> routines;
  // Its places in the lists of the three repeating hooks.
  int hookSlots[3] = {-1, -1, -1};
  bool enabled = true;
  bool created = false;
  bool live = false;
  bool started = false;
  bool doomed = false;
  bool retired = false;
  const BaseKind baseKind = BaseKind::Plain;
};

}  // namespace engine
