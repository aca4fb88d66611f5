/*
 * Keeps each named file either on disk or, when there is no folder or the disk refused it, in a
 * map keyed by path. The map wins wherever both hold a name, since its copy is the newer one.
 * Write tries the disk again each time, while Append stays in memory once a name is there. Every
 * public call goes through PathOf, which rejects a bad name before anything is touched.
 */
#include "engine/storage/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

// With no slash and no leading dot, a name cannot point outside the folder: "a.b" passes, while
// "", ".." and "a/b" do not. The character is unsigned because isalnum is undefined for negative
// values.
bool IsPlainName(std::string_view name) {
  const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
  return !name.empty() && !name.starts_with('.') && std::ranges::all_of(name, isAllowed);
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    // One call may take only part of the contents, so the loop goes on from where it stopped.
    const ssize_t written = write(descriptor, contents.data(), contents.size());
    if (written < 0) return false;
    contents.remove_prefix(written);
  }
  // The draft must be on the disk before it is renamed, or a power loss could leave the new name
  // on an incomplete file.
  return fsync(descriptor) == 0;
}

bool ReplaceFile(const std::string& path, std::string_view contents) {
  // The draft lies in the same folder because a rename is atomic only within one file system. One
  // left by an earlier kill is truncated and used again.
  const std::string draft = path + ".new";
  const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, contents);
  close(descriptor);
  return written && std::rename(draft.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string DataFiles::PathOf(std::string_view name) const {
  if (!IsPlainName(name)) throw std::invalid_argument(fmt::format("'{}' is not a data file's name", name));
  // With no folder this gives "/name", which then serves only as a key of the map.
  return fmt::format("{}/{}", folder, name);
}

std::optional<std::string> DataFiles::Read(std::string_view name) const {
  const std::string path = PathOf(name);
  if (const auto found = inMemory.find(path); found != inMemory.end()) return found->second;
  if (folder.empty()) return std::nullopt;
  const std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

void DataFiles::Write(std::string_view name, std::string_view contents) {
  const std::string path = PathOf(name);
  // Drops the older copy, which would otherwise hide the new file from Read and make the emplace
  // below do nothing.
  inMemory.erase(path);
  if (!folder.empty()) {
    if (ReplaceFile(path, contents)) return;
    Log::Warning("Cannot write {}: {}", path, std::generic_category().message(errno));
  }
  inMemory.emplace(path, contents);
}

void DataFiles::Append(std::string_view name, std::string_view contents) {
  const std::string path = PathOf(name);
  if (const auto found = inMemory.find(path); found != inMemory.end() || folder.empty()) {
    inMemory[path] += contents;
    return;
  }
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
  bool written = descriptor >= 0;
  for (std::string_view rest = contents; written && !rest.empty();) {
    const ssize_t count = write(descriptor, rest.data(), rest.size());
    written = count >= 0;
    if (written) rest.remove_prefix(count);
  }
  if (descriptor >= 0) close(descriptor);
  if (written) return;
  Log::Warning("Cannot add to {}: {}", path, std::generic_category().message(errno));
  inMemory[path] = Read(name).value_or("") + std::string(contents);
}

void DataFiles::Delete(std::string_view name) {
  const std::string path = PathOf(name);
  inMemory.erase(path);
  // The result is ignored, so deleting a file that does not exist is no error.
  if (!folder.empty()) unlink(path.c_str());
}

}  // namespace engine
