// Enumerations that know their members' names, which content, stored keys and messages all use.
//
//   NAMED_ENUM(Rank, C = 1, B, A);            // at namespace scope
//   NESTED_ENUM(Mode, Campaign, Endless);     // inside a class
//
// A member's value, where given, must be a decimal literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define ENGINE_ENUM(specifier, Type, ...)                               \
  enum class Type { __VA_ARGS__ };                                      \
  [[maybe_unused]] specifier const ::engine::EnumNames& NamesOf(Type) { \
    static const ::engine::EnumNames names(#Type, #__VA_ARGS__);        \
    return names;                                                       \
  }                                                                     \
  static_assert(true)

#define NAMED_ENUM(Type, ...) ENGINE_ENUM(inline, Type, __VA_ARGS__)
#define NESTED_ENUM(Type, ...) ENGINE_ENUM(friend, Type, __VA_ARGS__)

namespace engine {

class EnumNames {
 public:
  struct Member {
    std::string name;
    int value;
  };

  EnumNames(std::string_view typeName, std::string_view declaration);

  // A value that is no member's reads as its number.
  std::string NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name) const;
  bool Contains(int value) const;

  std::string_view typeName;
  std::vector<Member> members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { NamesOf(e); };

template <NamedEnum E>
std::string EnumName(E value) {
  return NamesOf(value).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int> value = NamesOf(E{}).ValueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumNames::Member& member : NamesOf(E{}).members)
    values.push_back(static_cast<E>(member.value));
  return values;
}

template <class E>
  requires std::is_enum_v<E>
constexpr int ToInt(E value) {
  return static_cast<int>(value);
}

}  // namespace engine
