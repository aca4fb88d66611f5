// Tables that the session downloads, used from the next start on if assetBundleEnable is 1. CachePvp names
// these members too. The game keeps the ETag of the last bundle that it fetched and sends it with the next
// request, so that the server answers 304, without the bundle, when what the game has is current.
//
//   HttpRequest bundle(address, DownloadedTables::BundleRequestHeaders());
//   co_await Until([&] { return bundle.IsDone(); });
//   DownloadedTables::TakeBundle(bundle, version);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/save/stored_value.h"

namespace engine {
class HttpRequest;
}

namespace korvane {

class SerializableSet;

struct DownloadedTables {
  static std::optional<SerializableSet> serializableSet();
  static void SetSerializableSet(const SerializableSet& set);
  static std::vector<std::string> BundleRequestHeaders();
  // An answer of a request for the bundle of `version`, which must be done: a sound bundle is kept as that
  // version, and a 304 makes what the game has that version. Anything else leaves the tables as they are.
  static void TakeBundle(const engine::HttpRequest& answer, int version);
  STORED(int, assetBundleCurrentVersion, SetAssetBundleCurrentVersion,
         save::Int("asset_bundle_current_version", 1));
  STORED(int, assetBundleEnable, SetAssetBundleEnable, save::Int("asset_bundle_enable", -1));
  STORED(std::string, assetBundleEtag, SetAssetBundleEtag, save::Text("asset_bundle_etag"));
};

}  // namespace korvane
