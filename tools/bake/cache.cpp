/*
 * Finds the user's cache folder, makes entries there on demand and links them into the output
 * folder. Cached returns an existing entry without calling `make`, so a name has to change with
 * whatever its content depends on. OutputFolder remembers what Add placed and RemoveOthers deletes
 * the rest, so that call must follow the last Add.
 */
#include "cache.h"

#include <algorithm>
#include <cstdlib>

namespace bake {
namespace {

// Raise this when the baker starts to make something else from the same sources.
constexpr const char* kEdition = "1";

fs::path UserCache() {
  // A variable that is set but empty counts as unset.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return cache;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache";
  return fs::temp_directory_path();
}

}  // namespace

fs::path CachePath(const std::string& name) {
  static const fs::path root = UserCache() / "korvane" / "baked" / kEdition;
  return root / name;
}

fs::path Cached(const std::string& name, const std::function<std::string()>& make) {
  const fs::path entry = CachePath(name);
  if (!fs::exists(entry)) WriteFile(entry, make());
  return entry;
}

OutputFolder::OutputFolder(fs::path folder) : folder(std::move(folder)) {
  fs::create_directories(this->folder);
}

void OutputFolder::Add(const fs::path& entry, const std::string& name) {
  const fs::path file = added.emplace_back(folder / name);
  std::error_code failure;
  // True when the name is already a link to this entry. If there is no such file yet, the call
  // reports that in `failure` and returns false.
  if (fs::equivalent(entry, file, failure)) return;
  // Neither the link nor the copy below replaces an existing file.
  fs::remove(file);
  fs::create_hard_link(entry, file, failure);
  if (failure) fs::copy_file(entry, file);  // the cache is on another disk
}

void OutputFolder::RemoveOthers() const {
  for (const fs::path& file : FilesUnder(folder)) {
    if (std::ranges::find(added, file) == added.end()) fs::remove(file);
  }
}

}  // namespace bake
