// The debug log, and faults. A fault is a bug in our code or content (an exception, a missing sprite): the
// game carries on, but every test fails on one. Debug, Info, Warning and Error only tell what happened.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Log {

enum class Level { Debug, Info, Warning, Error, Fault, Silent };

void Write(Level level, std::string_view text);

// The game's own switch; faults are written even while it is off.
void SetEnabled(bool enabled);
bool IsEnabled();
// The lowest level that reaches the terminal.
void SetTerminalLevel(Level level);
// Receives every line, whatever the switches say. One at a time; for tests and tools.
void SetObserver(std::function<void(Level, std::string_view)> observer);
// Hears each fault once it is written, on the thread that wrote it; faults that it causes itself are not
// passed back. For a game's error report.
void SetFaultListener(std::function<void(std::string_view)> listener);
// The faults since the last call.
std::vector<std::string> TakeFaults();
// Whether a line of that level reaches anyone. One that does not is not even formatted, so that a quiet
// game spends nothing on its debug lines.
bool IsHeard(Level level);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  if (IsHeard(Level::Debug)) Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  if (IsHeard(Level::Info)) Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  if (IsHeard(Level::Warning)) Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  if (IsHeard(Level::Error)) Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Fault(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Fault, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::Log
