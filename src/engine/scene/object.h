// A node of the scene: a name, a tag, a layer, a transform, an active flag, children and components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;
struct ClassInfo;
template <class T>
const ClassInfo& ClassOf();

// Searches pass over objects that are not active in the scene unless told otherwise. They always look at
// the object that they start from.
enum class Inactive { Skip, Include };
// Which transform stays as it is when an object changes its parent.
enum class Keep { World, Local };

class Object final : public Entity {
 public:
  // An empty, active object.
  static Ref<Object> Create(std::string name, Ref<Object> parent = {});

  // name and tag are declared at the end, away from what a frame reads.
  Layer layer;

  // "UI Root/Popup/Close"
  std::string Path() const;

  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf; }
  // This object and all above it. Never true of a template.
  bool IsActiveInScene() const { return activeInScene; }
  bool IsTemplate() const;

  // With everything below it, at the end of the frame.
  void Destroy();
  bool IsBeingDestroyed() const;
  // Only a root object can survive a scene load.
  void KeepAcrossScenes();

  Ref<Object> Parent() const { return parent; }
  Ref<Object> Root();
  void SetParent(Ref<Object> newParent, Keep keep = Keep::World);
  bool IsAtOrBelow(const Object& ancestor) const;
  int ChildCount() const { return static_cast<int>(children.size()); }
  Ref<Object> Child(int index) const { return children.at(index); }
  // A copy, so the tree may change during the loop.
  std::vector<Ref<Object>> Children() const { return {children.begin(), children.end()}; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // By names joined with "/"; ".." is the parent. Finds inactive objects too.
  Ref<Object> Find(std::string_view path);
  // The nearest object of that name at any depth below this one.
  Ref<Object> FindDescendant(std::string_view wanted) const;

  Vec3 LocalPosition() const { return localPosition; }
  Quat LocalRotation() const { return localRotation; }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return World().position; }
  Quat Rotation() const { return World().rotation; }
  // Exact unless a rotated object lies below an unevenly scaled one.
  Vec3 Scale() const { return World().scale; }
  // Rotation and scale together, exactly.
  const glm::mat3& Basis() const { return World().basis; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);

  // The same in the screen's plane: z is left alone, and angles are degrees in 0..360.
  Vec2 Position2D() const { return Position(); }
  Vec2 LocalPosition2D() const { return localPosition; }
  void SetPosition2D(Vec2 position) { SetPosition({position, Position().z}); }
  void SetLocalPosition2D(Vec2 position) { SetLocalPosition({position, localPosition.z}); }
  float Angle() const { return ToEuler(Rotation()).z; }
  float LocalAngle() const { return ToEuler(localRotation).z; }
  void SetAngle(float degrees) { SetRotation(RotationZ(degrees)); }
  void SetLocalAngle(float degrees) { SetLocalRotation(RotationZ(degrees)); }

  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  void Move(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(float degrees) { SetLocalRotation(glm::normalize(localRotation * RotationZ(degrees))); }
  Vec3 ToWorld(Vec3 localPoint) const { return Position() + Basis() * localPoint; }
  Vec3 ToLocal(Vec3 worldPoint) const;

  // T may be a base class or an interface.
  template <class T>
  Ref<T> GetComponent() const {
    return Ref<T>(FindComponent(&Is<T>));
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    return Ref<T>(FindComponentAbove(&Is<T>));
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return Ref<T>(FindComponentBelow(&Is<T>, inactive));
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return AsRefs<T>(FindComponents(&Is<T>));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return AsRefs<T>(FindComponentsBelow(&Is<T>, inactive));
  }
  // Whether one of those says yes, asked in the same order without making their list. `says` must leave
  // the tree as it is.
  template <class T, class Says>
  bool AnyComponentInChildren(Inactive inactive, Says&& says) const {
    return AnyComponentBelow(inactive, [&](Component& component) {
      T* found = dynamic_cast<T*>(&component);
      return found && says(*found);
    });
  }

  // On an active object, its first hooks run inside this call.
  template <class T>
  Ref<T> AddComponent() {
    return Ref<T>(AddComponent(ClassOf<T>()));
  }
  Handle AddComponent(const ClassInfo& type);

  // Calls a hook on each component, enabled or not, that has been created; each call is guarded.
  template <class Hook>
  void Notify(Hook&& hook) {
    for (size_t i = 0; i < components.size(); ++i) {
      if (Component* component = CreatedComponent(i)) Guarded(this, [&] { hook(*component); });
    }
  }

  // For engine code that walks the tree without changing it.
  const std::vector<Object*>& ChildList() const { return children; }
  const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components; }

  using Test = bool (*)(Entity&);
  template <class T>
  static bool Is(Entity& entity) {
    return dynamic_cast<T*>(&entity) != nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> AsRefs(const std::vector<Handle>& handles) {
    return {handles.begin(), handles.end()};
  }
  Handle FindComponent(Test test) const;
  Handle FindComponentAbove(Test test) const;
  Handle FindComponentBelow(Test test, Inactive inactive) const;
  std::vector<Handle> FindComponents(Test test) const;
  std::vector<Handle> FindComponentsBelow(Test test, Inactive inactive) const;
  bool AnyComponentBelow(Inactive inactive, const std::function<bool(Component&)>& says) const;

 private:
  friend class Stage;

  struct Pose {
    glm::mat3 basis{1};
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
  };

  Object();
  ~Object() override;

  const Pose& World() const {
    if (worldIsStale) UpdateWorld();
    return world;
  }
  void UpdateWorld() const;
  void MarkWorldStale();
  Component* CreatedComponent(size_t index) const;

  Vec3 localPosition{0};
  Quat localRotation = kNoRotation;
  Vec3 localScale{1};
  mutable Pose world;
  mutable bool worldIsStale = true;

  bool activeSelf = true;
  bool activeInScene = false;
  // Of a root: it is in the scene, as against a template or a tree that is still being built.
  bool staged = false;
  bool persistent = false;
  bool doomed = false;

  Object* parent = nullptr;
  std::vector<Object*> children;
  std::vector<std::unique_ptr<Component>> components;

 public:
  // Last in memory: the loops over thousands of objects read the transform and the lists above, not these.
  std::string name;
  std::string tag;
};

}  // namespace engine
