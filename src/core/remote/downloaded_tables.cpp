#include "core/remote/downloaded_tables.h"

#include "core/prelude.h"
#include "core/tables/serializable_set.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

const save::StoredText kDownloadedTables = save::Text("sirializable_set_key");

}  // namespace

std::optional<SerializableSet> DownloadedTables::serializableSet() {
  const std::string json = kDownloadedTables.Get();
  if (json.empty()) return std::nullopt;
  std::optional<SerializableSet> set = SerializableSet::FromJson(json);
  if (!set) Log::Warning("The downloaded tables are unreadable");
  return set;
}

void DownloadedTables::SetSerializableSet(const SerializableSet& set) {
  kDownloadedTables.Set(set.ToJson());
}

}  // namespace korvane
