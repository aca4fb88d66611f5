// What every step of the bake needs: files, hashes, other programs and all the cores.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/strings.h"

namespace bake {

namespace fs = std::filesystem;
using engine::ExpandBraces;
using engine::ReplaceAll;

// A mistake in the content. `where` is "file" or "file:line".
struct BakeError : std::runtime_error {
  BakeError(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

std::string ReadFile(const fs::path& file);
void WriteFile(const fs::path& file, std::string_view bytes);
// Sorted, from every subfolder; none when the folder does not exist.
std::vector<fs::path> FilesUnder(const fs::path& folder);

std::string Hash(std::string_view bytes);
std::vector<std::string> Words(const std::string& text);

// Feeds `input` to a program, never through a shell, and returns its output. A failure is blamed on `where`.
std::string RunProgram(const std::vector<std::string>& command, std::string_view input,
                       const std::string& where);

// Runs `work(0)` to `work(count - 1)`, one thread to a core, then throws all their errors as one.
void InParallel(size_t count, const std::function<void(size_t)>& work);

// Says how far a long step of the bake has come, as it goes, a line at a time ("Baking art: 120 of 900
// drawings"), at its start, at most every second and at its end: a cold bake takes minutes, and the build
// shows these lines while it runs. A step with nothing to do says nothing.
class Progress {
 public:
  Progress(std::string step, std::string things, size_t count);
  // One more done, from any thread.
  void Done();

 private:
  void Show();

  const std::string step;
  const std::string things;
  const size_t count;
  std::mutex lock;
  size_t done = 0;
  std::chrono::steady_clock::time_point shown;
};

}  // namespace bake
