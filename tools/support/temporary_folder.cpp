#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {

TemporaryFolder::TemporaryFolder() : path(std::filesystem::temp_directory_path() / "korvane-XXXXXX") {
  if (!mkdtemp(path.data())) throw std::runtime_error("cannot create " + path);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace support
