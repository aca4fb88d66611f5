#include "app/start/download_asset_bundle.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "core/remote/downloaded_tables.h"
#include "core/save/stored_value.h"
#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/base/time.h"
#include "engine/base/value.h"
#include "engine/content/template.h"
#include "engine/net/http.h"
#include "engine/scene/routine.h"
#include "game/level/wave_lists/wave_cache_manager.h"
#include "online/cache_pvp.h"
#include "online/protocol/login_messages.h"
#include "services/platform.h"

namespace korvane {
namespace {

constexpr char kPrefix[] = "[fb8c00]DownloadAssetBundle: [-]";
constexpr std::uint32_t kAppFactor = 1000;

// The bundle stays loaded for the run: its sets are templates, which live as long as someone holds them.
std::vector<Template> loadedBundle;
RUN_WIDE(DownloadAssetBundle::isRunning, loadedBundle);

// The last bundle fetched that could be read, as it came, and its ETag, which the next fetch names.
const save::StoredText kKeptBundle = save::Text("pvp_data_bundle");
const KeptEtag kBundleEtag{save::Text("pvp_data_etag"), kKeptBundle};

// The wave sets of a fetch that succeeded: those of the bundle kept, when the server says that it is current,
// or else of the answer's, which is kept in its place. A bundle that cannot be read is not kept, so that the
// next fetch brings one whole.
std::optional<std::vector<Ref<WaveSet>>> SetsOf(const HttpRequest& answer) {
  const bool current = kBundleEtag.IsCurrent(answer);
  const std::string bundle = current ? kKeptBundle.Get() : answer.Body();
  std::optional<std::vector<Ref<WaveSet>>> sets = DownloadAssetBundle::Load(bundle);
  if (!sets) {
    kKeptBundle.Delete();
  } else if (!current) {
    kKeptBundle.Set(bundle);
  }
  return sets;
}

// Held while a download runs. Its end lets the next download run, also when the download's owner goes
// mid-way with its scene: the flag left set would stop every later download of the run.
class Running {
 public:
  Running() { DownloadAssetBundle::isRunning = true; }
  ~Running() { DownloadAssetBundle::isRunning = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

std::optional<std::uint32_t> ParseVersion(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  std::uint32_t version = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (text.empty() || problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return version;
}

}  // namespace

DownloadAssetBundle::DownloadAssetBundle(std::string url) : url(std::move(url)) {}

DownloadAssetBundle::~DownloadAssetBundle() = default;

std::string DownloadAssetBundle::defaultUrl() {
  const std::string tables = CachePvp::assetBundleUrl();
  return tables.substr(0, tables.rfind('/') + 1);
}

std::uint32_t DownloadAssetBundle::AppNumber(std::string_view version) {
  std::uint64_t number = 0;
  for (const char c : version) {
    if (c >= '0' && c <= '9') number = std::min<std::uint64_t>(number * 10 + (c - '0'), UINT32_MAX);
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(number * kAppFactor, UINT32_MAX));
}

std::string DownloadAssetBundle::Resolve(std::string_view base, std::string_view file) {
  const std::string_view folder = base.substr(0, base.rfind('/') + 1);
  return std::string(folder) + std::string(file);
}

std::optional<std::vector<Ref<WaveSet>>> DownloadAssetBundle::Load(std::string_view bundle) {
  try {
    const Value parsed = ParseYaml(bundle, dataFile);
    if (!parsed.IsMap()) return std::nullopt;
    // Ordinal order of the names, whatever order the file has.
    std::map<std::string, Value> byName;
    for (const auto& member : parsed.Members())
      byName.insert_or_assign(member.key, member.value);
    std::vector<Template> sets;
    std::vector<Ref<WaveSet>> caches;
    for (const auto& [name, definition] : byName) {
      const Template set = Template::FromValue(definition);
      const Ref<WaveCacheManager> cache = set.GetComponent<WaveCacheManager>();
      if (!cache) return std::nullopt;
      sets.push_back(set);
      caches.push_back(cache);
    }
    if (caches.empty()) return std::nullopt;
    loadedBundle.insert(loadedBundle.end(), sets.begin(), sets.end());
    return caches;
  } catch (const std::exception& problem) {
    Log::Warning("{}{}", kPrefix, problem.what());
    return std::nullopt;
  }
}

std::uint64_t DownloadAssetBundle::DownloadedBytes() const {
  return uwr && uwr->IsDone() && uwr->Succeeded() ? uwr->Body().size() : 0;
}

float DownloadAssetBundle::DownloadProgress() const {
  return uwr && uwr->IsDone() ? 1.0f : 0.0f;
}

Routine DownloadAssetBundle::Start(std::shared_ptr<DownloadAssetBundle> self) {
  if (isRunning) {
    Log::Debug("{} Is Running", kPrefix);
    co_return;
  }
  const Running running;
  self->startTime = static_cast<float>(Time::Now());
  const std::string base = self->url.empty() ? defaultUrl() : self->url;
  const std::string dataAddress = Resolve(base, dataFile);
  const std::string versionAddress = Resolve(base, versionFile);

  std::uint32_t version = 1;
  {
    HttpRequest versionRequest(versionAddress);
    co_await Until([&versionRequest] { return versionRequest.IsDone(); });
    if (!versionRequest.Succeeded()) {
      self->error = versionRequest.Error();
      Log::Error("{}{}", kPrefix, *self->error);
      co_return;
    }
    const std::optional<std::uint32_t> parsed = ParseVersion(versionRequest.Body());
    if (!parsed) {
      self->error = "Parse version error";
      Log::Error("{}{}", kPrefix, *self->error);
      co_return;
    }
    version = *parsed;
  }

  if (AppNumber(services::Platform::kAppVersion) > version) {
    self->result.reset();
    self->isDone = true;
    Log::Debug("{}appVersion > version", kPrefix);
    self->useBuildin = true;
    co_return;
  }

  self->result.emplace();
  self->uwr = std::make_unique<HttpRequest>(dataAddress, kBundleEtag.RequestHeaders());
  co_await Until([request = self->uwr.get()] { return request->IsDone(); });
  self->completeTime = static_cast<float>(Time::Now()) - self->startTime;
  Log::Debug("{}Complete download time: {}", kPrefix, self->completeTime);
  std::optional<std::vector<Ref<WaveSet>>> sets;
  if (self->uwr->Succeeded()) sets = SetsOf(*self->uwr);
  if (!sets) {
    self->error = self->uwr->Succeeded() ? "the bundle holds no wave sets" : self->uwr->Error();
    self->uwr.reset();
    co_return;
  }
  self->result = std::move(sets);
  self->isDone = true;
  CachePvp::SetPvpVersion(static_cast<int>(version));
  CSClientInfo{}.Send();
  co_await NextFrame();
  self->uwr.reset();
}

}  // namespace korvane
