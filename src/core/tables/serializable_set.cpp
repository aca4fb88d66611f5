/*
 * Turns a whole set of tables into JSON text and back, and hands its lists to the sheets. A set
 * comes from the packaged files, from plain JSON or from a bundle, and stays one map of lists
 * until Deserializer walks the catalogue and passes each sheet its own list. Filling and checking
 * share that walk and differ only in the step they run, so both stop at the same first mistake.
 */
#include "core/tables/serializable_set.h"

#include "core/prelude.h"
#include "core/tables/sheet_catalog.h"
#include "core/tables/sheet_file.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

std::string ListName(std::string_view sheet) {
  return fmt::format("{}s", sheet);
}

// Hands each sheet its list, and gives false at the first that is missing or refused.
bool PassRows(const SerializableSet& set, SheetEntry::RowsStep SheetEntry::* step) {
  for (const SheetEntry& sheet : AllSheets()) {
    try {
      const Value* rows = set.RowsOf(sheet.name);
      if (!rows) throw ContentError("the list is missing");
      (sheet.*step)(*rows, Reader::Format::Json);
    } catch (const ContentError& error) {
      Log::Warning("The downloaded tables are not used. {}: {}", ListName(sheet.name), error.what());
      return false;
    }
  }
  return true;
}

}  // namespace

SerializableSet SerializableSet::Packaged() {
  Value::Map lists;
  for (const SheetEntry& sheet : AllSheets())
    lists.push_back({ListName(sheet.name), ReadSheetFile(sheet.name, sheet.blankRow())});
  return SerializableSet(std::move(lists));
}

std::optional<SerializableSet> SerializableSet::FromJson(std::string_view text) {
  std::optional<Value> lists = ParseJson(text);
  if (!lists || !lists->IsMap()) return std::nullopt;
  return SerializableSet(std::move(*lists));
}

std::string SerializableSet::ToJson() const {
  return WriteJson(lists);
}

std::optional<SerializableSet> SerializableSet::FromBundle(std::string_view text) {
  const std::optional<Value> bundle = ParseJson(text);
  if (!bundle || !bundle->IsMap() || bundle->Members().empty()) return std::nullopt;
  // The order of the keys decides, not the place in the text: with "b" written before "a", the
  // value of "a" is taken, whatever its name. The test for emptiness above is needed because there
  // would be no element to dereference.
  const Value& first = std::ranges::min_element(bundle->Members(), {}, &Value::Member::key)->value;
  if (!first.IsMap()) return std::nullopt;
  return SerializableSet(first);
}

std::string SerializableSet::ToBundle() const {
  return WriteJson(Value::Map{{"SerializableSet", lists}});
}

const Value* SerializableSet::RowsOf(std::string_view sheet) const {
  const Value* rows = lists.Find(ListName(sheet));
  return rows && rows->IsList() ? rows : nullptr;
}

bool Deserializer::Deserialize(const SerializableSet& set) {
  if (PassRows(set, &SheetEntry::fill)) return true;
  // A failure midway leaves the earlier sheets filled: if the third list is bad, two already hold
  // downloaded rows. Clearing them all keeps the two sources from being mixed.
  ClearSheets();
  return false;
}

bool Deserializer::IsSound(const SerializableSet& set) {
  return PassRows(set, &SheetEntry::check);
}

}  // namespace korvane
