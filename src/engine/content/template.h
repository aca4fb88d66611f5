// A template is an inactive tree, read from content on first use, from which objects are cloned. A field
// of this type holds a file's name ("enemies/grub") or a small template written in place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/class_info.h"
#include "engine/scene/object.h"

namespace engine {

template <class T>
struct Codec;

class Template {
 public:
  Template() = default;
  // Throws on an unknown name.
  static Template Named(std::string_view name);
  static bool Exists(std::string_view name);
  static Template FromValue(Value definition);
  // For the content check: builds every template that a field has named so far.
  static void BuildAllMentioned();

  explicit operator bool() const { return source != nullptr; }
  bool operator==(const Template&) const = default;
  auto operator<=>(const Template&) const = default;

  // Of one written in place, its file and line.
  const std::string& Name() const;
  // To read from; its hooks never run. Throws on an empty template.
  Ref<Object> Root() const;

  template <class T>
  Ref<T> GetComponent() const {
    return Root()->GetComponent<T>();
  }

  struct Source;

 private:
  explicit Template(std::shared_ptr<Source> source) : source(std::move(source)) {}

  std::shared_ptr<Source> source;
};

// The clone's OnCreated and OnEnabled run inside these calls. Without a position it keeps the original's
// local transform. Only described fields are copied.
Ref<Object> Instantiate(const Template& original, Ref<Object> parent = {});
Ref<Object> Instantiate(const Template& original, Vec3 position, Quat rotation, Ref<Object> parent = {});
Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent = {});
Ref<Object> Instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent = {});
// No hook runs until the caller activates it.
Ref<Object> InstantiateInactive(Ref<Object> original, Ref<Object> parent = {});

template <>
struct Codec<Template> {
  static void Read(Template& target, const Value& value, Reader& reader);
  static bool IsEmpty(const Template& source) { return !source; }
};

}  // namespace engine
