// Plays a sound for as long as its object is active. Sounds run in real time, whatever the time scale.
#pragma once

#include "engine/content/assets.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void Describe(Schema<AudioSource>& s);

  // From the beginning, in place of whatever this source was playing.
  void Play();
  // On top of whatever this source is playing.
  void PlayOneShot(std::string_view sound);
  // One-shots too.
  void Stop();
  bool IsPlaying() const;

  float Volume() const { return volume; }
  void SetVolume(float level);

  SoundName clip;
  bool loop = false;
  bool playOnEnable = false;

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnApplicationPause(bool paused) override;

  float volume = 1;
};

}  // namespace engine
