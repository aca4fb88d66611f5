// Lets the tables be replaced without a new build. It fetches a list of bundles, and stores the set of each
// one that is meant for this version of the game (see DownloadedTables); ConfigLoaderInit uses it from the
// next start. A line of the list is "lowest app number,highest,switch,version,address". Nothing but content
// knows this component.
#include "core/persistent_singleton.h"
#include "core/tables/serializable_set.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/scene/run.h"
#include "online/cache_pvp.h"
#include "online/state/online_state.h"
#include "services/platform.h"

namespace korvane {
namespace {

constexpr size_t kShortestLine = 5;
constexpr float kLongestLoginWait = 5;

struct Entry {
  int lowestApp;
  int highestApp;
  int enable;
  int version;
  std::string address;
};

std::optional<Entry> ParseEntry(std::string_view line) {
  const std::vector<std::string> fields = Split(line, ',');
  std::array<int, 4> numbers;
  if (fields.size() <= numbers.size()) return std::nullopt;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const std::optional<int> number = ParseInt(Trim(fields[i]));
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  return Entry{numbers[0], numbers[1], numbers[2], numbers[3], std::string(Trim(fields[4]))};
}

// Those before the first line that cannot be read.
std::vector<Entry> EntriesForThisApp(std::string_view list) {
  const int appNumber = ParseInt(ReplaceAll(services::Platform::kAppVersion, ".", "")).value() * 100;
  std::vector<Entry> entries;
  for (const std::string& line : Split(list, '\n')) {
    if (line.size() < kShortestLine) continue;
    const std::optional<Entry> entry = ParseEntry(line);
    if (!entry) {
      Log::Error("The list of table bundles has a line that cannot be read");
      break;
    }
    if (entry->lowestApp <= appNumber && appNumber <= entry->highestApp) entries.push_back(*entry);
  }
  return entries;
}

// So that no cache on the way answers with an old list.
std::string Uncached(const std::string& address) {
  const auto digits = [] { return Random::Cosmetic().Range(1'000'000, 8'000'000); };
  return fmt::format("{}?p={}{}", address, digits(), digits());
}

bool IsStoredAlready(int version) {
  return version == CachePvp::assetBundleCurrentVersion() && CachePvp::serializableSet();
}

class AutoLoadConfigFile : public PersistentSingleton<AutoLoadConfigFile> {
 public:
  void OnStarted() override {
    if (!Run::Options().offline) StartRoutine(StartLoadBundle());
  }

 private:
  Routine StartLoadBundle() {
    // The server names the list's address just before the login.
    const double giveUpAt = Time::Now(TimeKind::Real) + kLongestLoginWait;
    co_await Until(
        [giveUpAt] { return Online().account.isConnectServer || Time::Now(TimeKind::Real) >= giveUpAt; });

    HttpRequest list(Uncached(CachePvp::assetBundleUrl()));
    co_await Until([&] { return list.IsDone(); });
    if (!list.Succeeded()) co_return;
    for (const Entry& entry : EntriesForThisApp(list.Body())) {
      if (!IsStoredAlready(entry.version)) {
        HttpRequest bundle(entry.address, CachePvp::BundleRequestHeaders());
        co_await Until([&] { return bundle.IsDone(); });
        CachePvp::TakeBundle(bundle, entry.version);
      }
      CachePvp::SetAssetBundleEnable(entry.enable);
    }
  }
};
REGISTER_COMPONENT(AutoLoadConfigFile);

}  // namespace
}  // namespace korvane
