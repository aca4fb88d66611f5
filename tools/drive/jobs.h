// Runs independent jobs side by side. Each gets a process of its own, since a process holds one game at a
// time, and so that a crash or an endless loop costs only that job.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drive/report.h"

namespace drive {

struct Job {
  std::string name;
  std::function<Outcome()> work;
};

// What a job prints appears in one piece when it ends.
void RunJobs(const std::vector<Job>& jobs, int atOnce, Report& report);

}  // namespace drive
