// The game's time. Logic runs at a fixed 60 frames a second, and real time is counted in frames, so that a
// game can be played faster than the wall clock and still come out the same.
#pragma once

#include <cstdint>

namespace engine {

enum class TimeKind { Scaled, Real };

namespace Time {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kRealDelta = 1.f / kFramesPerSecond;
inline constexpr float kPhysicsDelta = kRealDelta;
// A wait ends once it is this close to its length.
inline constexpr double kTolerance = 1e-4;

// This frame's length in scaled time; in a physics step, that step's.
float Delta();
float Delta(TimeKind kind);
// Seconds since the run began.
double Now(TimeKind kind = TimeKind::Scaled);
int64_t Frame();

// A new scale takes effect in the next frame.
float Scale();
void SetScale(float scale);

// For Run.
void BeginFrame();
void SetInPhysicsStep(bool inside);

}  // namespace Time
}  // namespace engine
