#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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

// Where there is nothing to open, the sound library prints a screenful of its own errors before it fails, so
// a machine without a sound server or card is asked first. A driver that the player names is always tried.
bool MayHaveSoundOutput() {
#ifdef __linux__
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
      std::error_code ignored;
      if (std::filesystem::exists(std::string(runtime) + socket, ignored)) return true;
    }
  }
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
#else
  return true;
#endif
}

}  // namespace

struct Speaker::Loaded {
  Limiter limiter;
  std::map<const SoundInfo*, Owned<Mix_Chunk>> effects;
  std::map<const SoundInfo*, Owned<Mix_Music>> tracks;
};

std::unique_ptr<Speaker> Speaker::Open() {
  if (!MayHaveSoundOutput()) {
    Log::Warning("This machine has no sound device. The game will be silent.");
    return nullptr;
  }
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
