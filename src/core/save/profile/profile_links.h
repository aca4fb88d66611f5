// The ways in which a field of the profile is tied to values of the saved game.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/device_types.h"
#include "core/save/player_data_util.h"
#include "engine/base/log.h"
#include "engine/time/date_time.h"

namespace korvane::save {

template <class T>
struct Link {
  using Condition = std::function<bool(const PlayerProfileData&)>;
  using Test = std::function<bool(const T&, const PlayerProfileData&)>;

  // The field is restored, and checked, only in a profile that meets the condition.
  Link Only(Condition condition) const {
    Link link = *this;
    link.conditions.push_back(std::move(condition));
    return link;
  }

  // A profile whose field fails the test is refused whole.
  Link Expect(Test test) const {
    Link link = *this;
    link.tests.push_back(std::move(test));
    return link;
  }

  Link AtLeast(size_t entries) const {
    return Expect([entries](const T& list, const PlayerProfileData&) { return list.size() >= entries; });
  }

  // Restoring writes the label and the value taken to the debug log.
  Link Told(std::string label) const {
    Link link = *this;
    link.write = [write = write, label = std::move(label)](const T& value) {
      Log::Debug("{}{}", label, value);
      write(value);
    };
    return link;
  }

  std::function<T()> read;
  std::function<void(const T&)> write = nullptr;  // None: the field is uploaded, but never restored.
  std::vector<Condition> conditions = {};
  std::vector<Test> tests = {};
};

using Numbers = std::vector<int>;
using Texts = std::vector<std::string>;

// Entry i of a list, from 0. Restoring ignores entries beyond `count`, and leaves alone those that are
// missing.
template <class T>
Link<std::vector<T>> Each(std::function<int()> count, std::function<T(int)> read,
                          std::function<void(int, const T&)> write) {
  const auto readAll = [count, read] {
    std::vector<T> list;
    for (int i = 0, end = count(); i < end; ++i) {
      list.push_back(read(i));
    }
    return list;
  };
  const auto writeAll = [count, write](const std::vector<T>& list) {
    for (int i = 0, end = std::min(count(), static_cast<int>(list.size())); i < end; ++i) {
      write(i, list[i]);
    }
  };
  return {readAll, writeAll};
}

// A list with one entry for each of `keys`, which the store's getter and setter take.
template <class T, class Key, class Getter, class Setter>
Link<std::vector<T>> ForEach(const std::vector<Key>& keys, Getter get, Setter set) {
  using Stored = std::invoke_result_t<Getter, Key>;
  return Each<T>([count = static_cast<int>(keys.size())] { return count; },
                 [keys, get](int i) { return static_cast<T>(get(keys[i])); },
                 [keys, set](int i, const T& value) { set(keys[i], static_cast<Stored>(value)); });
}

// A list whose entries are tied one by one.
template <class T>
Link<std::vector<T>> ListOf(const std::vector<Link<T>>& entries) {
  return Each<T>([count = static_cast<int>(entries.size())] { return count; },
                 [entries](int i) { return entries[i].read(); },
                 [entries](int i, const T& value) { entries[i].write(value); });
}

}  // namespace korvane::save
