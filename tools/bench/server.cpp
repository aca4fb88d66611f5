/*
 * Runs the load script under node, finds two figures in the text it prints, and prints them again
 * with one decimal. Installing the packages and running the script share one try, so an exception
 * from either is logged and gives false. The caller's figures are written only once both values
 * are found.
 */
#include "bench/server.h"

#include <fmt/core.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "support/child_process.h"
#include "support/local_server.h"

namespace bench {
namespace {

// Long enough that the boards' orders are made again twice.
constexpr const char* kSeconds = "20";

// The value of the line `name value`, if the output has one.
std::optional<double> FigureOf(std::string_view output, std::string_view name) {
  for (const std::string& line : engine::Split(output, '\n')) {
    // The space must follow at once, so that a longer name beginning with this one does not match;
    // the size test keeps the index in range.
    if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ') continue;
    const std::string_view text = std::string_view(line).substr(name.size() + 1);
    double value = 0;
    // Text that is no number moves the search on to the next line, and whatever follows a number
    // is ignored: "12.5 ms" gives 12.5.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{}) return value;
  }
  return std::nullopt;
}

}  // namespace

bool MeasureServer(ServerFigures& figures) {
  std::string output;
  try {
    support::InstallServerPackages();
    output = support::RunProgram(
        {"node", engine::Folders::Project() + "/server/bench/load.js", "--seconds", kSeconds, "--figures"});
  } catch (const std::exception& error) {
    engine::Log::Fault("the server's load did not run: {}", error.what());
    return false;
  }
  const std::optional<double> answer = FigureOf(output, "server_answer_p99_ms");
  const std::optional<double> busiest = FigureOf(output, "server_busiest_p99_ms");
  if (!answer || !busiest) {
    engine::Log::Fault("the server's load printed no figures:\n{}", output);
    return false;
  }
  figures = {*answer, *busiest};
  fmt::print("server_answer_p99_ms {:.1f}\n", figures.answerP99Ms);
  fmt::print("server_busiest_p99_ms {:.1f}\n", figures.busiestP99Ms);
  return true;
}

}  // namespace bench
