// Tables that the session downloads, used from the next start on if assetBundleEnable is 1. CachePvp names
// these members too.
#pragma once

#include <optional>

#include "core/save/stored_value.h"

namespace korvane {

class SerializableSet;

struct DownloadedTables {
  static std::optional<SerializableSet> serializableSet();
  static void SetSerializableSet(const SerializableSet& set);
  STORED(int, assetBundleCurrentVersion, SetAssetBundleCurrentVersion,
         save::Int("asset_bundle_current_version", 1));
  STORED(int, assetBundleEnable, SetAssetBundleEnable, save::Int("asset_bundle_enable", -1));
};

}  // namespace korvane
