// The files in content/tables: rows written out under one list of columns, or expanded from a curve for each
// column. docs/balance.md shows both forms.
#pragma once

#include <string_view>

#include "engine/base/value.h"

namespace korvane {

// Both give a list of copies of blankRow with the file's values put in, and throw ContentError on a mistake.
// A sheet without a file has no rows.
engine::Value ReadSheetFile(std::string_view sheet, const engine::Value& blankRow);
engine::Value ExpandSheet(const engine::Value& file, const engine::Value& blankRow);

}  // namespace korvane
