// The current scene: loading another by name, and searching this one. A scene is a file in content/scenes
// or content/levels, whose children are the root objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

// A load that stops at kReady until it is released.
struct SceneLoad {
  static constexpr float kReady = 0.9f;

  std::string scene;
  float progress = 0;
  bool released = false;
};

namespace Scenes {

// The change happens at the start of the next frame. Both throw on an unknown scene.
void Load(std::string_view name);
std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);

bool Exists(std::string_view name);
std::vector<std::string> Names();
const std::string& Current();
// While a scene is being torn down, or the run is ending.
bool IsClosing();

// In the order of their creation.
const std::vector<Object*>& Roots();

// These see active objects only. A name may be a path, such as "UI Root/Hud".
Ref<Object> FindByName(std::string_view name);
Ref<Object> FindByTag(std::string_view tag);
std::vector<Ref<Object>> FindAllByTag(std::string_view tag);

Handle FindComponent(Object::Test test);
std::vector<Handle> FindComponents(Object::Test test);

template <class T>
Ref<T> FindByType() {
  return Ref<T>(FindComponent(&Object::Is<T>));
}

template <class T>
std::vector<Ref<T>> FindAllByType() {
  return Object::AsRefs<T>(FindComponents(&Object::Is<T>));
}

}  // namespace Scenes
}  // namespace engine
