// `drive monkey`: random taps, drags and back presses from start-up.
#pragma once

#include <string>

#include "drive/report.h"
#include "drive/session.h"

namespace drive {

struct MonkeyOptions {
  float minutes = 1;
  // Of tests/play/saves; empty for a new game.
  std::string save;
  bool online = false;
};

Outcome PlayAtRandom(const MonkeyOptions& monkey, const SessionOptions& options);

}  // namespace drive
