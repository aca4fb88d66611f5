// All the sheets with their row types hidden, for code that loads or checks them together.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/class_info.h"

namespace korvane {

struct SheetEntry {
  using RowsStep = void (*)(const engine::Value& rows, engine::Reader::Format format);

  std::string_view name;  // Without "Sheet".

  // A map of every column, in order, with the value that a new row has.
  engine::Value (*blankRow)();
  // Replaces the rows. Throws ContentError, having changed nothing, on a bad row or a repeated key.
  RowsStep fill;
  // Throws where fill would.
  RowsStep check;
  void (*clear)();
  // Reads the packaged file, unless the sheet is filled already.
  void (*load)();
};

// In the order of a SerializableSet's text.
const std::vector<SheetEntry>& AllSheets();

// Afterwards each sheet reads its packaged file again when it is next used.
void ClearSheets();

}  // namespace korvane
