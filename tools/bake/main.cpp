// Bakes content/art and content/sound into what the game loads. The build runs it every time, so it
// first looks whether any source has changed.
#include <fmt/core.h>
#include <cstdlib>

#include "art.h"
#include "engine/base/folders.h"
#include "preview.h"
#include "sound.h"

namespace bake {
namespace {

constexpr const char* kUsage =
    "usage: bake CONTENT_DIR OUT_DIR\n"
    "       bake --sheet PATTERN OUT.png [ZOOM]   a picture of the sprites that match 'icon_*' or 'ui/*'\n";

// Hashes paths and modification times without opening the files. The baker's own executable is
// included, so a rebuilt baker bakes again.
std::string Fingerprint(const fs::path& folder) {
  std::vector<fs::path> files = FilesUnder(folder);
  files.push_back(fs::canonical("/proc/self/exe"));
  std::string state;
  for (const fs::path& file : files) {
    state += fmt::format("{} {}\n", file.native(), fs::last_write_time(file).time_since_epoch().count());
  }
  return Hash(state);
}

void BakeIfChanged(const fs::path& sources, const fs::path& out,
                   void (*bakeFolder)(const fs::path&, const fs::path&)) {
  // For sources in content/art this is art.stamp in the output folder, so art and sound are
  // checked separately.
  const fs::path stamp = out / sources.filename().replace_extension(".stamp");
  const std::string fingerprint = Fingerprint(sources);
  if (engine::ReadFile(stamp) == fingerprint) return;
  // The old stamp goes first and the new one is written last. A bake that throws leaves none
  // behind, and the next run starts over.
  fs::remove(stamp);
  bakeFolder(sources, out);
  WriteFile(stamp, fingerprint);
}

int Run(const std::vector<std::string>& arguments) {
  if ((arguments.size() == 3 || arguments.size() == 4) && arguments[0] == "--sheet") {
    const float zoom = arguments.size() == 4 ? std::stof(arguments[3]) : 1;
    WritePreview(fs::path(engine::Folders::Content()) / "art", arguments[1], zoom, arguments[2]);
    return EXIT_SUCCESS;
  }
  // A first argument that starts with a dash is not taken for a folder and leads to the usage
  // text.
  if (arguments.size() == 2 && !arguments[0].starts_with('-')) {
    const fs::path content = arguments[0];
    BakeIfChanged(content / "art", arguments[1], BakeArt);
    BakeIfChanged(content / "sound", arguments[1], BakeSound);
    return EXIT_SUCCESS;
  }
  fmt::print("{}", kUsage);
  // The usage text counts as success only when --help alone asked for it.
  return arguments == std::vector<std::string>{"--help"} ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace bake

// Exceptions from both bakes and the preview end here, as one line on stderr and a failing exit
// code.
int main(int argc, char** argv) {
  // The bake already runs one rsvg-convert to a core.
  setenv("RAYON_NUM_THREADS", "1", 1);
  try {
    return bake::Run({argv + 1, argv + argc});
  } catch (const std::exception& error) {
    fmt::print(stderr, "bake: error: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
