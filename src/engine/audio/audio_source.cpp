/*
 * Plays sounds on behalf of a component, which hands itself to Audio as the owner, so that
 * stopping or changing the volume reaches every voice it has sounding. Nothing starts while the
 * component is disabled or its object inactive, and disabling it stops what is sounding.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/content/schema.h"

namespace engine {

void AudioSource::Describe(Schema<AudioSource>& s) {
  s.Base<Component>().Fields(FIELD(clip), FIELD(volume), FIELD(loop), FIELD(playOnEnable));
  s.Operations(OP(Play), OP(Stop), OP(SetVolume));
}
REGISTER_COMPONENT(AudioSource);

void AudioSource::Play() {
  Stop();
  if (IsEnabled() && object->IsActiveInScene()) Audio::Play(this, clip, volume, loop);
}

void AudioSource::PlayOneShot(std::string_view sound) {
  if (IsEnabled() && object->IsActiveInScene()) Audio::Play(this, sound, volume, /*loop=*/false);
}

void AudioSource::Stop() {
  Audio::Stop(this);
}

bool AudioSource::IsPlaying() const {
  return Audio::IsPlaying(this);
}

void AudioSource::SetVolume(float level) {
  // Kept for later sounds too, since both ways of playing pass it on.
  volume = level;
  Audio::SetVolume(this, volume);
}

void AudioSource::OnEnabled() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
  // This pauses the whole speaker and not just the voices of this source.
  Audio::SetPaused(paused);
}

}  // namespace engine
