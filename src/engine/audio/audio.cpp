/*
 * Keeps account of which sound holds which channel and until which frame, and passes orders on to
 * the speaker when there is one. Play picks a voice, overwrites it with the new owner and end
 * frame, and starts the device channel of the same number. What is sounding is judged from the
 * voices and the frame count and never asked of the device. The voices, the counts and the speaker
 * are shared by all callers and last until the run ends.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <span>

#include "engine/audio/sound_catalog.h"
#include "engine/audio/speaker.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/run.h"

namespace engine::Audio {
namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

struct Voice {
  Owner source;
  const SoundInfo* sound = nullptr;
  int64_t startFrame = 0;
  // With frames counted up from 0, an unused voice is not sounding and is chosen before any that
  // has played.
  int64_t endFrame = -1;

  bool IsSounding() const { return Time::Frame() < endFrame; }
  bool Plays(const SoundInfo* wanted) const { return sound == wanted && IsSounding(); }
};

// One for each of the speaker's channels.
std::array<Voice, Speaker::kMusicChannel + 1> voices;
std::map<const SoundInfo*, int> starts;
std::unique_ptr<Speaker> speaker;
bool isSilent = false;

// The voice must be the element of the array itself; a copy would give a meaningless number.
int ChannelOf(const Voice& voice) {
  return static_cast<int>(&voice - voices.data());
}

void Silence(Voice& voice) {
  voice.endFrame = Time::Frame();
  if (speaker) speaker->Stop(ChannelOf(voice));
}

// Null when the effect has only just been started.
Voice* VoiceForEffect(const SoundInfo* sound, bool loop) {
  const std::span effects(voices.data(), Speaker::kEffectChannels);
  Voice* oldest = nullptr;
  int count = 0;
  for (Voice& voice : effects) {
    if (!voice.Plays(sound)) continue;
    // A sound started at frame 100 swallows a second request at 102, from any source, but not one
    // at 103. Loops are exempt, as their owner expects a voice that lasts.
    if (!loop && Time::Frame() - voice.startFrame < kShortestRepeatFrames) return nullptr;
    if (!oldest || voice.startFrame < oldest->startFrame) oldest = &voice;
    ++count;
  }
  // The silenced voice ends at this frame, so a channel that has been idle for longer is still
  // preferred below. Loops end at kNever and are therefore the last to be taken.
  if (count >= kMostVoicesOfOneSound) Silence(*oldest);
  // The longest idle, or when all are busy, the nearest to its end.
  return &*std::ranges::min_element(effects, {}, &Voice::endFrame);
}

}  // namespace

ON_RUN_START {
  if (!Run::Options().headless && !Run::Options().noSoundDevice) speaker = Speaker::Open();
  isSilent = Run::Options().noSoundDevice || (!Run::Options().headless && !speaker);
}

ON_RUN_END {
  speaker.reset();
  isSilent = false;
  voices = {};
  starts.clear();
}

bool IsSilent() {
  return isSilent;
}

void Play(Owner source, std::string_view name, float volume, bool loop) {
  if (name.empty()) return;
  const SoundInfo* sound = FindSound(name);
  if (!sound) return Log::Fault("There is no sound '{}'", name);
  // Music has one fixed voice, so a new track takes it over and the former owner no longer counts
  // as playing.
  Voice* voice = sound->IsMusic() ? &voices[Speaker::kMusicChannel] : VoiceForEffect(sound, loop);
  if (!voice) return;

  // Rounded up so that the voice is not given away before the sound is over: at 60 frames a
  // second, 0.51 s is 30.6 frames and holds for 31.
  const auto frames = static_cast<int64_t>(std::ceil(sound->seconds * Time::kFramesPerSecond));
  *voice = {source, sound, Time::Frame(), loop ? kNever : Time::Frame() + frames};
  ++starts[sound];
  if (speaker) speaker->Play(ChannelOf(*voice), *sound, volume, loop);
}

void Stop(Owner source) {
  for (Voice& voice : voices) {
    // A voice that has ended still names its last owner. Silencing it again would move its end to
    // now and upset the search for the longest idle.
    if (voice.source == source && voice.IsSounding()) Silence(voice);
  }
}

void SetVolume(Owner source, float volume) {
  for (const Voice& voice : voices) {
    if (speaker && voice.source == source && voice.IsSounding()) speaker->SetVolume(ChannelOf(voice), volume);
  }
}

bool IsPlaying(Owner source) {
  return std::ranges::any_of(
      voices, [&](const Voice& voice) { return voice.source == source && voice.IsSounding(); });
}

void SetPaused(bool paused) {
  if (speaker) speaker->SetPaused(paused);
}

int VoicesOf(std::string_view name) {
  const SoundInfo* sound = FindSound(name);
  // An unknown name gives null, which matches the unused voices, but those are not sounding, so
  // the count is 0.
  return static_cast<int>(
      std::ranges::count_if(voices, [&](const Voice& voice) { return voice.Plays(sound); }));
}

// Counts the starts in this run, heard or not. A repeat that Play dropped is not among them.
int TimesStarted(std::string_view name) {
  const auto found = starts.find(FindSound(name));
  return found == starts.end() ? 0 : found->second;
}

}  // namespace engine::Audio
