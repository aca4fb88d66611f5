// What the engine knows of a described class at run time: its fields and its operations. Schema (schema.h)
// fills it in; the content loader, the cloner and the JSON codec all work from it.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/value.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;
class Object;

// How a Value is being read. Content is strict; JSON ignores unknown keys and converts between numbers
// and texts. A reader throws ContentError on what it cannot take.
struct Reader {
  enum class Format { Content, Json };

  Format format = Format::Content;
  // The object that references start from.
  Object* self = nullptr;

  bool IsJson() const { return format == Format::Json; }
};

// One C++ type that a field can have.
struct TypeInfo {
  void (*read)(void* target, const Value& value, Reader& reader);
  Value (*write)(const void* source);
  void (*copy)(void* target, const void* source);
  bool (*isEmpty)(const void* source);
  // Points a reference at the child that is named after its field. Null for other types.
  void (*bind)(void* target, Object& child);
  // An absent value is written as null, where otherwise its key is left out.
  bool writesNull;
};

struct FieldInfo {
  std::string_view name;
  std::ptrdiff_t offset;
  const TypeInfo* type;
  bool required = false;

  // Content must not leave it empty.
  FieldInfo Required() const { return {name, offset, type, true}; }
  // Its key, where that differs from the member's name.
  FieldInfo Named(std::string_view key) const { return {key, offset, type, required}; }

  void* In(void* record) const { return static_cast<char*>(record) + offset; }
  const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
};

struct Argument {
  std::any value;
  Ref<Entity> reference;
};

struct OperationInfo {
  std::string_view name;
  void (*call)(Entity& target, const Argument& argument, std::string_view name);
  // Null for an operation without a parameter.
  Argument (*readArgument)(const Value& value, Reader& reader);
};

enum class RepeatingHook { Frame, PhysicsStep, LateFrame };

struct ClassInfo {
  struct Check {
    void (*call)(void* record);
    std::ptrdiff_t offset;
  };

  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<Check> checks;
  // Every described class above this one.
  std::vector<const ClassInfo*> bases;

  // Only of components; null for an abstract one.
  Component* (*create)() = nullptr;
  bool overrides[3] = {};
  // It overrides a pointer hook, so touches in the world stop at its collider.
  bool watchesPointer = false;
  bool watchesVisibility = false;
  // It overrides a trigger or contact hook; those of other components need not be called.
  bool watchesContacts = false;

  const FieldInfo* FindField(std::string_view wanted) const;
  const OperationInfo* FindOperation(std::string_view wanted) const;
  bool IsA(std::string_view className) const;
  void Inherit(const ClassInfo& base, std::ptrdiff_t offset);

  void Read(void* record, const Value& value, Reader& reader) const;
  Value Write(const void* record) const;
  void Copy(void* target, const void* source) const;

  // Steps of Read, for the scene builder, which reports every mistake and not only the first.
  void ReadField(void* record, const Value::Member& member, Reader& reader) const;
  void Complete(void* record, const Value& value, Reader& reader) const;
  void RunChecks(void* record, const Value& value) const;
};

// "Healer", without namespaces.
std::string PlainTypeName(const std::type_info& type);

using ClassGetter = const ClassInfo& (*)();

// The components that content can name.
namespace ComponentRegistry {

bool Add(std::string_view name, ClassGetter getter);
const ClassInfo* Find(std::string_view name);
std::vector<std::string> Names();

}  // namespace ComponentRegistry
}  // namespace engine
