#include "drive/jobs.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "engine/base/folders.h"
#include "support/temporary_folder.h"

namespace drive {
namespace {

// Of the wall clock. Game time has limits of its own; this one is for a frame that never ends.
constexpr unsigned kLongestJobSeconds = 900;
constexpr int kFailedCleanly = 3;

[[noreturn]] void WorkInChild(const Job& job, const std::string& outputPath) {
  alarm(kLongestJobSeconds);
  if (!std::freopen(outputPath.c_str(), "w", stdout)) _exit(1);
  Outcome outcome{job.name};
  try {
    outcome = job.work();
  } catch (const std::exception& problem) {
    outcome.failures.emplace_back(problem.what());
  }
  outcome.TakeFaults();
  PrintFailures(outcome);
  std::exit(outcome.failures.empty() ? 0 : kFailedCleanly);
}

}  // namespace

void RunJobs(const std::vector<Job>& jobs, int atOnce, Report& report) {
  if (jobs.size() == 1) return report.Add(jobs.front().work());

  const support::TemporaryFolder outputs;
  const auto outputOf = [&](size_t job) { return fmt::format("{}/{}", outputs.Path(), job); };
  std::map<pid_t, size_t> running;
  for (size_t next = 0; next < jobs.size() || !running.empty();) {
    if (next < jobs.size() && std::ssize(running) < atOnce) {
      std::fflush(stdout);
      const pid_t child = fork();
      if (child < 0) throw std::runtime_error("cannot start a process");
      if (child == 0) WorkInChild(jobs[next], outputOf(next));
      running[child] = next++;
      continue;
    }
    int status = 0;
    const auto ended = running.extract(wait(&status));
    if (ended.empty()) continue;
    fmt::print("{}", engine::ReadFile(outputOf(ended.mapped())).value_or(""));
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kFailedCleanly)) {
      report.AddCounted(WEXITSTATUS(status) == 0);
    } else {
      report.Add(
          {jobs[ended.mapped()].name, {WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "crashed"}});
    }
  }
}

}  // namespace drive
