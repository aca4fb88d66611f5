/*
 * Reads, writes, copies and checks records through a class's field table: an offset finds the
 * member, and the functions of its type do the work. Read fills fields from a Value; for content
 * it then runs Complete and RunChecks, in that order, so that checks see references already bound
 * to children. A registry from plain name to getter lets component classes be found by name.
 */
#include "engine/scene/class_info.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <map>

#include "engine/scene/object.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, ClassGetter, std::less<>>& Registered() {
  static std::map<std::string, ClassGetter, std::less<>> classes;
  return classes;
}

}  // namespace

const FieldInfo* ClassInfo::FindField(std::string_view wanted) const {
  const auto field = std::ranges::find(fields, wanted, &FieldInfo::name);
  return field == fields.end() ? nullptr : &*field;
}

// From the back, so that a subclass's operation hides its base's.
const OperationInfo* ClassInfo::FindOperation(std::string_view wanted) const {
  const auto operation =
      std::ranges::find(operations.rbegin(), operations.rend(), wanted, &OperationInfo::name);
  return operation == operations.rend() ? nullptr : &*operation;
}

bool ClassInfo::IsA(std::string_view className) const {
  const ClassInfo* registered = ComponentRegistry::Find(className);
  // A name that is not registered gives null, which equals no class here, so the comparison by
  // name has to decide.
  const auto matches = [&](const ClassInfo* type) { return type == registered || type->name == className; };
  return matches(this) || std::ranges::any_of(bases, matches);
}

// Offsets are shifted by where the base lies in the derived class: a field at 8 in a base at 16
// ends up at 24. The base's lists already hold what it inherited, so one call per direct base is
// enough. Its operations go in front, which keeps the class's own ones first for the search from
// the back.
void ClassInfo::Inherit(const ClassInfo& base, std::ptrdiff_t offset) {
  for (const FieldInfo& field : base.fields)
    fields.emplace_back(field).offset += offset;
  for (const Check& check : base.checks)
    checks.emplace_back(check).offset += offset;
  operations.insert(operations.begin(), base.operations.begin(), base.operations.end());
  bases.insert(bases.end(), base.bases.begin(), base.bases.end());
  bases.push_back(&base);
}

void ClassInfo::Read(void* record, const Value& value, Reader& reader) const {
  // JSON leaves fields without a key as they were, and skips both completion and checks.
  if (reader.IsJson()) {
    if (!value.IsMap()) throw ContentError(value, "expected an object for " + name);
    for (const FieldInfo& field : fields) {
      if (const Value* member = value.Find(field.name)) field.type->read(field.In(record), *member, reader);
    }
    return;
  }
  // Null goes the same way as a map, and so still reaches Complete, where an empty required field
  // is reported.
  if (value.IsMap() || value.IsNull()) {
    for (const Value::Member& member : value.Members())
      ReadField(record, member, reader);
  } else {
    // A lone value counts as a list of one and fills the first field. Values go by field order; a
    // shorter list leaves the later fields untouched, a longer one throws.
    const std::span<const Value> items = value.IsList() ? value.Items() : std::span(&value, 1);
    if (items.size() > fields.size()) throw ContentError(value, "too many values for " + name);
    for (size_t i = 0; i < items.size(); ++i)
      fields[i].type->read(fields[i].In(record), items[i], reader);
  }
  Complete(record, value, reader);
  RunChecks(record, value);
}

void ClassInfo::ReadField(void* record, const Value::Member& member, Reader& reader) const {
  const FieldInfo* field = FindField(member.key);
  if (!field) throw ContentError(member.value, fmt::format("{} has no field '{}'", name, member.key));
  field->type->read(field->In(record), member.value, reader);
}

void ClassInfo::Complete(void* record, const Value& value, Reader& reader) const {
  for (const FieldInfo& field : fields) {
    void* target = field.In(record);
    // A child is looked up only when the key is absent, so a reference written as null in content
    // stays unbound.
    if (field.type->bind && reader.self && !value.Find(field.name) && field.type->isEmpty(target)) {
      if (const Ref<Object> child = reader.self->FindDescendant(field.name)) field.type->bind(target, *child);
    }
    // Tested after binding, so that a child found by name satisfies a required field.
    if (field.required && field.type->isEmpty(target)) {
      throw ContentError(value, fmt::format("{} needs its field '{}'", name, field.name));
    }
  }
}

void ClassInfo::RunChecks(void* record, const Value& value) const {
  for (const Check& check : checks) {
    try {
      // The offset leads to the part of the record that the check was written for, which may be a
      // base. What it throws is passed on with the class name and the place in the content.
      check.call(static_cast<char*>(record) + check.offset);
    } catch (const std::exception& problem) {
      throw ContentError(value, fmt::format("{}: {}", name, problem.what()));
    }
  }
}

Value ClassInfo::Write(const void* record) const {
  Value::Map members;
  for (const FieldInfo& field : fields) {
    Value value = field.type->write(field.In(record));
    if (!value.IsNull() || field.type->writesNull)
      members.push_back({std::string(field.name), std::move(value)});
  }
  return members;
}

void ClassInfo::Copy(void* target, const void* source) const {
  for (const FieldInfo& field : fields)
    field.type->copy(field.In(target), field.In(source));
}

std::string PlainTypeName(const std::type_info& type) {
  // The demangler allocates its result with malloc, hence the free. If it fails, the raw name is
  // used.
  const std::unique_ptr<char, decltype(&std::free)> full(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string_view name = full ? full.get() : type.name();
  // The search runs back from the first '<', so colons inside template arguments do not count:
  // a::Box<b::Item> gives Box<b::Item>. Without a colon, npos + 1 wraps to 0 and the whole name is
  // kept.
  return std::string(name.substr(name.rfind(':', name.find('<')) + 1));
}

// Namespaces are cut off, so two classes that differ only in namespace clash and throw.
bool ComponentRegistry::Add(std::string_view name, ClassGetter getter) {
  name.remove_prefix(name.rfind(':') + 1);
  if (!Registered().emplace(name, getter).second) {
    throw std::logic_error(fmt::format("two components are registered as {}", name));
  }
  return true;
}

const ClassInfo* ComponentRegistry::Find(std::string_view name) {
  const auto found = Registered().find(name);
  // The getter is called here and not in Add, so registering a class does not yet ask for its
  // description.
  return found == Registered().end() ? nullptr : &found->second();
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, getter] : Registered())
    names.push_back(name);
  return names;
}

}  // namespace engine
