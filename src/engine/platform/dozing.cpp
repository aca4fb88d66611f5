/*
 * Spaces out the pictures of a quiet screen by the cost of the last one: 20 ms of work makes the
 * next wait 100 ms.
 */
#include "engine/platform/dozing.h"

namespace engine {

bool Dozing::IsPictureDue(Clock::time_point now, bool isHeld, bool isAwake) const {
  if (isHeld || isAwake || now - lastEvent < kQuietBeforeDozing) return true;
  return (now - lastPicture) * kDozingShareOfCore >= pictureCost;
}

void Dozing::Painted(Clock::time_point at, std::chrono::duration<double> cost) {
  lastPicture = at;
  pictureCost = cost;
}

}  // namespace engine
