#include "core/remote/downloaded_tables.h"

#include "core/prelude.h"
#include "core/tables/serializable_set.h"
#include "engine/base/log.h"
#include "engine/net/http.h"

namespace korvane {
namespace {

const save::StoredText kDownloadedTables = save::Text("sirializable_set_key");
const KeptEtag kBundleEtag{save::Text("asset_bundle_etag"), kDownloadedTables};
constexpr long kNotModified = 304;
// An ETag longer than this is not kept: no server of ours makes one.
constexpr size_t kLongestEtag = 200;

}  // namespace

std::vector<std::string> KeptEtag::RequestHeaders() const {
  const std::string named = etag.Get();
  if (named.empty() || kept.Get().empty()) return {};
  return {"If-None-Match: " + named};
}

bool KeptEtag::IsCurrent(const HttpRequest& answer) const {
  if (answer.Status() == kNotModified) return true;
  const std::string given = answer.Header("ETag");
  etag.Set(given.size() <= kLongestEtag ? given : "");
  return false;
}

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

std::vector<std::string> DownloadedTables::BundleRequestHeaders() {
  return kBundleEtag.RequestHeaders();
}

void DownloadedTables::TakeBundle(const HttpRequest& answer, int version) {
  if (!answer.Succeeded()) return;
  // IsCurrent keeps even an unusable bundle's ETag, so that it is not fetched again until it changes.
  if (kBundleEtag.IsCurrent(answer)) {
    // Kept tables that no longer read are dropped, so that the next request fetches them whole.
    if (!serializableSet()) return kDownloadedTables.Delete();
    return SetAssetBundleCurrentVersion(version);
  }
  const std::optional<SerializableSet> set = SerializableSet::FromBundle(answer.Body());
  if (!set || !Deserializer::IsSound(*set)) return Log::Warning("Table bundle {} is unusable", version);
  SetSerializableSet(*set);
  SetAssetBundleCurrentVersion(version);
}

}  // namespace korvane
