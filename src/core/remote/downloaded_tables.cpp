#include "core/remote/downloaded_tables.h"

#include "core/prelude.h"
#include "core/tables/serializable_set.h"
#include "engine/base/log.h"
#include "engine/net/http.h"

namespace korvane {
namespace {

const save::StoredText kDownloadedTables = save::Text("sirializable_set_key");
constexpr long kNotModified = 304;
// An ETag longer than this is not kept: no server of ours makes one.
constexpr size_t kLongestEtag = 200;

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

std::vector<std::string> DownloadedTables::BundleRequestHeaders() {
  const std::string etag = assetBundleEtag();
  if (etag.empty()) return {};
  return {"If-None-Match: " + etag};
}

void DownloadedTables::TakeBundle(const HttpRequest& answer, int version) {
  if (!answer.Succeeded()) return;
  if (answer.Status() == kNotModified) return SetAssetBundleCurrentVersion(version);
  // Even an unusable bundle's: it is not fetched again until it changes.
  const std::string etag = answer.Header("ETag");
  SetAssetBundleEtag(etag.size() <= kLongestEtag ? etag : "");
  const std::optional<SerializableSet> set = SerializableSet::FromBundle(answer.Body());
  if (!set || !Deserializer::IsSound(*set)) return Log::Warning("Table bundle {} is unusable", version);
  SetSerializableSet(*set);
  SetAssetBundleCurrentVersion(version);
}

}  // namespace korvane
