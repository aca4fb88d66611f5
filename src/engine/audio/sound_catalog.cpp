/*
 * Reads the index of baked sounds at the first lookup and answers from memory after that.
 */
#include "engine/audio/sound_catalog.h"

#include <fstream>

#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"

namespace engine {
namespace {

StringMap<SoundInfo> ReadIndex() {
  StringMap<SoundInfo> sounds;
  std::ifstream in(Folders::Baked() + "/sounds.index");
  // Fields are separated by white space, so names and files cannot contain any. Reading ends at
  // the first entry that does not parse, and without an index the catalog is empty.
  for (SoundInfo sound; in >> sound.name >> sound.file >> sound.seconds;) {
    sound.file = Folders::Baked() + "/" + sound.file;
    sounds.emplace(sound.name, sound);
  }
  return sounds;
}

}  // namespace

const SoundInfo* FindSound(std::string_view name) {
  // Filled once and never changed, which keeps the returned pointers valid.
  static const StringMap<SoundInfo> sounds = ReadIndex();
  const auto found = sounds.find(name);
  return found == sounds.end() ? nullptr : &found->second;
}

ASSET_KIND("sound", [](std::string_view name) { return FindSound(name) != nullptr; });

}  // namespace engine
