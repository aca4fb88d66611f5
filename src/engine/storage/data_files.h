// Small files of the game's own in the data folder, each read and replaced whole. They are no part of the
// saved game, so they outlive its wipe. Only their owner can read them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFiles {
 public:
  // With no folder the files last only as long as this object.
  explicit DataFiles(std::string folder = {}) : folder(std::move(folder)) {}

  // A name is letters, digits, "_", "-" and inner dots; any other throws.
  std::optional<std::string> Read(std::string_view name) const;

  // A kill leaves the old contents or the new. When the disk refuses, they are kept for this run only.
  void Write(std::string_view name, std::string_view contents);
  // Adds to the end without rewriting what is there, and without waiting for the disk: a killed process
  // loses nothing, a lost power the last few additions.
  void Append(std::string_view name, std::string_view contents);
  void Delete(std::string_view name);

 private:
  std::string PathOf(std::string_view name) const;

  std::string folder;
  std::map<std::string, std::string, std::less<>> inMemory;
};

}  // namespace engine
