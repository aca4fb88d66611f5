// The voices that are sounding. They are timed in frames, so a run without a sound device plays the same
// sounds for the same time, in silence. Game code plays through an AudioSource.
#pragma once

#include <string_view>

#include "engine/scene/ref.h"

namespace engine::Audio {

// More voices of one effect than this only add loudness, so the oldest gives way.
inline constexpr int kMostVoicesOfOneSound = 4;
// An effect asked for again within so many frames is heard once.
inline constexpr int kShortestRepeatFrames = 3;

// One piece of music plays at a time. An empty name plays nothing; an unknown one is a fault.
void Play(Owner source, std::string_view sound, float volume, bool loop);
void Stop(Owner source);
void SetVolume(Owner source, float volume);
bool IsPlaying(Owner source);
void SetPaused(bool paused);
// No sound device could be opened, so nothing is heard. A headless run means to be silent, and is not.
bool IsSilent();

// For tests and tools.
int VoicesOf(std::string_view sound);
int TimesStarted(std::string_view sound);

}  // namespace engine::Audio
