/*
 * Keeps one list of paired callbacks, which Register fills, ReadContentFiles runs to load
 * everything early, and the end of a run uses to forget it.
 */
#include "engine/content/content_file.h"

#include <vector>

#include "engine/base/folders.h"
#include "engine/base/run_wide.h"
#include "engine/base/value.h"

namespace engine {
namespace {

struct Registered {
  std::function<void()> read;
  std::function<void()> forget;
};

std::vector<Registered>& Files() {
  // Built at the first call, so a ContentFile in another source file can register during static
  // initialisation.
  static std::vector<Registered> files;
  return files;
}

ON_RUN_END {
  for (const Registered& file : Files())
    file.forget();
}

}  // namespace

namespace content_files {

void Register(std::function<void()> read, std::function<void()> forget) {
  Files().push_back({std::move(read), std::move(forget)});
}

Value Load(const std::string& path) {
  return LoadYaml(Folders::Content() + "/" + path);
}

}  // namespace content_files

void ReadContentFiles() {
  for (const Registered& file : Files())
    file.read();
}

}  // namespace engine
