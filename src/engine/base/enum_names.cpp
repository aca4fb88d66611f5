/*
 * Turns the source text of an enum's member list into a name and value table, then searches that
 * table in declaration order.
 */
#include "engine/base/enum_names.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace engine {

EnumNames::EnumNames(std::string_view typeName, std::string_view declaration) : typeName(typeName) {
  int next = 0;
  for (const std::string& member : Split(declaration, ',')) {
    const std::vector<std::string> sides = Split(member, '=');
    // Numbering follows the compiler's: "C = 1, B, A" gives 1, 2 and 3.
    if (sides.size() == 2) next = std::stoi(sides[1]);
    const std::string_view name = Trim(sides[0]);
    // The empty piece after a trailing comma is skipped and uses up no number.
    if (!name.empty()) members.push_back({std::string(name), next++});
  }
}

std::string EnumNames::NameOf(int value) const {
  // Where two members share a value, the one declared first gives the name.
  const auto member = std::ranges::find(members, value, &Member::value);
  return member == members.end() ? std::to_string(value) : member->name;
}

std::optional<int> EnumNames::ValueOf(std::string_view name) const {
  const auto member = std::ranges::find(members, name, &Member::name);
  return member == members.end() ? std::nullopt : std::optional(member->value);
}

bool EnumNames::Contains(int value) const {
  return std::ranges::find(members, value, &Member::value) != members.end();
}

}  // namespace engine
