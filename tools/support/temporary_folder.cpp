/*
 * Picks a parent folder, then has mkdtemp create a uniquely named child there.
 */
#include "support/temporary_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {
namespace {

std::filesystem::path ParentFor(TemporaryFolder::Place place) {
  constexpr char kMemory[] = "/dev/shm";
  // A missing or unwritable /dev/shm falls back to the usual temporary folder.
  const bool inMemory = place == TemporaryFolder::Place::Memory && access(kMemory, W_OK) == 0;
  return inMemory ? kMemory : std::filesystem::temp_directory_path();
}

}  // namespace

TemporaryFolder::TemporaryFolder(Place place) : path(ParentFor(place) / "korvane-XXXXXX") {
  // mkdtemp replaces the X's inside path itself.
  if (!mkdtemp(path.data())) throw std::runtime_error("cannot create " + path);
}

TemporaryFolder::~TemporaryFolder() {
  // Taking errors here keeps a failed removal from throwing, which would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace support
