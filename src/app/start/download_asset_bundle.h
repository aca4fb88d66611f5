// Fetches the match waves from the content server when it holds an edition at least as new as the game's:
// a version file, then a bundle of wave-set templates by name. A bundle that cannot be fetched or read
// leaves the built-in sets in use. The last one read is kept with its ETag, so that the server answers 304,
// without it, while it is current.
//
//   auto downloader = std::make_shared<DownloadAssetBundle>();
//   co_await Finished(StartRoutine(DownloadAssetBundle::Start(downloader)));
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace engine {
class HttpRequest;
}

namespace korvane {

class WaveSet;

class DownloadAssetBundle {
 public:
  static constexpr char dataFile[] = "pvpdata";
  static constexpr char versionFile[] = "pvpversion";

  // None or empty: the content server's default address.
  explicit DownloadAssetBundle(std::string url = "");
  ~DownloadAssetBundle();

  static Routine Start(std::shared_ptr<DownloadAssetBundle> self);

  const std::optional<std::string>& Error() const { return error; }
  bool IsDone() const { return isDone; }
  bool UseBuildin() const { return useBuildin; }
  const std::optional<std::vector<Ref<WaveSet>>>& Result() const { return result; }
  float CompleteTime() const { return completeTime; }
  std::uint64_t DownloadedBytes() const;
  float DownloadProgress() const;

  // The tables' server serves the waves too: its address without the file.
  static std::string defaultUrl();
  // "1.2.5" is 125000: the digits of the version, times a thousand.
  static std::uint32_t AppNumber(std::string_view version);
  // A file's address under a base address.
  static std::string Resolve(std::string_view base, std::string_view file);
  // The wave sets of a bundle, by the names of their templates in ordinal order; nothing for a bundle
  // that is not a map of templates that each carry a wave set.
  static std::optional<std::vector<Ref<WaveSet>>> Load(std::string_view bundle);

  static inline bool isRunning = false;

 private:
  std::string url;
  std::unique_ptr<engine::HttpRequest> uwr;
  std::optional<std::string> error;
  bool isDone = false;
  bool useBuildin = false;
  std::optional<std::vector<Ref<WaveSet>>> result;
  float completeTime = 0;
  float startTime = 0;
};

}  // namespace korvane
