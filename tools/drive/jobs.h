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

// A file of the jobs that have ended, a line each ("passed NAME" or "failed NAME"), added to as each ends: a
// run that ends before its jobs do, as when it crashes, leaves there which of them ended, so that a run after
// it can play only the others, and whoever ran it can name them.
class EndedJobs {
 public:
  explicit EndedJobs(std::string path) : path(std::move(path)) {}

  // The jobs that the file does not name.
  std::vector<Job> Left(const std::vector<Job>& jobs) const;
  void Add(const std::string& name, bool hasPassed) const;

 private:
  std::string path;
};

// What a job prints appears in one piece when it ends. A job that is still running when this process ends,
// however it ends, ends with it.
void RunJobs(const std::vector<Job>& jobs, int atOnce, Report& report, const EndedJobs* ended = nullptr);

}  // namespace drive
