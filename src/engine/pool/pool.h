// Named pools of objects that are switched off and reused instead of destroyed. A pool exists as soon as
// it is named, and its objects go with their scene. They may be reparented or destroyed at any time.
#pragma once

#include <deque>
#include <map>
#include <unordered_map>

#include "engine/content/template.h"

namespace engine {

class ParticleSystem;

class Pool {
 public:
  // The reference stays good for as long as the program runs.
  static Pool& Named(std::string_view name);

  // OnEnabled, then OnSpawned, run inside these calls. Without a parent the object lies under Root().
  Ref<Object> Spawn(const Template& original, Vec3 position, Quat rotation = kNoRotation,
                    Ref<Object> parent = {});
  // With the template's own local transform.
  Ref<Object> SpawnUnder(const Template& original, Ref<Object> parent);
  // Plays the object's first particle system, and despawns it when that and those below it have died out.
  // An empty template gives nothing.
  Ref<Object> SpawnEffect(const Template& effect, Vec3 position, Quat rotation = kNoRotation);

  bool IsSpawned(Ref<Object> object) const;
  std::vector<Ref<Object>> Spawned() const;
  // Puts it back under Root(). Harmless on anything that is not spawned from this pool.
  void Despawn(Ref<Object> object);
  // In scaled time. Void once the object has been despawned by other means.
  void DespawnAfter(Ref<Object> object, float seconds);
  void DespawnAll();
  // Makes sure that `count` copies exist, spawned or not.
  void Preload(const Template& original, int count);

  // A root object of the scene, named after the pool.
  Ref<Object> Root();

  // For the engine's frame.
  void DespawnFinishedEffects();
  void ForgetDestroyed();

 private:
  struct Shelf;

  struct Copy {
    Ref<Object> object;
    Shelf* shelf;
    Copy* nextIdle = nullptr;
    int lives = 0;
    bool spawned = false;
    // Only of an effect.
    Ref<ParticleSystem> particles;
  };

  // The idle copies of one template. The longest idle goes first, so that what has just been despawned
  // is not reused while its last callback still runs.
  struct Shelf {
    void Push(Copy& copy);
    Copy* Pop();

    Copy* first = nullptr;
    Copy* last = nullptr;
  };

  Copy& MakeCopy(const Template& original, Shelf& shelf);
  Copy& Take(const Template& original, Ref<Object> parent);
  static Ref<Object> Activate(Copy& copy);
  Copy* FindSpawned(Ref<Object> object) const;

  std::string name;
  Ref<Object> root;
  std::deque<Copy> copies;
  std::map<Template, Shelf> shelves;
  std::unordered_map<const Object*, Copy*> copyOf;
  // So that a frame costs no more as the pool grows.
  std::vector<Copy*> playingEffects;
};

}  // namespace engine
