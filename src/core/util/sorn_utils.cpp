/*
 * Finds direct children by exact name, and turns doubles into ints under three different rounding
 * rules.
 */
#include "core/util/sorn_utils.h"

namespace korvane::SornUtils {

Ref<Object> FindChild(Ref<Object> parent, std::string_view name) {
  // The first match in child order wins; no match gives null.
  const std::vector<Ref<Object>> found = FindChildren(parent, name);
  return found.empty() ? nullptr : found.front();
}

std::vector<Ref<Object>> FindChildren(Ref<Object> parent, std::string_view name) {
  std::vector<Ref<Object>> children = parent->Children();
  std::erase_if(children, [name](const Ref<Object>& child) { return child->name != name; });
  return children;
}

int RoundToCeil(double number) {
  // 2.5 gives 3 and -2.5 gives -2, where RoundTest1 gives -3.
  return FloorToInt(number + 0.5);
}

int RoundTest(double number) {
  return TruncateToInt(number);
}

int RoundTest1(double number) {
  return TruncateToInt(std::round(number));
}

}  // namespace korvane::SornUtils
