// Counts what a command of the headless player has tried, and prints its closing line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drive {

// What became of one script, level, seed or file.
struct Outcome {
  std::string name;
  std::vector<std::string> failures;

  // Adds the faults that the engine has logged since they were last taken.
  void TakeFaults();
};

class Report {
 public:
  void Add(const Outcome& outcome);
  void AddCounted(bool hasPassed) { ++(hasPassed ? passed : failed); }
  // Prints "N passed, N failed" and gives the exit code.
  int Close() const;

 private:
  int passed = 0;
  int failed = 0;
};

void PrintFailures(const Outcome& outcome);

}  // namespace drive
