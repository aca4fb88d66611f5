/*
 * Keeps copies of templates and uses them again. Take pops an idle copy from the template's shelf
 * or makes one, Activate wakes it and counts a new life, and Despawn puts it to sleep and back on
 * the shelf. The shelves, `copyOf` and `playingEffects` all point into the deque `copies`, so
 * ForgetDestroyed rebuilds the four together. Effects with particles are despawned in the Layout
 * phase once those have died out.
 */
#include "engine/pool/pool.h"

#include "engine/content/scenes.h"
#include "engine/render/particle_system.h"
#include "engine/scene/run.h"
#include "engine/scene/timers.h"

namespace engine {
namespace {

std::map<std::string, Pool, std::less<>>& Pools() {
  // Made on first use, so it is ready whatever the order in which other statics are set up. A map
  // does not move its entries, so references from Named stay good.
  static std::map<std::string, Pool, std::less<>> pools;
  return pools;
}

void NotifyTree(Object& object, void (Component::*hook)()) {
  object.Notify([hook](Component& component) { (component.*hook)(); });
  // The size is read again on each round, because a hook may add or remove children.
  for (size_t i = 0; i < object.ChildList().size(); ++i)
    NotifyTree(*object.ChildList()[i], hook);
}

void ForgetDestroyedInAll() {
  for (auto& [name, pool] : Pools())
    pool.ForgetDestroyed();
}

}  // namespace

ON_PHASE(BetweenScenes) {
  ForgetDestroyedInAll();
}
ON_RUN_END {
  ForgetDestroyedInAll();
}

ON_PHASE(Layout) {
  for (auto& [name, pool] : Pools())
    pool.DespawnFinishedEffects();
}

Pool& Pool::Named(std::string_view name) {
  auto found = Pools().find(name);
  if (found == Pools().end()) {
    found = Pools().try_emplace(std::string(name)).first;
    found->second.name = name;
  }
  return found->second;
}

Ref<Object> Pool::Spawn(const Template& original, Vec3 position, Quat rotation, Ref<Object> parent) {
  Copy& copy = Take(original, parent);
  // The copy is placed before it wakes, so its OnSpawned hooks already find it there.
  copy.object->SetPosition(position);
  copy.object->SetRotation(rotation);
  return Activate(copy);
}

Ref<Object> Pool::SpawnUnder(const Template& original, Ref<Object> parent) {
  Copy& copy = Take(original, parent);
  copy.object->SetLocalPosition(original.Root()->LocalPosition());
  copy.object->SetLocalRotation(original.Root()->LocalRotation());
  return Activate(copy);
}

Ref<Object> Pool::SpawnEffect(const Template& effect, Vec3 position, Quat rotation) {
  if (!effect) return {};
  const Ref<Object> object = Spawn(effect, position, rotation);
  const Ref<ParticleSystem> particles = object->GetComponentInChildren<ParticleSystem>();
  if (particles) particles->Play();
  // Looked up again, since a hook may have despawned the object by now. An effect without
  // particles leaves the list at the next check and is not despawned by it.
  if (Copy* copy = FindSpawned(object)) {
    copy->particles = particles;
    playingEffects.push_back(copy);
  }
  return object;
}

bool Pool::IsSpawned(Ref<Object> object) const {
  return FindSpawned(object) != nullptr;
}

std::vector<Ref<Object>> Pool::Spawned() const {
  std::vector<Ref<Object>> spawned;
  for (const Copy& copy : copies) {
    if (copy.spawned && copy.object) spawned.push_back(copy.object);
  }
  return spawned;
}

void Pool::Despawn(Ref<Object> object) {
  Copy* copy = FindSpawned(object);
  if (!copy) return;
  // Cleared before the hooks run, so a Despawn from within OnDespawned finds nothing and the copy
  // cannot reach the shelf twice.
  copy->spawned = false;
  copy->particles = {};
  NotifyTree(*object, &Component::OnDespawned);
  object->SetActive(false);
  if (!Scenes::IsClosing() && object->Parent() != Root()) object->SetParent(Root());
  // Comes last, so a hook that spawns cannot be given the copy that is still being put away.
  copy->shelf->Push(*copy);
}

void Pool::DespawnAfter(Ref<Object> object, float seconds) {
  const Copy* copy = FindSpawned(object);
  if (!copy) return;
  // The life tells a reused copy from the one that was meant: if it was despawned and spawned
  // again, its count went from 1 to 2, and the old timer does nothing.
  AfterSeconds(object, seconds, [this, object, life = copy->lives] {
    const Copy* current = FindSpawned(object);
    if (current && current->lives == life) Despawn(object);
  });
}

void Pool::DespawnAll() {
  // Works on a list taken beforehand, as hooks may spawn or despawn; what is already gone is
  // skipped by Despawn.
  for (Ref<Object> object : Spawned())
    Despawn(object);
}

void Pool::Preload(const Template& original, int count) {
  Shelf& shelf = shelves[original];
  // Copies in use count too: with 3 alive and a count of 5, two more are made.
  const auto existing =
      std::ranges::count_if(copies, [&](const Copy& copy) { return copy.shelf == &shelf && copy.object; });
  for (auto made = existing; made < count; ++made)
    shelf.Push(MakeCopy(original, shelf));
}

Ref<Object> Pool::Root() {
  if (!root) root = Object::Create(name);
  return root;
}

void Pool::DespawnFinishedEffects() {
  // By index, since a despawn hook may spawn.
  for (size_t i = 0; i < playingEffects.size(); ++i) {
    // This refers to the copy itself and not to the list's entry, so it outlasts a list that grows
    // during the despawn.
    const Copy& copy = *playingEffects[i];
    if (copy.particles && !copy.particles->IsAlive()) Despawn(copy.object);
  }
  std::erase_if(playingEffects, [](const Copy* copy) { return !copy->particles; });
}

void Pool::ForgetDestroyed() {
  // Moving a map keeps its entries at their addresses, so `old.shelf` can still be compared with
  // them below. The copies themselves get new addresses, and pointers to them from before this
  // call are void.
  std::map<Template, Shelf> oldShelves = std::exchange(shelves, {});
  const std::deque<Copy> oldCopies = std::exchange(copies, {});
  copyOf.clear();
  playingEffects.clear();
  for (auto& [original, oldShelf] : oldShelves) {
    for (const Copy& old : oldCopies) {
      if (old.shelf != &oldShelf || !old.object) continue;
      Copy& kept = copies.emplace_back(old);
      kept.shelf = &shelves[original];
      copyOf[kept.object.Get()] = &kept;
      if (kept.particles) playingEffects.push_back(&kept);
      if (!kept.spawned) kept.shelf->Push(kept);
    }
  }
}

void Pool::Shelf::Push(Copy& copy) {
  copy.nextIdle = nullptr;
  (first ? last->nextIdle : first) = &copy;
  last = &copy;
}

Pool::Copy* Pool::Shelf::Pop() {
  // `last` may point to a copy already taken once the shelf is empty, but Push reads it only while
  // `first` is set.
  return first ? std::exchange(first, first->nextIdle) : nullptr;
}

Pool::Copy& Pool::MakeCopy(const Template& original, Shelf& shelf) {
  // A deque that grows at its end leaves its elements in place, which the stored pointers rely on.
  // The new copy is on no shelf yet; that is up to the caller.
  Copy& copy = copies.emplace_back(Copy{InstantiateInactive(original.Root(), Root()), &shelf});
  copyOf[copy.object.Get()] = &copy;
  return copy;
}

Pool::Copy& Pool::Take(const Template& original, Ref<Object> parent) {
  Shelf& shelf = shelves[original];
  Copy* copy = shelf.Pop();
  // Idle copies whose object is gone drop off the shelf here, while their records stay until
  // ForgetDestroyed.
  while (copy && (!copy->object || copy->object->IsBeingDestroyed()))
    copy = shelf.Pop();
  if (!copy) copy = &MakeCopy(original, shelf);

  if (!parent) parent = Root();
  if (copy->object->Parent() != parent) {
    copy->object->SetParent(parent, Keep::Local);
    copy->object->SetLocalScale(original.Root()->LocalScale());
  }
  return *copy;
}

Ref<Object> Pool::Activate(Copy& copy) {
  copy.spawned = true;
  ++copy.lives;
  copy.object->SetActive(true);
  // Waking may run code that despawns the copy at once, and then OnSpawned must not follow
  // OnDespawned.
  if (copy.spawned) NotifyTree(*copy.object, &Component::OnSpawned);
  return copy.object;
}

Pool::Copy* Pool::FindSpawned(Ref<Object> object) const {
  const auto found = copyOf.find(object.Get());
  // A new object may have the address of a destroyed one.
  const bool isSpawned = found != copyOf.end() && found->second->spawned && found->second->object;
  return isSpawned ? found->second : nullptr;
}

}  // namespace engine
