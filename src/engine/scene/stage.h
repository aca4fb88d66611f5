// Owns every object and calls the components' life-cycle hooks. Only the scene's own files and the content
// loader use it. Nothing is deleted while a hook runs, so the pointers in its lists are safe to follow.
#pragma once

#include <vector>

#include "engine/scene/class_info.h"
#include "engine/scene/component.h"

namespace engine {

class Stage {
 public:
  // Building a tree, which is outside the scene until it is given to Enter.
  static Object& NewObject(std::string name, Object* parent);
  static Component& NewComponent(Object& object, const ClassInfo& type);
  static void Enter(Object& root, Object* parent);
  // Several roots at once, so that each one's first hooks can find the others.
  static void EnterChildrenOf(Object& holder);
  // For a tree that never entered.
  static void Discard(Object& root);

  static const std::vector<Object*>& Roots();
  static void Reparent(Object& object, Object* parent);
  static void SetSiblingIndex(Object& object, int index);

  // Calls the hooks that a changed active or enabled flag asks for.
  static void Refresh(Object& object);
  static void Refresh(Component& component);

  static void StartNewComponents();
  static void Call(RepeatingHook hook);

  static void Doom(Object& object);
  static void Doom(Component& component);
  static bool IsDoomed(const Object& object);
  static void DestroyDoomed();

  enum class Survivors { Persistent, None };
  static void Clear(Survivors survivors);
  static bool IsClearing();

  static void NotifyAll(const std::function<void(Component&)>& hook);

 private:
  static std::vector<Object*>& Siblings(Object& object);
  static void MarkActive(Object& object, bool parentIsActive);
  static void RefreshMarked(size_t first);
  static void Create(Component& component);
  static void List(Component& component);
  static void Unlist(Component& component);
  static void CompactLists();
  static void Retire(Component& component);
  static void Collect(Object& object, std::vector<Ref<Component>>& components);
};

}  // namespace engine
