// A file of content/ that code reads for itself rather than through a template, such as the table of the
// worlds' liveries. It is parsed once in a run, as the tables are: at its first use, or before it, with all
// the others, by ReadContentFiles, which a level calls as it loads so that no fight stops to read a file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/content/codec.h"

namespace engine {

void ReadContentFiles();

namespace content_files {
// Both are called for every file: the one by ReadContentFiles, the other as a run ends.
void Register(std::function<void()> read, std::function<void()> forget);
Value Load(const std::string& path);
}  // namespace content_files

// Declared at namespace scope, so that it is known before it is first used.
template <class T>
class ContentFile {
 public:
  // Below content/, with its extension.
  explicit ContentFile(std::string path) : path(std::move(path)) {
    content_files::Register([this] { Get(); }, [this] { value.reset(); });
  }
  ContentFile(const ContentFile&) = delete;
  ContentFile& operator=(const ContentFile&) = delete;

  // Throws ContentError, with file and line, on a file that does not fit.
  const T& Get() {
    if (!value) value = FromContent<T>(content_files::Load(path));
    return *value;
  }

 private:
  std::string path;
  std::optional<T> value;
};

}  // namespace engine
