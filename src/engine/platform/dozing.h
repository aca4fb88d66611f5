// When the window paints. Menus never stand quite still, and without a graphics card every picture is dear:
// a screen that has been left alone is painted only as often as a small share of a core allows. Not while a
// finger is down, and not while something moves without the player's input (a fight: Run::KeepAwake), which
// is painted every frame however long he leaves it.
#pragma once

#include <chrono>

#include "engine/platform/machine_clock.h"

namespace engine {

class Dozing {
 public:
  using Clock = MachineClock;

  static constexpr std::chrono::seconds kQuietBeforeDozing{8};
  static constexpr double kDozingShareOfCore = 0.2;

  explicit Dozing(Clock::time_point now) : lastEvent(now) {}

  // Anything that the player does to the window.
  void Heard(Clock::time_point now) { lastEvent = now; }
  // `isHeld`: a finger is down; `isAwake`: the last frame moved by itself.
  bool IsPictureDue(Clock::time_point now, bool isHeld, bool isAwake) const;
  // `cost` in processor time.
  void Painted(Clock::time_point at, std::chrono::duration<double> cost);

 private:
  Clock::time_point lastEvent;
  Clock::time_point lastPicture;
  std::chrono::duration<double> pictureCost{0};
};

}  // namespace engine
