/*
 * Plays a list of jobs and gathers their verdicts in a Report. RunJobs forks a child per job, at
 * most atOnce together; each child writes to its own numbered file and tells its verdict by exit
 * status, and the parent prints that file once the child has ended. EndedJobs keeps the verdicts
 * on disk: Left filters a list before a run, and Add appends as each job ends.
 */
#include "drive/jobs.h"

#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include "engine/base/folders.h"
#include "support/temporary_folder.h"

namespace drive {
namespace {

// Of the wall clock. Game time has limits of its own; this one is for a frame that never ends.
constexpr unsigned kLongestJobSeconds = 900;
// Set apart from the 1 of a child that could not begin: after this status the failures are already
// in the child's output, so the parent only counts them.
constexpr int kFailedCleanly = 3;

[[noreturn]] void WorkInChild(const Job& job, const std::string& outputPath, pid_t parent) {
  // A run that crashed would leave its jobs playing beside the run that plays them again.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
  // SIGALRM, unless caught, kills the child, and the parent then reports the job by that signal's
  // name.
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
  // Flushes stdout into the file but unwinds no stack, so the child's copies of RunJobs' locals,
  // the outputs folder among them, are not destroyed here.
  std::exit(outcome.failures.empty() ? 0 : kFailedCleanly);
}

}  // namespace

std::vector<Job> EndedJobs::Left(const std::vector<Job>& jobs) const {
  std::set<std::string> names;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    // A failed job counts as ended too: "failed Level7" takes Level7 off the list. A file that
    // cannot be opened leaves every job.
    for (const std::string_view verdict : {"passed ", "failed "}) {
      if (line.starts_with(verdict)) names.insert(line.substr(verdict.size()));
    }
  }
  std::vector<Job> left;
  std::ranges::copy_if(jobs, std::back_inserter(left),
                       [&](const Job& job) { return !names.contains(job.name); });
  return left;
}

void EndedJobs::Add(const std::string& name, bool hasPassed) const {
  std::ofstream file(path, std::ios::app);
  // The flush brings a write error to light for the check below.
  file << (hasPassed ? "passed " : "failed ") << name << std::endl;
  if (!file) throw std::runtime_error("cannot write " + path);
}

void RunJobs(const std::vector<Job>& jobs, int atOnce, Report& report, const EndedJobs* ended) {
  // A lone job runs in this process, without the time limit, and what it throws reaches the
  // caller.
  if (jobs.size() == 1) {
    const Outcome outcome = jobs.front().work();
    report.Add(outcome);
    if (ended) ended->Add(outcome.name, outcome.failures.empty());
    return;
  }

  const support::TemporaryFolder outputs;
  const auto outputOf = [&](size_t job) { return fmt::format("{}/{}", outputs.Path(), job); };
  std::map<pid_t, size_t> running;
  // With three jobs and atOnce 2, jobs 0 and 1 start, and job 2 waits until either ends.
  for (size_t next = 0; next < jobs.size() || !running.empty();) {
    if (next < jobs.size() && std::ssize(running) < atOnce) {
      // Text still buffered at the fork would be written by the child as well.
      std::fflush(stdout);
      const pid_t parent = getpid();
      const pid_t child = fork();
      if (child < 0) throw std::runtime_error("cannot start a process");
      if (child == 0) WorkInChild(jobs[next], outputOf(next), parent);
      running[child] = next++;
      continue;
    }
    int status = 0;
    const auto done = running.extract(wait(&status));
    // The process waited for was none of these jobs, or wait failed.
    if (done.empty()) continue;
    fmt::print("{}", engine::ReadFile(outputOf(done.mapped())).value_or(""));
    const Job& job = jobs[done.mapped()];
    const bool hasPassed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (hasPassed || (WIFEXITED(status) && WEXITSTATUS(status) == kFailedCleanly)) {
      report.AddCounted(hasPassed);
    } else {
      report.Add({job.name, {WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "crashed"}});
    }
    if (ended) ended->Add(job.name, hasPassed);
  }
}

}  // namespace drive
