/*
 * Collects hooks in two lists and calls them in registration order; they stay registered for later
 * runs.
 */
#include "engine/base/run_wide.h"

#include <vector>

namespace engine {
namespace {

struct Hooks {
  std::vector<std::function<void()>> atStart;
  std::vector<std::function<void()>> atEnd;
};

Hooks& TheHooks() {
  // Built on first use, because hooks register during static initialisation, whose order across
  // files is unspecified.
  static Hooks hooks;
  return hooks;
}

void CallAll(const std::vector<std::function<void()>>& hooks) {
  // By index and by copy: a hook may register another.
  for (size_t i = 0; i < hooks.size(); ++i) {
    // Registering may reallocate the vector and destroy the function being run.
    const auto hook = hooks[i];
    hook();
  }
}

}  // namespace

bool AtRunStart(std::function<void()> hook) {
  TheHooks().atStart.push_back(std::move(hook));
  return true;
}

bool AtRunEnd(std::function<void()> hook) {
  TheHooks().atEnd.push_back(std::move(hook));
  return true;
}

void CallRunStartHooks() {
  CallAll(TheHooks().atStart);
}

void CallRunEndHooks() {
  CallAll(TheHooks().atEnd);
}

}  // namespace engine
