// Tables that the session downloads, used from the next start on if assetBundleEnable is 1. CachePvp names
// these members too. The game keeps the ETag of the last bundle that it fetched and sends it with the next
// request, so that the server answers 304, without the bundle, when what the game has is current; the match
// waves' bundle is kept the same way (KeptEtag).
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

// The ETag of a download that the game keeps, beside what the game keeps of it: a request names the ETag
// only while that is kept, so that the server's 304 never stands for something that the game lacks.
struct KeptEtag {
  std::vector<std::string> RequestHeaders() const;
  // Whether a done answer is the server's 304. Any other that succeeded gives its own ETag, kept for the
  // next request.
  bool IsCurrent(const engine::HttpRequest& answer) const;

  save::StoredText etag;
  save::StoredText kept;
};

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
};

}  // namespace korvane
