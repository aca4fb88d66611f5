/*
 * Keeps the tree of objects and decides when each component hook runs. A tree is built outside the
 * scene, then entered: its active flags are worked out, its components are created and enabled,
 * and those that override a repeating hook join that hook's list. StartNewComponents later starts
 * them, and Call passes over a component until then. Destruction is only noted by Doom and carried
 * out by DestroyDoomed, so hooks may switch, add or doom things while the lists are being walked.
 */
#include "engine/scene/stage.h"

#include "engine/base/enum_names.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/routine_scheduler.h"

namespace engine {
namespace {

// Call picks the hook by the number of its RepeatingHook, and the lists, slots and override flags
// use the same index, so the order here must match that enum.
constexpr void (Component::* kRepeatingHooks[])() = {&Component::OnFrame, &Component::OnPhysicsStep,
                                                     &Component::OnLateFrame};
constexpr size_t kHookCount = std::size(kRepeatingHooks);

std::vector<Object*> roots;
// In the order of enabling. A disabled component leaves a gap, which the loops step over.
std::vector<Component*> hookLists[kHookCount];
// Closing the gaps renumbers every component after the first of them, and pooled objects leave theirs near
// the front: so they are closed only once they make up a quarter of the list, rather than in every frame.
size_t gapCounts[kHookCount];
// May name a component twice, if it was switched off and on before its start; the started flag
// makes the second entry harmless.
std::vector<Ref<Component>> waitingToStart;
// Components whose object has just been switched on or off. A stack, since their hooks switch others.
std::vector<Component*> marked;
std::vector<Ref<Object>> doomedObjects;
std::vector<Ref<Component>> doomedComponents;
bool isClearing = false;

void CallHook(Component& component, void (Component::*hook)()) {
  Guarded(&component, [&] { (component.*hook)(); });
}

}  // namespace

Object& Stage::NewObject(std::string name, Object* parent) {
  Object& object = *new Object;
  object.name = std::move(name);
  object.parent = parent;
  if (parent) parent->children.push_back(&object);
  return object;
}

// The object owns the component. No hook runs here: they come when Enter or Refresh reaches it.
Component& Stage::NewComponent(Object& object, const ClassInfo& type) {
  if (!type.create) throw std::logic_error(type.name + " is abstract");
  Component& component = *object.components.emplace_back(type.create());
  component.object = &object;
  component.type = &type;
  return component;
}

void Stage::Enter(Object& root, Object* parent) {
  root.parent = parent;
  root.staged = true;
  // The parent must be set by now, since Siblings chooses the list by it.
  Siblings(root).push_back(&root);
  root.MarkWorldStale();
  Refresh(root);
}

void Stage::EnterChildrenOf(Object& holder) {
  const size_t first = marked.size();
  // Emptying the holder's list hands its children over to the roots, so that discarding the holder
  // does not delete them too.
  for (Object* root : std::exchange(holder.children, {})) {
    root->parent = nullptr;
    root->staged = true;
    roots.push_back(root);
    MarkActive(*root, true);
  }
  RefreshMarked(first);
}

// Leaves the root's pointer in its parent's list or among the roots, so a tree that was entered
// must be taken out first, as DestroyDoomed does.
void Stage::Discard(Object& root) {
  for (Object* child : root.children)
    Discard(*child);
  delete &root;
}

const std::vector<Object*>& Stage::Roots() {
  return roots;
}

std::vector<Object*>& Stage::Siblings(Object& object) {
  return object.parent ? object.parent->children : roots;
}

void Stage::Reparent(Object& object, Object* parent) {
  // Read before the move, while Root still finds the old tree. A child cut loose from a persistent
  // root stays persistent; one that gains a parent loses the flag, which Clear reads on roots
  // only.
  object.persistent = !parent && object.Root()->persistent;
  std::erase(Siblings(object), &object);
  Enter(object, parent);
}

void Stage::SetSiblingIndex(Object& object, int index) {
  std::vector<Object*>& siblings = Siblings(object);
  std::erase(siblings, &object);
  // The object is already out of the list, so among four siblings an index of 9 is clamped to 3,
  // the last place.
  siblings.insert(siblings.begin() + std::clamp<int>(index, 0, siblings.size()), &object);
}

// Flags first, hooks after: a hook sees the whole tree in its new state.
void Stage::Refresh(Object& object) {
  const size_t first = marked.size();
  // A root has no parent to ask, so having entered the scene stands in for it: a tree still being
  // built stays inactive.
  MarkActive(object, object.parent ? object.parent->activeInScene : object.staged);
  RefreshMarked(first);
}

void Stage::MarkActive(Object& object, bool parentIsActive) {
  const bool active = parentIsActive && object.activeSelf;
  // An object whose state stays the same shields everything below it, whose state depends on it,
  // so the walk can stop here.
  if (active == object.activeInScene) return;
  object.activeInScene = active;
  for (const auto& component : object.components) {
    if (!active) component->StopAllRoutines();
    marked.push_back(component.get());
  }
  for (Object* child : object.children)
    MarkActive(*child, active);
}

// Every component is created before the first is enabled. Hooks may push more marks and grow the
// vector, hence the indexes and the fixed end; a nested call cuts the stack back to where it
// began.
void Stage::RefreshMarked(size_t first) {
  const size_t end = marked.size();
  for (size_t i = first; i < end; ++i)
    Create(*marked[i]);
  for (size_t i = first; i < end; ++i)
    Refresh(*marked[i]);
  marked.resize(first);
}

void Stage::Create(Component& component) {
  if (component.created || !component.object->activeInScene) return;
  // Set before the hook, so that a hook which switches its own object does not cause a second
  // creation.
  component.created = true;
  CallHook(component, &Component::OnCreated);
}

void Stage::Refresh(Component& component) {
  Create(component);
  const bool live = component.enabled && component.object->activeInScene;
  if (live == component.live) return;
  // A spare copy of a manager destroys itself when it is created, and must not come to life.
  if (live && (component.doomed || IsDoomed(*component.object))) return;
  component.live = live;
  if (live) {
    // Listed before the hook: if OnEnabled disables the component, the nested call finds its slots
    // and removes them. The other way round, a disabled component would end up listed.
    List(component);
    CallHook(component, &Component::OnEnabled);
  } else {
    Unlist(component);
    CallHook(component, &Component::OnDisabled);
  }
}

void Stage::List(Component& component) {
  if (!component.started) waitingToStart.emplace_back(&component);
  for (size_t hook = 0; hook < kHookCount; ++hook) {
    if (!component.type->overrides[hook]) continue;
    component.hookSlots[hook] = static_cast<int>(hookLists[hook].size());
    hookLists[hook].push_back(&component);
  }
}

void Stage::Unlist(Component& component) {
  for (size_t hook = 0; hook < kHookCount; ++hook) {
    const int slot = std::exchange(component.hookSlots[hook], -1);
    if (slot < 0) continue;
    // Emptied rather than erased, since Call may be walking this list and the other components'
    // slots must stay right.
    hookLists[hook][slot] = nullptr;
    ++gapCounts[hook];
  }
}

void Stage::CompactLists() {
  for (size_t hook = 0; hook < kHookCount; ++hook) {
    std::vector<Component*>& list = hookLists[hook];
    // With 100 slots, 24 gaps are left alone (96 < 100) and 25 are closed. Slots before the first
    // gap keep their numbers, so only the later ones are rewritten.
    if (gapCounts[hook] * 4 < list.size()) continue;
    gapCounts[hook] = 0;
    const size_t firstGap = std::ranges::find(list, nullptr) - list.begin();
    list.erase(std::remove(list.begin() + firstGap, list.end(), nullptr), list.end());
    for (size_t slot = firstGap; slot < list.size(); ++slot)
      list[slot]->hookSlots[hook] = static_cast<int>(slot);
  }
}

void Stage::StartNewComponents() {
  // The size is read anew each time, so components enabled by an OnStarted are started in this
  // same pass. One that is not live is dropped here, and List queues it again when it is enabled.
  for (size_t i = 0; i < waitingToStart.size(); ++i) {
    Component* component = waitingToStart[i].Get();
    if (!component || !component->live || component->started || IsDoomed(*component->object)) continue;
    component->started = true;
    CallHook(*component, &Component::OnStarted);
  }
  waitingToStart.clear();
}

void Stage::Call(RepeatingHook hook) {
  const std::vector<Component*>& list = hookLists[ToInt(hook)];
  // Components and their objects lie apart in memory: with thousands of bullets, each is asked for in steps
  // that each wait on the one before: the component, then its object, then the list of the objects below,
  // then those objects.
  constexpr size_t kAhead = 32;
  const auto at = [&](size_t i) { return i < list.size() ? list[i] : nullptr; };
  // The count is fixed at the start, so what a hook enables waits for the next call. The component
  // in slot 100 is fetched at i = 68, its object at 84, its child list at 92 and the children at
  // 96.
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    PrefetchComponent(at(i + kAhead));
    if (const Component* next = at(i + kAhead / 2)) PrefetchObject(next->object.Get());
    if (const Component* next = at(i + kAhead / 4)) PrefetchChildList(next->object.Get());
    if (const Component* next = at(i + kAhead / 8)) PrefetchChildren(next->object.Get());
    if (list[i] && list[i]->started) CallHook(*list[i], kRepeatingHooks[ToInt(hook)]);
  }
}

void Stage::Doom(Object& object) {
  if (!std::exchange(object.doomed, true)) doomedObjects.emplace_back(&object);
}

void Stage::Doom(Component& component) {
  if (!std::exchange(component.doomed, true)) doomedComponents.emplace_back(&component);
}

bool Stage::IsDoomed(const Object& object) {
  // Saves the climb through the parents in the usual case, and relies on doomedObjects staying
  // filled while doomed objects still exist.
  if (doomedObjects.empty()) return false;
  return object.doomed || (object.parent && IsDoomed(*object.parent));
}

void Stage::Retire(Component& component) {
  // A component can be collected twice, as when both it and its object are doomed, but gets its
  // last hook once.
  if (std::exchange(component.retired, true)) return;
  component.doomed = true;
  component.SetEnabled(false);
  if (component.created) CallHook(component, &Component::OnDestroyed);
  // Last, so that routines started by OnDestroyed are stopped as well.
  component.StopAllRoutines();
}

void Stage::Collect(Object& object, std::vector<Ref<Component>>& components) {
  for (const auto& component : object.components)
    components.emplace_back(component.get());
  for (Object* child : object.children)
    Collect(*child, components);
}

// Everything doomed together is disabled, then told, then deleted, so that last hooks can reach each other.
void Stage::DestroyDoomed() {
  while (!doomedObjects.empty() || !doomedComponents.empty()) {
    // A copy, not an exchange: IsDoomed answers false when the list is empty, and the hooks below
    // must still find these objects doomed.
    const std::vector<Ref<Object>> objects = doomedObjects;
    std::vector<Ref<Component>> components = std::exchange(doomedComponents, {});
    for (const Ref<Object>& object : objects) {
      if (object) object->SetActive(false);
    }
    // Components doomed by themselves come first in the list; those collected after them are
    // deleted along with their objects.
    const size_t removedAlone = components.size();
    for (const Ref<Object>& object : objects) {
      if (object) Collect(*object, components);
    }
    for (const Ref<Component>& component : components) {
      if (component) Retire(*component);
    }
    for (const Ref<Object>& object : objects) {
      // Already deleted with a doomed ancestor.
      if (!object) continue;
      // Once more, because a last hook may have switched it on again.
      object->SetActive(false);
      std::erase(Siblings(*object), object.Get());
      Discard(*object);
    }
    for (const Ref<Component>& component : std::span(components).first(removedAlone)) {
      if (!component) continue;
      Component* removed = component.Get();
      std::erase_if(removed->object->components, [&](const auto& held) { return held.get() == removed; });
    }
    // Only the objects handled in this pass go; those doomed by its hooks stand behind them and
    // get the next pass.
    doomedObjects.erase(doomedObjects.begin(), doomedObjects.begin() + std::ssize(objects));
  }
  RoutineScheduler::FreeEnded();
  CompactLists();
}

void Stage::Clear(Survivors survivors) {
  isClearing = true;
  // Again and again, because last hooks may leave new objects behind.
  do {
    DestroyDoomed();
    for (Object* root : roots) {
      if (survivors == Survivors::None || !root->persistent) Doom(*root);
    }
  } while (!doomedObjects.empty());
  isClearing = false;
}

bool Stage::IsClearing() {
  return isClearing;
}

void Stage::NotifyAll(const std::function<void(Component&)>& hook) {
  // A snapshot, since hooks may change the tree. A disabled component is told too, as long as it
  // was created and its object is active.
  std::vector<Ref<Component>> components;
  for (Object* root : roots)
    Collect(*root, components);
  for (const Ref<Component>& component : components) {
    if (component->created && component->object->activeInScene)
      Guarded(component.Get(), [&] { hook(*component); });
  }
}

}  // namespace engine
