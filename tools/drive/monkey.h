// `drive monkey`: a player with no plan. From start-up it taps, drags, goes back, flies, leaves the window,
// restarts and lets days pass, all at random, while a MonkeyWatch looks for what must never happen.
#pragma once

#include <string>
#include <vector>

#include "drive/jobs.h"
#include "drive/session.h"

namespace drive {

struct MonkeyOptions {
  static constexpr const char* kNewGame = "new";

  float minutes = 1;
  int seeds = 1;
  // Of tests/play/saves. A seed always takes the same one of a given list.
  std::vector<std::string> saves{kNewGame};
  bool online = false;
  // Online, against a server that spoils, repeats and invents its answers.
  bool hostile = false;
  // More than one: so many monkeys at once, each a game of its own, against one server.
  int players = 1;
  // Print every action as it is taken.
  bool trace = false;
};

std::vector<Job> MonkeyJobs(const MonkeyOptions& monkey, SessionOptions options);

}  // namespace drive
