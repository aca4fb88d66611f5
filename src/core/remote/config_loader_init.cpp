/*
 * Fills the game's tables at start-up, trying the downloaded set first and falling back to the
 * packaged sheets, loaded one by one.
 */
#include "core/remote/config_loader_init.h"

#include "core/remote/downloaded_tables.h"
#include "core/tables/serializable_set.h"
#include "core/tables/sheet_catalog.h"
#include "engine/content/schema.h"

namespace korvane {
namespace {

bool LoadDownloadedSet() {
  if (DownloadedTables::assetBundleEnable() != 1) return false;
  const std::optional<SerializableSet> set = DownloadedTables::serializableSet();
  return set && Deserializer::Deserialize(*set);
}

}  // namespace

REGISTER_COMPONENT(ConfigLoaderInit);

void ConfigLoaderInit::OnCreated() {
  PersistentSingleton::OnCreated();
  // A duplicate stops here, so only the kept instance loads tables and sets the flag.
  if (!IsInstance()) return;
  if (!LoadDownloadedSet()) {
    for (const SheetEntry& sheet : AllSheets())
      Guarded(this, sheet.load);
  }
  loadDataExcelCompleted = true;
}

}  // namespace korvane
