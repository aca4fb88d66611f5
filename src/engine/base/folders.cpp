/*
 * Derives the program's folders from the running executable, reads whole files and lists folders.
 * Each folder path is worked out on first use and kept for the life of the process.
 */
#include "engine/base/folders.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Any thread may read a file.
std::atomic<int64_t> filesRead = 0;

fs::path BuildFolder() {
  // The link is resolved first, then two levels are dropped: /x/build/bin/game gives /x/build, and
  // Project() then gives /x.
  return fs::canonical("/proc/self/exe").parent_path().parent_path();
}

}  // namespace

const std::string& Folders::Project() {
  static const std::string folder = BuildFolder().parent_path();
  return folder;
}

const std::string& Folders::Build() {
  static const std::string folder = BuildFolder();
  return folder;
}

const std::string& Folders::Content() {
  static const std::string folder = Project() + "/content";
  return folder;
}

const std::string& Folders::Baked() {
  static const std::string folder = BuildFolder() / "baked";
  return folder;
}

int64_t FilesRead() {
  return filesRead;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // Counted after the open succeeds, so a missing file leaves the count alone.
  ++filesRead;
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension) {
  std::vector<std::string> names;
  std::error_code missingFolder;
  // With the error code, a missing folder yields an empty list instead of an exception.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missingFolder)) {
    if (entry.path().extension() != extension) continue;
    names.push_back(entry.path().lexically_relative(folder).replace_extension());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::ranges::sort(names);
  return names;
}

}  // namespace engine
