// The game's design data: read-only tables of rows, found by their first column. A sheet is the name under
// which code reaches one table, as in RankSheet::Get(3).max_level. The rows come from content/tables (the
// format is in docs/balance.md) or from a downloaded set; see ConfigLoaderInit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
template <class T>
class Schema;
}

namespace korvane {

[[noreturn]] void ThrowMissingRow(std::string_view sheet, int key);
[[noreturn]] void ThrowMissingRow(std::string_view sheet, std::string_view key);

// Fills the sheet of that name from its file in content/tables.
void LoadPackagedSheet(std::string_view sheet);

// A row type has a Key() that gives its first column: an int or a std::string_view.
template <class Row>
class Table {
 public:
  using Key = decltype(std::declval<const Row&>().Key());

  explicit constexpr Table(std::string_view name) : name(name) {}

  const Row* Find(Key key) const {
    const auto found = std::ranges::lower_bound(rows, key, {}, &Row::Key);
    return found != rows.end() && found->Key() == key ? &*found : nullptr;
  }

  // Throws when there is no such row.
  const Row& Get(Key key) const {
    if (const Row* row = Find(key)) return *row;
    ThrowMissingRow(name, key);
  }

  std::string_view Name() const { return name; }
  bool contains(Key key) const { return Find(key) != nullptr; }
  int size() const { return static_cast<int>(rows.size()); }

  // In key order.
  auto begin() const { return rows.begin(); }
  auto end() const { return rows.end(); }

 private:
  friend struct SheetAccess;

  std::string_view name;
  std::vector<Row> rows;  // Sorted by key.
};

// Lets a text be a template argument.
template <std::size_t size>
struct SheetName {
  constexpr SheetName(const char (&name)[size]) { std::copy_n(name, size, text); }
  char text[size];
};

// The name is the sheet's without "Sheet". A row stays where it is until the tables are loaded at start-up
// and from then on for the whole run.
template <class RowType, SheetName name>
class Sheet {
 public:
  using Row = RowType;

  static const Row& Get(typename Table<Row>::Key key) { return GetDictionary().Get(key); }

  // For a table keyed by device type, rank or rarity.
  template <class Enum>
    requires std::is_enum_v<Enum>
  static const Row& Get(Enum key) {
    return Get(static_cast<int>(key));
  }

  static const Table<Row>& GetDictionary() {
    if (!isLoaded) LoadPackagedSheet(name.text);
    return table;
  }

 private:
  friend struct SheetAccess;

  static inline Table<Row> table{name.text};
  static inline bool isLoaded = false;
};

}  // namespace korvane
