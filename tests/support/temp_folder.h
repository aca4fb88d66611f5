// An empty folder that lasts as long as this object.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

class TempFolder {
 public:
  TempFolder() : path(std::filesystem::temp_directory_path() / "korvane-XXXXXX") {
    // mkdtemp writes the final name over the X's in place, so path names the real folder
    // afterwards.
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot create " + path);
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken away its own rights to the folder, which would stop the removal.
    // Errors are dropped because a destructor must not throw.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path;
};

}  // namespace support
