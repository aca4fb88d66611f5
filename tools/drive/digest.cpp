// "digest NAME": a digest of the game's state (scene, clock, objects and saved game) compared with the one
// that tests/replay/digests/NAME keeps, so that a change of behaviour shows at once. `drive run
// --update-digests` writes the new one: do so only for a change that is meant, and say why in the commit.
#include <fmt/core.h>

#include <filesystem>
#include <fstream>

#include "drive/script.h"
#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/content/scenes.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/storage/storage.h"

namespace drive {
namespace {

using namespace engine;

void DescribeTree(const Object& object, int depth, std::string& state) {
  state +=
      fmt::format("{:{}}{}{} ({:.3f}, {:.3f})", "", depth * 2, object.name,
                  object.IsActiveSelf() ? "" : " [off]", object.LocalPosition().x, object.LocalPosition().y);
  for (const auto& component : object.ComponentList())
    state += fmt::format(" {}{}", component->Class().name, component->IsEnabled() ? "" : "[off]");
  state += '\n';
  if (!object.IsActiveSelf()) return;
  for (const Object* child : object.ChildList())
    DescribeTree(*child, depth + 1, state);
}

std::string DescribeState() {
  std::string state = fmt::format("scene {} frame {}\n", Scenes::Current(), Time::Frame());
  for (const Object* root : Scenes::Roots())
    DescribeTree(*root, 0, state);
  for (const auto& [key, entry] : Storage::Values().All())
    state += std::visit([&key](const auto& value) { return fmt::format("{}={}\n", key, value); }, entry);
  return state;
}

// FNV-1a: the same on every machine, and enough to tell two states apart.
std::string DigestOf(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

std::filesystem::path StoredPath(const std::string& name) {
  return std::filesystem::path(Folders::Project()) / "tests/replay/digests" / name;
}

void CompareDigest(Script& script, Words& words) {
  const std::string name = words.Next();
  const std::string digest = DigestOf(DescribeState());
  const std::filesystem::path path = StoredPath(name);
  if (script.session.options.updateDigests) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << digest << '\n';
    return;
  }
  const std::string kept(Trim(ReadFile(path.string()).value_or("")));
  if (kept == digest) return;
  throw Failure(
      fmt::format("the state's digest is {}, and tests/replay/digests/{} keeps {}. If the change is "
                  "meant, run: build/bin/drive run tests/replay --update-digests",
                  digest, name, kept.empty() ? "none" : kept));
}

COMMAND("digest", CompareDigest);

}  // namespace
}  // namespace drive
