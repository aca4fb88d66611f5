// What the game keeps between runs, in the run's data folder: the saved game, its secrets and a few small
// files. A run with no data folder keeps all three in memory, and so does one that cannot use its folder.
#pragma once

#include <optional>
#include <string>

#include "engine/storage/data_files.h"
#include "engine/storage/key_value_store.h"

namespace engine {

// Something about the saved game that the player must be told.
struct StorageProblem {
  enum class Kind {
    SetAside,     // The file was unreadable. It was kept under another name, and a new game begun.
    NotWritable,  // Progress is not being saved.
    InUse,        // Another copy of the game has the folder, so this one plays without it.
  };

  Kind kind;
  std::string message;  // In English, with the path and the cause, for the log.
  std::string path;     // What the player is told of: the copy kept aside, or the file or folder.
};

class Storage {
 public:
  static KeyValueStore& Values();

  // Tokens, in a file of their own so that a save can be passed around without them. Never log one.
  static KeyValueStore& Secrets();

  static DataFiles& Files();

  // Gives each problem once. It has been logged already.
  static std::optional<StorageProblem> TakeProblem();

  // For a run that ends as if killed: nothing changed since the last frame's end is saved.
  static void Abandon();
};

}  // namespace engine
