/*
 * Sends each written line to an observer, the terminal, or both, and keeps faults in a list until
 * they are taken. The switches are atomics, so IsHeard can answer without the lock; the sinks
 * themselves are used under one mutex. A fault listener is called last, outside that mutex.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <mutex>

#include "engine/base/run_wide.h"

namespace engine::Log {
namespace {

// A fault that repeats every frame must not fill the memory of a player, who never takes them.
constexpr size_t kMostFaultsKept = 1000;

std::atomic<bool> enabled = true;
std::atomic<Level> terminalLevel = Level::Info;
std::atomic<bool> isObserved = false;

struct Sinks {
  // Recursive, because the observer runs under the lock and may itself write a line.
  std::recursive_mutex mutex;
  spdlog::logger terminal{"korvane", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  std::function<void(Level, std::string_view)> observer;
  std::function<void(std::string_view)> faultListener;
  std::vector<std::string> faults;

  Sinks() {
    // Lets debug lines through the logger, whose own default would drop them; terminalLevel does
    // the filtering.
    terminal.set_level(spdlog::level::debug);
    terminal.set_pattern("%T %^%l%$ %v");
  }
};

Sinks& TheSinks() {
  static Sinks sinks;
  return sinks;
}

}  // namespace

ON_RUN_END {
  enabled = true;
}

void Write(Level level, std::string_view text) {
  static constexpr spdlog::level::level_enum kTerminalLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                                  spdlog::level::warn, spdlog::level::err,
                                                                  spdlog::level::critical};
  Sinks& sinks = TheSinks();
  // Copied under the lock and called after it is released, so a slow listener does not hold up
  // other threads' lines.
  std::function<void(std::string_view)> listener;
  {
    const std::lock_guard lock(sinks.mutex);
    if (level == Level::Fault && sinks.faults.size() < kMostFaultsKept) sinks.faults.emplace_back(text);
    if (sinks.observer) sinks.observer(level, text);
    if (level >= terminalLevel && (enabled || level == Level::Fault)) {
      sinks.terminal.log(kTerminalLevels[static_cast<int>(level)], spdlog::string_view_t(text));
    }
    if (level == Level::Fault) listener = sinks.faultListener;
  }
  // One flag per thread: a fault written from inside the listener is still recorded, but does not
  // call the listener again.
  thread_local bool isTelling = false;
  if (!listener || isTelling) return;
  isTelling = true;
  listener(text);
  isTelling = false;
}

void SetFaultListener(std::function<void(std::string_view)> listener) {
  const std::lock_guard lock(TheSinks().mutex);
  TheSinks().faultListener = std::move(listener);
}

void SetEnabled(bool on) {
  enabled = on;
}

bool IsEnabled() {
  return enabled;
}

void SetTerminalLevel(Level level) {
  terminalLevel = level;
}

void SetObserver(std::function<void(Level, std::string_view)> observer) {
  const std::lock_guard lock(TheSinks().mutex);
  // Mirrors whether an observer is set, for IsHeard to read without locking.
  isObserved = bool(observer);
  TheSinks().observer = std::move(observer);
}

bool IsHeard(Level level) {
  return level == Level::Fault || isObserved || (enabled && level >= terminalLevel);
}

std::vector<std::string> TakeFaults() {
  const std::lock_guard lock(TheSinks().mutex);
  return std::exchange(TheSinks().faults, {});
}

}  // namespace engine::Log
