/*
 * Stores a tree of values as one variant per node, together with the id of its file and its line.
 * The As functions, Items and Members go through Expect, which turns a wrong kind into a
 * ContentError that names the place. Maps are vectors of members searched from the front, which
 * keeps their order. File names are shared by the whole process behind a mutex, so that a value
 * carries only a small number.
 */
#include "engine/base/value.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>

#include "engine/base/strings.h"

namespace engine {
namespace {

struct FileNames {
  std::mutex mutex;
  // Id 0 is taken by the empty name, so that a value with file 0 has no origin.
  std::vector<std::string> byId{""};
  StringMap<uint32_t> ids;
};

FileNames& TheFileNames() {
  static FileNames names;
  return names;
}

template <class T, class Data>
auto& Expect(Data& data, const Value& value, std::string_view what) {
  auto* held = std::get_if<T>(&data);
  if (!held) throw ContentError(value, fmt::format("expected {}", what));
  return *held;
}

}  // namespace

// Defined here, where Member is complete, since the variant holds a vector of it.
Value::Value() = default;
Value::Value(bool flag) : data(flag) {}
Value::Value(int number) : data(int64_t{number}) {}
Value::Value(int64_t number) : data(number) {}
Value::Value(double number) : data(number) {}
Value::Value(std::string text) : data(std::move(text)) {}
// Without this one, a string literal would turn into a bool.
Value::Value(const char* text) : data(std::string(text)) {}
Value::Value(List items) : data(std::move(items)) {}
Value::Value(Map members) : data(std::move(members)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Through a copy, since `other` may be a part of this value.
Value& Value::operator=(const Value& other) {
  return *this = Value(other);
}

bool Value::AsBool() const {
  return Expect<bool>(data, *this, "true or false");
}

int64_t Value::AsInt() const {
  return Expect<int64_t>(data, *this, "a whole number");
}

double Value::AsNumber() const {
  // A whole number passes as a real one; AsInt does not accept the reverse.
  return IsInt() ? static_cast<double>(AsInt()) : Expect<double>(data, *this, "a number");
}

const std::string& Value::AsText() const {
  return Expect<std::string>(data, *this, "a text");
}

const Value::List& Value::Items() const {
  static const List none;
  return IsNull() ? none : Expect<List>(data, *this, "a list");
}

Value::List& Value::Items() {
  // Writing to nothing makes it a list, whereas the const version leaves it alone and returns a
  // shared empty one.
  if (IsNull()) data = List{};
  return Expect<List>(data, *this, "a list");
}

const Value::Map& Value::Members() const {
  static const Map none;
  return IsNull() ? none : Expect<Map>(data, *this, "a map");
}

Value::Map& Value::Members() {
  if (IsNull()) data = Map{};
  return Expect<Map>(data, *this, "a map");
}

std::string Value::ToText() const {
  if (IsNull()) return "";
  if (IsBool()) return AsBool() ? "true" : "false";
  if (IsInt()) return std::to_string(AsInt());
  if (IsNumber()) return fmt::format("{}", AsNumber());
  return AsText();
}

const Value* Value::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  const auto member = std::ranges::find(Members(), key, &Member::key);
  return member == Members().end() ? nullptr : &member->value;
}

Value* Value::Find(std::string_view key) {
  return const_cast<Value*>(std::as_const(*this).Find(key));
}

const Value& Value::operator[](std::string_view key) const {
  // A shared null, so that lookups can be chained through absent keys.
  static const Value nothing;
  const Value* value = Find(key);
  return value ? *value : nothing;
}

Value& Value::Set(std::string_view key, Value value) {
  // An existing member keeps its place in the order, but takes the new value's origin along with
  // its data.
  if (Value* existing = Find(key)) return *existing = std::move(value);
  // Members makes a map of nothing and throws on any other kind. The returned reference holds
  // until the map's vector next grows or shifts.
  Members().push_back({std::string(key), std::move(value)});
  return Members().back().value;
}

bool Value::Erase(std::string_view key) {
  return IsMap() && std::erase_if(Members(), [&](const Member& member) { return member.key == key; }) > 0;
}

std::string Value::Where() const {
  if (file == 0) return "";
  // Another thread may be adding a name, which can move the vector's storage.
  const std::lock_guard lock(TheFileNames().mutex);
  return fmt::format("{}:{}", TheFileNames().byId[file], line);
}

void Value::SetOrigin(uint32_t fileId, int lineNumber) {
  file = fileId;
  line = lineNumber;
}

void Value::CopyOrigin(const Value& other) {
  SetOrigin(other.file, other.line);
}

uint32_t Value::FileId(std::string_view path) {
  FileNames& names = TheFileNames();
  const std::lock_guard lock(names.mutex);
  // The next free index is offered as the id and used only if the path is new: the first path gets
  // 1, and asking again gives 1 again.
  const auto [entry, isNew] = names.ids.emplace(path, names.byId.size());
  if (isNew) names.byId.emplace_back(path);
  return entry->second;
}

bool Value::operator==(const Value& other) const {
  // Origins do not count. The kind does, so the whole number 1 differs from the real 1.0, and so
  // does the order of a map's members.
  return data == other.data;
}

ContentError::ContentError(const Value& at, std::string_view problem)
    : std::runtime_error(at.Where().empty() ? std::string(problem)
                                            : fmt::format("{}: {}", at.Where(), problem)) {}

}  // namespace engine
