// Helpers for the menus: children by name, reordering a list, and rounding.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/base/random.h"

namespace korvane::SornUtils {

// Both look at direct children only.
Ref<Object> FindChild(Ref<Object> parent, std::string_view name);
std::vector<Ref<Object>> FindChildren(Ref<Object> parent, std::string_view name);

template <class T>
void MoveAnItemToFront(std::vector<T>& list, int index) {
  T* item = &list.at(index);
  std::rotate(list.data(), item, item + 1);
}

template <class T>
void MoveAnItemToEnd(std::vector<T>& list, int index) {
  T* item = &list.at(index);
  std::rotate(item, item + 1, list.data() + list.size());
}

template <class T>
void Shuffle(std::vector<T>& list) {
  for (int n = static_cast<int>(list.size()); n > 1; --n)
    std::swap(list[n - 1], list[Random::Range(0, n)]);
}

// Halves go up.
int RoundToCeil(double number);
// Towards zero.
int RoundTest(double number);
// Halves go away from zero.
int RoundTest1(double number);

}  // namespace korvane::SornUtils
