/*
 * Keeps the current scene's name and the queue of pending loads, and searches the stage's objects.
 * Load and LoadInBackground merely queue a request. The ChangeScene phase asks TakeDue for a scene
 * that is due, clears the stage, runs the BetweenScenes phase and then opens the new scene, so the
 * caller's own scene stays up until that phase comes round.
 */
#include "engine/content/scenes.h"

#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/content/library.h"
#include "engine/content/scene_change.h"
#include "engine/content/tree_builder.h"
#include "engine/scene/run.h"
#include "engine/scene/stage.h"

namespace engine {
namespace {

// A scene is built in one frame; a background load only paces the loading screen before that.
constexpr float kProgressPerFrame = 0.06f;

std::string current;
// Shared with the callers of LoadInBackground, who can watch progress and set released on the same
// object.
std::vector<std::shared_ptr<SceneLoad>> loads;
RUN_WIDE(current, loads);

// Goes depth first, a parent before its children, and stops as soon as visit returns true. An
// inactive object is skipped together with everything below it.
template <class Visit>
bool VisitActive(const std::vector<Object*>& objects, Visit&& visit) {
  return std::ranges::any_of(objects, [&](Object* object) {
    return object->IsActiveInScene() && (visit(*object) || VisitActive(object->ChildList(), visit));
  });
}

template <class Predicate>
Ref<Object> FindFirst(Predicate&& matches) {
  Ref<Object> found;
  VisitActive(Stage::Roots(), [&](Object& object) {
    // A match that is being destroyed leaves found empty, so the walk goes on to the next
    // candidate.
    if (matches(object) && !object.IsBeingDestroyed()) found = &object;
    return static_cast<bool>(found);
  });
  return found;
}

}  // namespace

void Scenes::Load(std::string_view name) {
  SceneLoad& load = *LoadInBackground(name);
  // Starting at kReady and released makes the load due at the next TakeDue, with no frames spent
  // on pacing.
  load.progress = SceneLoad::kReady;
  load.released = true;
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name) {
  if (!Exists(name)) throw std::invalid_argument("unknown scene " + std::string(name));
  return loads.emplace_back(std::make_shared<SceneLoad>(SceneLoad{std::string(name)}));
}

bool Scenes::Exists(std::string_view name) {
  return Library::SceneFiles().contains(name);
}

std::vector<std::string> Scenes::Names() {
  std::vector<std::string> names;
  for (const auto& [name, file] : Library::SceneFiles())
    names.push_back(name);
  return names;
}

const std::string& Scenes::Current() {
  return current;
}

bool Scenes::IsClosing() {
  return Stage::IsClearing();
}

const std::vector<Object*>& Scenes::Roots() {
  return Stage::Roots();
}

Ref<Object> Scenes::FindByName(std::string_view name) {
  const size_t slash = name.find('/');
  const auto target = [&](Object& top) {
    return slash == name.npos ? &top : top.Find(name.substr(slash + 1));
  };
  // The whole path is tested inside the predicate, so with two roots called "UI Root" the search
  // passes over one that has no active Hud and still reaches the other.
  const Ref<Object> top = FindFirst([&](Object& object) {
    return object.name == name.substr(0, slash) && target(object) && target(object)->IsActiveInScene();
  });
  return top ? target(*top) : nullptr;
}

Ref<Object> Scenes::FindByTag(std::string_view tag) {
  return FindFirst([&](Object& object) { return object.tag == tag; });
}

std::vector<Ref<Object>> Scenes::FindAllByTag(std::string_view tag) {
  std::vector<Ref<Object>> found;
  VisitActive(Stage::Roots(), [&](Object& object) {
    if (object.tag == tag) found.emplace_back(&object);
    return false;
  });
  return found;
}

Handle Scenes::FindComponent(Object::Test test) {
  const Ref<Object> holder = FindFirst([&](Object& object) { return object.FindComponent(test).Resolve(); });
  return holder ? holder->FindComponent(test) : Handle{};
}

std::vector<Handle> Scenes::FindComponents(Object::Test test) {
  std::vector<Handle> found;
  for (Object* root : Stage::Roots()) {
    if (!root->IsActiveInScene()) continue;
    std::ranges::copy(root->FindComponentsBelow(test, Inactive::Skip), std::back_inserter(found));
  }
  return found;
}

ON_PHASE(ChangeScene) {
  const std::optional<std::string> scene = SceneChange::TakeDue();
  if (!scene) return;
  // The order matters: BetweenScenes resets per-scene records, such as the list of built
  // templates, and has to run before Open starts to fill them for the new scene.
  Stage::Clear(Stage::Survivors::Persistent);
  RunPhase(Phase::BetweenScenes);
  Guarded(nullptr, [&] { SceneChange::Open(*scene); });
  Stage::StartNewComponents();
}

// Of several that fall due together the latest wins. The others were asked for by a scene that is now gone.
std::optional<std::string> SceneChange::TakeDue() {
  std::optional<std::string> due;
  for (const auto& load : loads) {
    // Tested before progress advances, so a load that reaches kReady in this pass is due at the
    // next call at the earliest. From 0, steps of 0.06 take about fifteen calls to reach 0.9.
    if (load->released && load->progress >= SceneLoad::kReady) due = load->scene;
    load->progress = std::min(load->progress + kProgressPerFrame, SceneLoad::kReady);
  }
  // Loads that are not yet released are dropped too. A caller may still hold one, but its progress
  // no longer moves.
  if (due) loads.clear();
  return due;
}

void SceneChange::Rename(std::string scene) {
  current = std::move(scene);
}

void SceneChange::Open(const std::string& scene) {
  // Set before the tree is built, so code that runs during the build already sees the new name.
  current = scene;
  Log::Debug("scene {} opened", scene);
  Object& holder = BuildTree(Library::Resolve(Library::SceneFiles().at(scene)), scene);
  // The holder exists just to carry the file's children. They must move to the stage before it is
  // discarded, and OnSceneLoaded follows once they have all entered.
  Stage::EnterChildrenOf(holder);
  Stage::Discard(holder);
  Stage::NotifyAll([&](Component& component) { component.OnSceneLoaded(scene); });
}

}  // namespace engine
