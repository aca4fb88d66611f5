/*
 * Gives the bake's steps their file access, hashing, child processes, threads and progress lines.
 * ReadFile, WriteFile and RunProgram blame a failure on a file or place through BakeError, while
 * InParallel gathers what its workers throw into one runtime_error. RunProgram exchanges data with
 * a child through MemoryFile objects, so it can wait for the child to end and read the output
 * afterwards.
 */
#include "support.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/folders.h"

namespace bake {
namespace {

// A child's input or output. Unlike a pipe it cannot fill up, so nobody has to pump it.
class MemoryFile {
 public:
  // pwrite leaves the file offset at 0, so a child that gets this descriptor as its input reads
  // from the first byte. MFD_CLOEXEC keeps the descriptor itself out of children: they see only
  // the copies that dup2 makes.
  explicit MemoryFile(std::string_view bytes = {}) : descriptor(memfd_create("bake", MFD_CLOEXEC)) {
    if (descriptor < 0 || pwrite(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) {
      throw BakeError("bake", std::strerror(errno));
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  ~MemoryFile() { close(descriptor); }

  std::string Contents() const {
    // The size is taken by seeking to the end, so this is for a file whose writer has finished.
    std::string bytes(lseek(descriptor, 0, SEEK_END), '\0');
    if (pread(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) {
      throw BakeError("bake", std::strerror(errno));
    }
    return bytes;
  }

  const int descriptor;
};

}  // namespace

std::string ReadFile(const fs::path& file) {
  std::optional<std::string> bytes = engine::ReadFile(file);
  if (!bytes) throw BakeError(file, "cannot be read");
  return std::move(*bytes);
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  // Written aside and renamed, so that a reader in another process never sees half a file.
  static std::atomic<int> serial;
  fs::create_directories(fs::absolute(file).parent_path());
  // The draft lies beside its target, so the rename stays within one file system. The process id
  // and the serial keep apart the drafts of two processes or threads that write the same file.
  const fs::path draft = fmt::format("{}.{}-{}.tmp", file.string(), getpid(), serial++);
  std::ofstream out(draft, std::ios::binary);
  out << bytes;
  // Closing flushes the last bytes, so a full disk shows in `out` before the rename can replace
  // the old file.
  out.close();
  if (!out) throw BakeError(file, "cannot be written");
  fs::rename(draft, file);
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting makes runs repeatable. Comparing the raw strings
  // puts "a-b/x" before "a/x", as '-' sorts before '/'; comparing paths part by part would reverse
  // them.
  std::ranges::sort(files, {}, [](const fs::path& file) -> const std::string& { return file.native(); });
  return files;
}

std::string Hash(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  // `unsigned char` keeps bytes above 127 from being sign-extended into the upper bits. The
  // multiplication wraps at 64 bits, as FNV expects.
  for (unsigned char byte : bytes) {
    hash = (hash ^ byte) * 0x100000001b3;
  }
  return fmt::format("{:016x}", hash);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

std::string RunProgram(const std::vector<std::string>& command, std::string_view input,
                       const std::string& where) {
  const MemoryFile in(input);
  const MemoryFile out;
  const MemoryFile complaints;
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_adddup2(&streams, in.descriptor, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&streams, out.descriptor, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&streams, complaints.descriptor, STDERR_FILENO);

  std::vector<char*> arguments;
  for (const std::string& word : command) {
    arguments.push_back(const_cast<char*>(word.c_str()));
  }
  arguments.push_back(nullptr);

  pid_t child = 0;
  // The program is looked up in PATH, and `command` must hold at least its name. The error comes
  // back as the return value, not in errno.
  const int failure = posix_spawnp(&child, arguments[0], &streams, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&streams);
  if (failure) throw BakeError(where, fmt::format("cannot run {}: {}", command[0], std::strerror(failure)));

  int status = 0;
  // A status other than 0 covers both a failing exit code and death by a signal.
  if (waitpid(child, &status, 0) < 0 || status != 0) {
    throw BakeError(where, fmt::format("{} failed: {}", command[0], complaints.Contents()));
  }
  return out.Contents();
}

void InParallel(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  std::mutex errorsLock;
  std::set<std::string> errors;
  const auto drain = [&] {
    // Each thread claims the next index until they run out, so slow items do not hold up a fixed
    // share of the others. An error ends only its own item.
    for (size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (const std::exception& error) {
        const std::scoped_lock lock(errorsLock);
        // The set sorts the messages and merges equal ones, so the report does not depend on which
        // thread failed first.
        errors.insert(error.what());
      }
    }
  };

  std::vector<std::jthread> threads;
  // hardware_concurrency may return 0 when it does not know, hence the floor of one. With 3 items
  // and 8 cores, 3 threads start.
  while (threads.size() < std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()))) {
    threads.emplace_back(drain);
  }
  // Destroying a jthread joins it, so `errors` is complete and needs no lock below.
  threads.clear();

  std::string report;
  for (const std::string& error : errors) {
    report += (report.empty() ? "" : "\n") + error;
  }
  if (!report.empty()) throw std::runtime_error(report);
}

Progress::Progress(std::string step, std::string things, size_t count)
    : step(std::move(step)), things(std::move(things)), count(count) {
  if (count > 0) Show();
}

void Progress::Done() {
  const std::scoped_lock hold(lock);
  ++done;
  // Show reads `done` and sets `shown`, so it must run while the lock is held. The constructor
  // calls it without one, before other threads can have the object.
  if (done == count || std::chrono::steady_clock::now() - shown >= std::chrono::seconds(1)) Show();
}

void Progress::Show() {
  fmt::print("{}: {} of {} {}\n", step, done, count, things);
  std::fflush(stdout);
  shown = std::chrono::steady_clock::now();
}

}  // namespace bake
