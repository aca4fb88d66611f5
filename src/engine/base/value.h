// A piece of YAML or JSON: nothing, a flag, a number, a text, a list or a map that keeps its order. One that
// was read from a file remembers its line, so that a mistake can be pointed at.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value {
 public:
  enum class Kind { Null, Bool, Int, Real, Text, List, Map };
  struct Member;
  using List = std::vector<Value>;
  using Map = std::vector<Member>;

  Value();
  Value(bool flag);
  Value(int number);
  Value(int64_t number);
  Value(double number);
  Value(std::string text);
  Value(const char* text);
  Value(List items);
  Value(Map members);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Kind GetKind() const { return static_cast<Kind>(data.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsInt() const { return GetKind() == Kind::Int; }
  bool IsNumber() const { return IsInt() || GetKind() == Kind::Real; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsList() const { return GetKind() == Kind::List; }
  bool IsMap() const { return GetKind() == Kind::Map; }

  // These throw ContentError on another kind. Nothing counts as an empty list or map.
  bool AsBool() const;
  int64_t AsInt() const;
  double AsNumber() const;
  const std::string& AsText() const;
  const List& Items() const;
  List& Items();
  const Map& Members() const;
  Map& Members();

  // A flag, number or text as it would be written; throws on a list or a map.
  std::string ToText() const;

  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Nothing, where the key is absent.
  const Value& operator[](std::string_view key) const;
  Value& Set(std::string_view key, Value value);
  bool Erase(std::string_view key);

  // "content/templates/a.yaml:12", or empty.
  std::string Where() const;
  void SetOrigin(uint32_t fileId, int lineNumber);
  void CopyOrigin(const Value& other);
  static uint32_t FileId(std::string_view path);

  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, List, Map> data;
  uint32_t file = 0;
  int line = 0;
};

struct Value::Member {
  std::string key;
  Value value;

  bool operator==(const Member&) const = default;
};

// A mistake in a file; what() begins with the file and line.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ContentError(const Value& at, std::string_view problem);
};

// Throw ContentError on bad syntax or a repeated key.
Value ParseYaml(std::string_view text, std::string_view fileName);
Value LoadYaml(const std::string& path);

// Nothing, where the text is malformed or nested too deeply.
std::optional<Value> ParseJson(std::string_view text);
std::string WriteJson(const Value& value);

}  // namespace engine
