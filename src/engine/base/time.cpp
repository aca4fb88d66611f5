/*
 * Holds the clock as a few variables that BeginFrame moves on once a frame, while the other
 * functions read them or set what the next reading uses.
 */
#include "engine/base/time.h"

#include <algorithm>

#include "engine/base/run_wide.h"

namespace engine::Time {
namespace {

int64_t frame = 0;
double scaledNow = 0;
float scale = 1;
float frameDelta = kRealDelta;
bool inPhysicsStep = false;
RUN_WIDE(frame, scaledNow, scale, frameDelta, inPhysicsStep);

}  // namespace

float Delta() {
  return inPhysicsStep ? kPhysicsDelta : frameDelta;
}

float Delta(TimeKind kind) {
  return kind == TimeKind::Real ? kRealDelta : Delta();
}

double Now(TimeKind kind) {
  // Divided from the count rather than summed, so no rounding error builds up: frame 90 is 1.5
  // seconds.
  return kind == TimeKind::Real ? static_cast<double>(frame) / kFramesPerSecond : scaledNow;
}

int64_t Frame() {
  return frame;
}

float Scale() {
  return scale;
}

void SetScale(float newScale) {
  // Zero stops scaled time; a negative scale becomes zero.
  scale = std::max(newScale, 0.f);
}

void BeginFrame() {
  ++frame;
  frameDelta = kRealDelta * scale;
  scaledNow += static_cast<double>(scale) / kFramesPerSecond;
}

void SetInPhysicsStep(bool inside) {
  inPhysicsStep = inside;
}

}  // namespace engine::Time
