// A small fixed table read by key: a row's value, or `otherwise` for a key that no row has. It stands where a
// switch would only map each case to a value.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename Key, typename Value, std::size_t N>
constexpr Value Lookup(const std::pair<Key, Value> (&rows)[N], Key key, Value otherwise) {
  for (const auto& [rowKey, value] : rows) {
    if (rowKey == key) return value;
  }
  return otherwise;
}

}  // namespace engine
