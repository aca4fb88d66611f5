// The sound device: numbered channels for effects, and one more that streams music.
#pragma once

#include <memory>

namespace engine {

struct SoundInfo;

class Speaker {
 public:
  static constexpr int kEffectChannels = 32;
  static constexpr int kMusicChannel = kEffectChannels;

  // Null, with a line in the log, when the machine has no sound device.
  static std::unique_ptr<Speaker> Open();
  ~Speaker();

  void Play(int channel, const SoundInfo& sound, float volume, bool loop);
  void Stop(int channel);
  void SetVolume(int channel, float volume);
  void SetPaused(bool paused);

 private:
  struct Loaded;

  Speaker();

  std::unique_ptr<Loaded> loaded;
};

}  // namespace engine
