// Another program, run without a shell. It is killed when this object goes, and also when we crash.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

// An open file descriptor of ours, closed when this object goes.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor(descriptor) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  int Get() const { return descriptor; }

 private:
  int descriptor;
};

class ChildProcess {
 public:
  // What the program prints is appended to the file. A descriptor given is the program's descriptor 3.
  ChildProcess(std::vector<std::string> command, std::string outputFile,
               const Descriptor& given = Descriptor());
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits until the program prints the words, and returns the rest of that line. Throws if it never does.
  std::string AwaitLine(std::string_view words);
  // Waits for the end, and returns all that the program printed. Throws if it failed.
  std::string AwaitExit();

 private:
  std::string Output() const;

  std::string outputFile;
  size_t earlierOutput;
  pid_t id;
};

std::string RunProgram(std::vector<std::string> command);

}  // namespace support
