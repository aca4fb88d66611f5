/*
 * Turns the references written in content into handles. A path first leads to an object, starting
 * from the one being read, and the caller's test then picks that object itself or a component on
 * it. Single references and list entries share these steps, and a search that finds nothing ends
 * in a ContentError at the value concerned. Remapped serves cloning instead, while originals still
 * point at their copies.
 */
#include "engine/content/references.h"

#include <fmt/core.h>

#include "engine/content/codec.h"

namespace engine {
namespace {

// Only the first segment climbs. For "Gun/Muzzle" the nearest Gun settles the search: if it has no
// Muzzle the result is empty, and a Gun further up is not tried.
Ref<Object> FindNearest(Object& from, std::string_view path) {
  const size_t slash = path.find('/');
  for (Ref<Object> scope = &from; scope; scope = scope->Parent()) {
    const Ref<Object> top = scope->FindDescendant(path.substr(0, slash));
    if (top) return slash == path.npos ? top : top->Find(path.substr(slash + 1));
  }
  return {};
}

}  // namespace

Object& FindReferenced(std::string_view path, const Value& at, const Reader& reader) {
  if (!reader.self) throw ContentError(at, "a reference needs an object to start from");
  const Ref<Object> found = path.starts_with('.') ? reader.self->Find(path) : FindNearest(*reader.self, path);
  if (!found)
    throw ContentError(at, fmt::format("no object '{}' as seen from {}", path, reader.self->Path()));
  return *found;
}

Handle codec::ReadReference(const Value& value, Reader& reader, Object::Test test,
                            const std::type_info& type) {
  if (value.IsNull()) return {};
  const std::string path = value.ToText();
  Handle found;
  if (path == "^") {
    // "." yields the object being read, and throws if the reader has none.
    const Object& self = FindReferenced(".", value, reader);
    found = self.FindComponentAbove(test);
    if (!found.Resolve()) found = self.FindComponentBelow(test, Inactive::Include);
  } else {
    found = Matching(FindReferenced(path, value, reader), test);
  }
  if (!found.Resolve()) throw ContentError(value, fmt::format("'{}' has no {}", path, PlainTypeName(type)));
  return found;
}

std::vector<Handle> codec::ReadReferences(const Value& value, Reader& reader, Object::Test test,
                                          const std::type_info& type) {
  constexpr std::string_view kEveryChild = "/*";
  std::vector<Handle> found;
  Value::List storage;
  for (const Value& item : ListItems(value, reader, storage)) {
    const std::string path = item.ToText();
    if (!path.ends_with(kEveryChild)) {
      found.push_back(ReadReference(item, reader, test, type));
      continue;
    }
    Object& holder = FindReferenced(path.substr(0, path.size() - kEveryChild.size()), item, reader);
    const std::vector<Handle> children = MatchingChildren(holder, test);
    if (children.empty())
      throw ContentError(item, fmt::format("'{}' finds no {}", path, PlainTypeName(type)));
    found.insert(found.end(), children.begin(), children.end());
  }
  return found;
}

// The object wins over its components when the test accepts both. The handle may resolve to
// nothing, which callers have to check.
Handle codec::Matching(Object& object, Object::Test test) {
  return test(object) ? object.GetHandle() : object.FindComponent(test);
}

std::vector<Handle> codec::MatchingChildren(Object& object, Object::Test test) {
  std::vector<Handle> found;
  for (Object* child : object.ChildList()) {
    if (const Handle match = Matching(*child, test); match.Resolve()) found.push_back(match);
  }
  return found;
}

Handle codec::Remapped(Handle handle) {
  Entity* entity = handle.Resolve();
  return entity ? entity->CloneOrSelf()->GetHandle() : Handle{};
}

}  // namespace engine
