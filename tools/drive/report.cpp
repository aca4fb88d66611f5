#include "drive/report.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace drive {

void Outcome::TakeFaults() {
  for (std::string& fault : engine::Log::TakeFaults()) {
    if (std::ranges::find(failures, fault) == failures.end()) failures.push_back(std::move(fault));
  }
}

void Report::Add(const Outcome& outcome) {
  PrintFailures(outcome);
  AddCounted(outcome.failures.empty());
}

int Report::Close() const {
  fmt::print("{} passed, {} failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

// A failure's later lines are indented, so that whoever reads the log can tell where each one ends.
void PrintFailures(const Outcome& outcome) {
  for (const std::string& failure : outcome.failures)
    fmt::print("FAIL {}: {}\n", outcome.name, engine::ReplaceAll(engine::Trim(failure), "\n", "\n  "));
}

}  // namespace drive
