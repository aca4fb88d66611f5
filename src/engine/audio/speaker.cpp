#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/audio/limiter.h"
#include "engine/audio/sound_catalog.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
constexpr int kStopFadeMs = 30;
constexpr int kMusicFadeInMs = 300;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// On the device's thread.
void LimitMix(void* limiter, Uint8* bytes, int length) {
  static_cast<Limiter*>(limiter)->Apply({reinterpret_cast<float*>(bytes), length / sizeof(float)});
}

// A file that does not load is reported once and stays silent.
template <class T, class Load>
T* LoadOnce(std::map<const SoundInfo*, Owned<T>>& loaded, const SoundInfo& sound, Load load,
            void (*free)(T*)) {
  const auto [entry, isNew] = loaded.try_emplace(&sound, nullptr, free);
  if (isNew) {
    entry->second.reset(load(sound.file.c_str()));
    if (!entry->second) Log::Fault("Cannot load {}: {}", sound.file, Mix_GetError());
  }
  return entry->second.get();
}

}  // namespace

struct Speaker::Loaded {
  Limiter limiter;
  std::map<const SoundInfo*, Owned<Mix_Chunk>> effects;
  std::map<const SoundInfo*, Owned<Mix_Music>> tracks;
};

std::unique_ptr<Speaker> Speaker::Open() {
  // Floats, so that the sum of the channels reaches the limiter unclipped.
  const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (hasDriver && Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kStereo, kBufferFrames, nullptr, 0) == 0) {
    return std::unique_ptr<Speaker>(new Speaker());
  }
  Log::Warning("No sound device could be opened ({}). The game will be silent.", SDL_GetError());
  if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return nullptr;
}

Speaker::Speaker() : loaded(std::make_unique<Loaded>()) {
  Mix_AllocateChannels(kEffectChannels);
  Mix_SetPostMix(LimitMix, &loaded->limiter);
}

Speaker::~Speaker() {
  Mix_SetPostMix(nullptr, nullptr);
  loaded.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Play(int channel, const SoundInfo& sound, float volume, bool loop) {
  const int repeats = loop ? -1 : 0;
  if (channel == kMusicChannel) {
    Mix_Music* track = LoadOnce(loaded->tracks, sound, Mix_LoadMUS, Mix_FreeMusic);
    SetVolume(channel, volume);
    if (track) Mix_FadeInMusic(track, repeats, kMusicFadeInMs);
    return;
  }
  Mix_Chunk* effect = LoadOnce(loaded->effects, sound, Mix_LoadWAV, Mix_FreeChunk);
  // Halted first, because the end of a fade puts the channel's old volume back.
  Mix_HaltChannel(channel);
  SetVolume(channel, volume);
  if (effect) Mix_PlayChannel(channel, effect, repeats);
}

void Speaker::Stop(int channel) {
  // Music is not faded: the next track would block the frame until the fade had ended.
  if (channel == kMusicChannel) {
    Mix_HaltMusic();
  } else {
    Mix_FadeOutChannel(channel, kStopFadeMs);
  }
}

void Speaker::SetVolume(int channel, float volume) {
  const int level = static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
  if (channel == kMusicChannel) {
    Mix_VolumeMusic(level);
  } else {
    Mix_Volume(channel, level);
  }
}

void Speaker::SetPaused(bool paused) {
  constexpr int kAllChannels = -1;
  if (paused) {
    Mix_Pause(kAllChannels);
    Mix_PauseMusic();
  } else {
    Mix_Resume(kAllChannels);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
