/*
 * Builds a tree of objects from a description in three passes. The first makes the objects, sets
 * their properties and creates their components without reading a field; the second reads and
 * completes each component's fields; the third checks those that came through sound. The
 * components list carries the work between passes and points into the description, which must stay
 * alive and unchanged until Build returns.
 */
#include "engine/content/tree_builder.h"

#include "engine/base/log.h"
#include "engine/content/codec.h"
#include "engine/scene/stage.h"

namespace engine {
namespace {

std::set<const ClassInfo*> classesBuilt;

template <class Step>
bool Reporting(const Object& object, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& mistake) {
    Log::Fault("{} (in {})", mistake.what(), object.Path());
    return false;
  }
}

// A parameter that nothing filled in would otherwise pass for a text.
void RefuseUnfilled(const Value& value) {
  if (!value.IsText()) return;
  const std::string& text = value.AsText();
  // "$speed" and "a${b}" are refused, while "$5" and a lone "$" pass as ordinary texts.
  if ((text.size() > 1 && text[0] == '$' && std::isalpha(text[1])) || text.find("${") != text.npos) {
    throw ContentError(value, "unknown parameter in '" + text + "'");
  }
}

// All objects and components exist before any field is read, so that a reference may point anywhere.
class TreeBuilder {
 public:
  Object& Build(const Value& description, std::string name) {
    Object& root = MakeObject(description, std::move(name), nullptr);
    for (Pending& pending : components)
      ReadFields(pending);
    // Checks wait until every component has had its fields read, so the order in the description
    // does not matter to them.
    for (const Pending& pending : components) {
      if (!pending.isSound) continue;
      Reporting(*pending.component->object,
                [&] { pending.component->Class().RunChecks(pending.Record(), *pending.fields); });
    }
    return root;
  }

 private:
  struct Pending {
    Component* component;
    const Value* fields;
    bool isSound = true;

    // The cast gives the start of the most derived object, which can differ from the Component
    // pointer when a class has several bases.
    void* Record() const { return dynamic_cast<void*>(component); }
  };

  Object& MakeObject(const Value& description, std::string name, Object* parent) {
    Object& object = Stage::NewObject(std::move(name), parent);
    for (const Value::Member& member : description.Members()) {
      if (member.key != "children") Reporting(object, [&] { SetProperty(object, member.key, member.value); });
    }
    for (const auto& [childName, child] : description["children"].Members())
      MakeObject(child, childName, &object);
    return object;
  }

  void SetProperty(Object& object, const std::string& key, const Value& value) {
    RefuseUnfilled(value);
    Reader reader;
    if (key == "name") {
      object.name = value.ToText();
    } else if (key == "active") {
      object.SetActive(value.AsBool());
    } else if (key == "tag") {
      object.tag = value.ToText();
    } else if (key == "layer") {
      ReadValue(object.layer, value, reader);
    } else if (key == "position") {
      object.SetLocalPosition(FromContent<Vec3>(value));
    } else if (key == "rotation") {
      object.SetLocalRotation(FromContent<Quat>(value));
    } else if (key == "scale") {
      // Whatever ReadValue leaves untouched stays at 1 instead of flattening the object.
      Vec3 scale{1};
      ReadValue(scale, value, reader);
      object.SetLocalScale(scale);
    } else {
      AddComponent(object, key, value);
    }
  }

  // "UbhNwayShot#2" is a second component of that class.
  void AddComponent(Object& object, std::string_view key, const Value& fields) {
    // Without a '#', find gives npos and the whole key is looked up. The suffix only keeps the
    // keys of one map apart.
    const ClassInfo* type = ComponentRegistry::Find(key.substr(0, key.find('#')));
    if (!type) throw ContentError(fields, fmt::format("unknown component '{}'", key));
    // Null is let through for a component that is listed without fields.
    if (!fields.IsMap() && !fields.IsNull()) throw ContentError(fields, "expected the component's fields");
    classesBuilt.insert(type);
    components.push_back({&Stage::NewComponent(object, *type), &fields});
  }

  static void ReadFields(Pending& pending) {
    Component& component = *pending.component;
    Reader reader{.self = component.object.Get()};
    for (const Value::Member& member : pending.fields->Members()) {
      // The step runs even after an earlier failure, because &= does not short-circuit, so one bad
      // field does not hide mistakes in the next.
      pending.isSound &= Reporting(*reader.self, [&] {
        RefuseUnfilled(member.value);
        if (member.key == "enabled") return component.SetEnabled(member.value.AsBool());
        component.Class().ReadField(pending.Record(), member, reader);
      });
    }
    // A component with an unread field is neither completed here nor checked later.
    if (!pending.isSound) return;
    pending.isSound = Reporting(
        *reader.self, [&] { component.Class().Complete(pending.Record(), *pending.fields, reader); });
  }

  std::vector<Pending> components;
};

}  // namespace

Object& BuildTree(const Value& description, std::string name) {
  return TreeBuilder().Build(description, std::move(name));
}

const std::set<const ClassInfo*>& ClassesBuiltFromContent() {
  return classesBuilt;
}

}  // namespace engine
