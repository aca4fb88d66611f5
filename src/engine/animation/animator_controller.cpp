/*
 * Turns animation content into state machines. A text value names a file, whose machine is built
 * once and then shared; any other value is a definition in place and gets a machine of its own.
 * Both resolve `extends` before the machine is read.
 */
#include "engine/animation/animator_controller.h"

#include <filesystem>

#include "engine/animation/state_machine.h"
#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/codec.h"

namespace engine {
namespace {

// Bounds the recursion, since files that extend each other would never end. Eight ancestors pass;
// a ninth throws.
constexpr int kMostAncestors = 8;

std::string Folder() {
  return Folders::Content() + "/animations";
}

Value LoadDefinition(const Value& name) {
  const std::string path = Folder() + "/" + name.AsText() + ".yaml";
  if (!std::filesystem::exists(path)) throw ContentError(name, "unknown animation '" + name.AsText() + "'");
  return LoadYaml(path);
}

// Maps are merged key by key; anything else is replaced.
void Override(Value& base, const Value& changes) {
  if (!base.IsMap() || !changes.IsMap()) {
    base = changes;
    return;
  }
  for (const auto& [key, change] : changes.Members()) {
    Value* inherited = base.Find(key);
    inherited ? Override(*inherited, change) : void(base.Set(key, change));
  }
}

Value WithAncestors(const Value& definition, int depth = 0) {
  const Value* parent = definition.Find("extends");
  if (!parent) return definition;
  if (depth == kMostAncestors) throw ContentError(*parent, "an animation extends itself");
  // The ancestors come first and the definition goes on top, so its values win: {length: 1, loop:
  // true} under {loop: false} gives {length: 1, loop: false}.
  Value merged = WithAncestors(LoadDefinition(*parent), depth + 1);
  Override(merged, definition);
  // The merge has just copied this key in from the definition.
  merged.Erase("extends");
  return merged;
}

std::shared_ptr<const StateMachine> Build(const Value& definition) {
  return std::make_shared<StateMachine>(StateMachine::Read(WithAncestors(definition)));
}

std::shared_ptr<const StateMachine> Shared(const Value& name) {
  // Content never changes, so this may outlive a run.
  static StringMap<std::shared_ptr<const StateMachine>> loaded;
  // If loading throws, the entry stays null and the next call tries again.
  std::shared_ptr<const StateMachine>& machine = loaded[name.AsText()];
  if (!machine) machine = Build(LoadDefinition(name));
  return machine;
}

CONTENT_CHECK {
  for (const std::string& name : ListFiles(Folder(), ".yaml"))
    Guarded(nullptr, [&] { Shared(name); });
}

}  // namespace

AnimatorController AnimatorController::Named(std::string_view name) {
  return FromContent<AnimatorController>(std::string(name));
}

void Codec<AnimatorController>::Read(AnimatorController& target, const Value& value, Reader&) {
  if (value.IsNull()) {
    target = {};
  } else {
    // Controllers compare by machine pointer, so two uses of one name are equal, while two equal
    // definitions in place are not.
    target.machine = value.IsText() ? Shared(value) : Build(value);
  }
}

}  // namespace engine
