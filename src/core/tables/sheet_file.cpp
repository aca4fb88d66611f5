/*
 * Expands a sheet's YAML file into a list of complete rows. A "keys" entry selects the form with
 * curves, and without it the rows are read as written out. In both forms a row begins as a copy of
 * the blank row and the file only overwrites values, so the columns and their order come from the
 * row type. Column names are checked against the blank row before any value is set.
 */
#include "core/tables/sheet_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "core/prelude.h"
#include "core/tables/level_curve.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

void AllowOnly(const Value& file, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : file.Members()) {
    if (std::ranges::find(keys, key) == keys.end())
      throw ContentError(value, fmt::format("\"{}\" does not belong in this form of table", key));
  }
}

void RequireColumn(const Value& blankRow, std::string_view column, const Value& mention) {
  if (!blankRow.Find(column)) throw ContentError(mention, fmt::format("there is no column \"{}\"", column));
}

Value ExpandWrittenRows(const Value& file, const Value& blankRow) {
  AllowOnly(file, {"columns", "rows"});
  const Value::List& columns = file["columns"].Items();
  std::set<std::string> named;
  for (const Value& column : columns) {
    RequireColumn(blankRow, column.AsText(), column);
    // Without this, the later of two cells would replace the earlier one in each row without a
    // word.
    if (!named.insert(column.AsText()).second) throw ContentError(column, "this column is named twice");
  }

  Value::List rows;
  for (const Value& written : file["rows"].Items()) {
    const Value::List& cells = written.Items();
    if (cells.size() != columns.size())
      throw ContentError(written, fmt::format("{} values for {} columns", cells.size(), columns.size()));
    // A column that the file does not name keeps its blank value.
    Value& row = rows.emplace_back(blankRow);
    row.CopyOrigin(written);
    for (size_t i = 0; i < cells.size(); ++i)
      row.Set(columns[i].AsText(), cells[i]);
  }
  return rows;
}

// Fills one column of rows whose keys count up from firstKey.
void FillFromCurve(Value::List& rows, int firstKey, const Value& file, const Value::Member& column) {
  const Value* line = file["lines"].Find(column.key);
  const Value* steps = file["steps"].Find(column.key);
  // The two sides are equal when the column has both curves or neither, and both cases are
  // mistakes.
  if (!line == !steps) throw ContentError(file, fmt::format("\"{}\" needs exactly one curve", column.key));
  const LevelCurve curve(line ? *line : *steps);

  constexpr double kFinestFraction = 0.01;
  const bool isWhole = column.value.IsInt();
  const Value* round = file["round"].Find(column.key);
  // The blank value's type sets the default: steps of 1 for an integer column, hundredths for the
  // others. Only a "round" entry can make the unit zero or negative, so the error below can rely
  // on it being there.
  const double unit = round ? round->AsNumber() : isWhole ? 1 : kFinestFraction;
  if (unit <= 0) throw ContentError(*round, "round to something above 0");

  int key = firstKey;
  for (Value& row : rows) {
    // Rounds to the nearest multiple of the unit: with a unit of 5, 12.4 becomes 2.48, then 2,
    // then 10. With 0.01, 3.14159 becomes 3.14.
    const double number = std::round((line ? curve.Line(key) : curve.Step(key)) / unit) * unit;
    row.Set(column.key, isWhole ? Value(static_cast<int64_t>(number)) : Value(number));
    ++key;
  }
}

Value ExpandCurves(const Value& file, const Value& blankRow) {
  AllowOnly(file, {"keys", "lines", "steps", "round"});
  for (const char* group : {"lines", "steps", "round"}) {
    for (const auto& [column, value] : file[group].Members())
      RequireColumn(blankRow, column, value);
  }
  const Value& keys = file["keys"];
  if (keys.Items().size() != 2) throw ContentError(keys, "expected the first key and the last");
  const int first = static_cast<int>(keys.Items()[0].AsInt());
  const int last = static_cast<int>(keys.Items()[1].AsInt());

  const Value::Map& columns = blankRow.Members();
  Value::List rows;
  // Both ends are included: keys 1 and 3 give three rows. A first key above the last gives none.
  for (int key = first; key <= last; ++key) {
    Value& row = rows.emplace_back(blankRow);
    row.CopyOrigin(keys);
    row.Set(columns.front().key, key);
  }
  // Starts at the second column because the first is the key, set above.
  for (size_t i = 1; i < columns.size(); ++i)
    FillFromCurve(rows, first, file, columns[i]);
  return rows;
}

}  // namespace

Value ExpandSheet(const Value& file, const Value& blankRow) {
  return file.Find("keys") ? ExpandCurves(file, blankRow) : ExpandWrittenRows(file, blankRow);
}

Value ReadSheetFile(std::string_view sheet, const Value& blankRow) {
  const std::string path = fmt::format("{}/tables/{}Sheet.yaml", Folders::Content(), sheet);
  return std::filesystem::exists(path) ? ExpandSheet(LoadYaml(path), blankRow) : Value::List();
}

}  // namespace korvane
