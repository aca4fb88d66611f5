/*
 * Runs a program by fork and exec with both its output streams appended to a file, and learns what
 * it said by reading that file back. A process id of 0 means that the child has been reaped: the
 * destructor then leaves it alone, since the system may have given the number to another process.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/base/folders.h"
#include "support/temporary_folder.h"

namespace support {
namespace {

constexpr int kGivenDescriptor = 3;

[[noreturn]] void BecomeProgram(char* const* arguments, const char* outputFile, int given) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int output = open(outputFile, O_WRONLY | O_CREAT | O_APPEND, 0600);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  if (given >= 0) {
    // The output was copied to descriptors 1 and 2 first, because open may itself have returned 3,
    // which this overwrites.
    dup2(given, kGivenDescriptor);
    // Ours are closed on exec, and a descriptor that was already 3 keeps that mark through dup2.
    fcntl(kGivenDescriptor, F_SETFD, 0);
  }
  closefrom((given >= 0 ? kGivenDescriptor : STDERR_FILENO) + 1);
  execvp(arguments[0], arguments);
  perror(arguments[0]);
  _exit(EXIT_FAILURE);
}

}  // namespace

Descriptor::~Descriptor() {
  if (descriptor >= 0) close(descriptor);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // The descriptor held until now goes to the other object, whose destructor closes it.
  std::swap(descriptor, other.descriptor);
  return *this;
}

// The file's size before the start is kept so that a restarted program, appending to the same log,
// is not taken to have said what its predecessor did.
ChildProcess::ChildProcess(std::vector<std::string> command, std::string file, const Descriptor& given)
    : outputFile(std::move(file)), earlierOutput(engine::ReadFile(outputFile).value_or("").size()) {
  std::vector<char*> arguments;
  for (std::string& word : command)
    arguments.push_back(word.data());
  arguments.push_back(nullptr);
  id = fork();
  if (id < 0) throw std::runtime_error("Cannot start " + command.at(0));
  if (id == 0) BecomeProgram(arguments.data(), outputFile.c_str(), given.Get());
}

ChildProcess::~ChildProcess() {
  if (id == 0) return;
  kill(id, SIGKILL);
  waitpid(id, nullptr, 0);
}

std::string ChildProcess::AwaitLine(std::string_view words) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + 60s;
  while (id != 0 && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
    // The exit is noted before the output is read, so the last words of a program that has just
    // ended are still searched.
    if (waitpid(id, nullptr, WNOHANG) != 0) id = 0;
    const std::string output = Output();
    const size_t start = output.find(words);
    // Without a match the search starts at npos and finds nothing. A line still lacking its
    // newline is not returned either, as its rest may be half written.
    const size_t end = output.find('\n', start);
    if (end != std::string::npos) return output.substr(0, end).substr(start + words.size());
  }
  throw std::runtime_error(fmt::format("A program never said \"{}\". It said:\n{}", words, Output()));
}

std::string ChildProcess::AwaitExit() {
  int status = -1;
  if (id != 0) waitpid(std::exchange(id, 0), &status, 0);
  if (status != 0) throw std::runtime_error("A program failed:\n" + Output());
  return Output();
}

std::string ChildProcess::Output() const {
  return engine::ReadFile(outputFile).value_or("").substr(earlierOutput);
}

std::string RunProgram(std::vector<std::string> command) {
  const TemporaryFolder folder;
  return ChildProcess(std::move(command), folder.Path() + "/output").AwaitExit();
}

}  // namespace support
