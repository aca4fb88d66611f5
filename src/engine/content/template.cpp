/*
 * Keeps one source per distinct template definition, builds its object tree when first needed and
 * clones that tree into the stage. Naming a template in content registers its source and queues it
 * in pending, without building anything. RootOf does the building, whether reached through Root,
 * BuildPendingTemplates or BuildAllMentioned. Instantiate then copies the tree, enters the copy
 * while it is inactive and activates it last.
 */
#include "engine/content/template.h"

#include <fmt/core.h>

#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/library.h"
#include "engine/content/pending_templates.h"
#include "engine/content/tree_builder.h"
#include "engine/scene/run.h"
#include "engine/scene/stage.h"

namespace engine {

// Templates hold this by shared pointer and compare by that pointer, so two are equal when they
// share a source. The root stays empty until RootOf builds it.
struct Template::Source {
  std::string name;
  Value definition;
  Ref<Object> root;
};

// Copies a tree in two passes: once every copy exists, references into the tree can be pointed at them.
class Cloner {
 public:
  // The clone links on the originals hold only between the first and last of these steps.
  // CopyFields needs them complete, since a field may refer to an object anywhere in the tree,
  // even one that comes later.
  static Object& Clone(Object& original) {
    Object& copy = CloneShape(original, nullptr);
    CopyFields(original);
    Forget(original);
    return copy;
  }

 private:
  static Object& CloneShape(Object& original, Object* parent) {
    Object& copy = Stage::NewObject(original.name, parent);
    original.clone = &copy;
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.SetActive(original.IsActiveSelf());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    for (const auto& component : original.ComponentList()) {
      // The twin has the same class as its original but not yet its field values; CopyFields
      // brings those over.
      Component& twin = Stage::NewComponent(copy, component->Class());
      twin.enabled = component->enabled;
      component->clone = &twin;
    }
    for (Object* child : original.ChildList())
      CloneShape(*child, &copy);
    return copy;
  }

  static void CopyFields(Object& original) {
    for (const auto& component : original.ComponentList()) {
      // Casting to void* gives the address of the complete object. Described fields are found by
      // their offset from there, which a Component pointer need not equal.
      component->Class().Copy(dynamic_cast<void*>(component->clone), dynamic_cast<void*>(component.get()));
    }
    for (Object* child : original.ChildList())
      CopyFields(*child);
  }

  // A link left behind would make a later copy of a reference to this object lead to this old
  // clone.
  static void Forget(Object& original) {
    original.clone = nullptr;
    for (const auto& component : original.ComponentList())
      component->clone = nullptr;
    for (Object* child : original.ChildList())
      Forget(*child);
  }
};

namespace {

// Equal definitions share one source, so that a pool sees one template and reloading a scene adds none.
StringMap<std::shared_ptr<Template::Source>> sources;
// Entries are appended and not removed, so an index stays valid while building adds more. The
// sources outlive a run; its end discards just their roots.
std::vector<std::shared_ptr<Template::Source>> sourcesInOrder;
// Named by content in this run, and not built when they were.
std::vector<std::shared_ptr<Template::Source>> pending;
// Since the scene began.
std::vector<Ref<Object>> builtInScene;

std::shared_ptr<Template::Source> SourceFor(const std::string& key, std::string name, Value definition) {
  // Creates an empty slot for a new key, which is filled through the reference. For a known key
  // the name and definition passed in are ignored.
  auto& source = sources[key];
  if (!source) {
    source = std::make_shared<Template::Source>(Template::Source{std::move(name), std::move(definition)});
    sourcesInOrder.push_back(source);
  }
  return source;
}

std::string RootName(const Value& definition) {
  const Value& base = definition.IsText() ? definition : definition["extends"];
  // "enemies/grub" gives "grub". Without a slash rfind returns npos, and adding 1 wraps to 0, so
  // the whole text is used.
  return base.IsText() ? base.AsText().substr(base.AsText().rfind('/') + 1) : "Object";
}

Ref<Object> RootOf(Template::Source& source) {
  if (!source.root) {
    // Reading a field that names a template queues it rather than building it, so a template may
    // name itself without endless recursion. If the build throws, root stays empty and the next
    // use tries again.
    source.root = &BuildTree(Library::Resolve(source.definition), RootName(source.definition));
    builtInScene.push_back(source.root);
  }
  return source.root;
}

}  // namespace

ASSET_KIND("template", &Template::Exists);

ON_RUN_END {
  for (const auto& source : sourcesInOrder) {
    if (source->root) Stage::Discard(*source->root);
  }
  pending.clear();
  builtInScene.clear();
}

ON_PHASE(BetweenScenes) {
  builtInScene.clear();
}

void BuildPendingTemplates() {
  // By index: building one names more.
  for (size_t i = 0; i < pending.size(); ++i) {
    // Holds its own share of the source, because the vector may reallocate while the build appends
    // to it. A source queued twice is built once, as RootOf returns a root that exists.
    const std::shared_ptr<Template::Source> source = pending[i];
    Guarded(nullptr, [&] { RootOf(*source); });
  }
  pending.clear();
}

const std::vector<Ref<Object>>& TemplatesBuiltInScene() {
  return builtInScene;
}

Template Template::Named(std::string_view name) {
  // A known source is returned as it is and not queued again; Root builds it on demand if need be.
  if (const auto known = sources.find(name); known != sources.end()) return Template(known->second);
  return FromValue(std::string(name));
}

bool Template::Exists(std::string_view name) {
  return Library::Exists(name);
}

Template Template::FromValue(Value definition) {
  std::shared_ptr<Source> source;
  if (!definition.IsText()) {
    // The JSON text is the key, so the same small template written in two places becomes one
    // source, named after the place that was read first.
    source = SourceFor(WriteJson(definition), definition.Where(), definition);
  } else {
    const std::string& name = definition.AsText();
    if (!Exists(name)) throw ContentError(definition, fmt::format("unknown template '{}'", name));
    source = SourceFor(name, name, definition);
  }
  if (!source->root) pending.push_back(source);
  return Template(std::move(source));
}

void Template::BuildAllMentioned() {
  // By index: building one mentions more.
  for (size_t i = 0; i < sourcesInOrder.size(); ++i) {
    // The temporary Template keeps the source alive on its own, so growth of the vector during the
    // build does no harm.
    Guarded(nullptr, [i] { Template(sourcesInOrder[i]).Root(); });
  }
}

const std::string& Template::Name() const {
  static const std::string none;
  return source ? source->name : none;
}

Ref<Object> Template::Root() const {
  if (!source) throw std::logic_error("used an empty template");
  return RootOf(*source);
}

Ref<Object> Instantiate(const Template& original, Ref<Object> parent) {
  return Instantiate(original.Root(), parent);
}

Ref<Object> Instantiate(const Template& original, Vec3 position, Quat rotation, Ref<Object> parent) {
  return Instantiate(original.Root(), position, rotation, parent);
}

Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent) {
  const Ref<Object> copy = InstantiateInactive(original, parent);
  copy->SetActive(original->IsActiveSelf());
  return copy;
}

Ref<Object> Instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent) {
  const Ref<Object> copy = InstantiateInactive(original, parent);
  // Placed after entering under the parent and before activation, so hooks that run on activation
  // see the final position and rotation.
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  copy->SetActive(original->IsActiveSelf());
  return copy;
}

Ref<Object> InstantiateInactive(Ref<Object> original, Ref<Object> parent) {
  Object& copy = Cloner::Clone(*original);
  // The clone has taken over the original's active flag, so it is switched off before it enters
  // the stage; otherwise entering could run its hooks. Children keep their own flags.
  copy.SetActive(false);
  Stage::Enter(copy, parent.Get());
  return &copy;
}

void Codec<Template>::Read(Template& target, const Value& value, Reader&) {
  // Null gives an empty template, which counts as false and makes Root throw.
  target = value.IsNull() ? Template() : Template::FromValue(value);
}

}  // namespace engine
