// The rows of all the tables in one piece, as they are downloaded and stored. The text is a JSON object with
// a list of row objects for each sheet, under the sheet's name with "s" in place of "Sheet": "Ranks".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace korvane {

class SerializableSet {
 public:
  // The tables in content/tables.
  static SerializableSet Packaged();

  // Nothing unless the text is a JSON object. Its rows are checked only by Deserializer.
  static std::optional<SerializableSet> FromJson(std::string_view text);
  std::string ToJson() const;

  // A bundle is a JSON object of named assets, of which the set is the first by name.
  static std::optional<SerializableSet> FromBundle(std::string_view text);
  std::string ToBundle() const;

  // Null when the set lacks that sheet's list.
  const engine::Value* RowsOf(std::string_view sheet) const;

 private:
  explicit SerializableSet(engine::Value lists) : lists(std::move(lists)) {}

  engine::Value lists;
};

struct Deserializer {
  // Fills every sheet from the set. If a list is missing, a row is unreadable or a key is repeated, it logs
  // why, leaves the sheets to their packaged rows and gives false.
  static bool Deserialize(const SerializableSet& set);
  // Whether Deserialize would succeed. It changes no sheet.
  static bool IsSound(const SerializableSet& set);
};

}  // namespace korvane
