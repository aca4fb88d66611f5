// The baked sounds, by name. It answers for the asset kind "sound".
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct SoundInfo {
  std::string name;
  std::string file;  // full path
  float seconds = 0;

  bool IsMusic() const { return file.ends_with(".ogg"); }
};

// Null for an unknown name. The pointer is good for the whole process.
const SoundInfo* FindSound(std::string_view name);

}  // namespace engine
