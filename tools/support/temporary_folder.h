// A fresh folder that is removed, with all that is in it, when this object goes.
#pragma once

#include <string>

namespace support {

class TemporaryFolder {
 public:
  // Memory, where the system offers it, spares a test that syncs often from waiting for the disk.
  enum class Place { Disk, Memory };

  explicit TemporaryFolder(Place place = Place::Disk);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path; }

 private:
  std::string path;
};

}  // namespace support
