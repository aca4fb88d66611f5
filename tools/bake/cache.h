// Baked files, kept outside the checkout under the hash of what they were made from. An entry
// appears whole and never changes, so any number of checkouts can bake at once.
#pragma once

#include "support.h"

namespace bake {

// Where the entry `name` is, or will be, kept.
fs::path CachePath(const std::string& name);

// The path of the entry, which `make` produces first if it is not there.
fs::path Cached(const std::string& name, const std::function<std::string()>& make);

// The folder of baked files that the game reads.
class OutputFolder {
 public:
  explicit OutputFolder(fs::path folder);

  // Gives a cache entry the name `name` here.
  void Add(const fs::path& entry, const std::string& name);
  // Deletes what earlier bakes left.
  void RemoveOthers() const;

 private:
  fs::path folder;
  std::vector<fs::path> added;
};

}  // namespace bake
