// The SQLite file behind a KeyValueStore, and the thread that writes to it. Only its owner can read it.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/storage/key_value_store.h"

struct sqlite3;

namespace engine {

class StoreFileError : public std::runtime_error {
 public:
  StoreFileError(const std::string& what, bool damaged) : std::runtime_error(what), damaged(damaged) {}

  // The fault is in the file's contents, rather than in the disk or the access to it.
  bool damaged;
};

class StoreFile {
 public:
  // Both throw StoreFileError. A missing file reads as empty, and is created by the constructor.
  static KeyValueStore::Entries Read(const std::filesystem::path& path);
  explicit StoreFile(const std::filesystem::path& path);

  // Finishes the writes that are still queued.
  ~StoreFile();

  // Batches that queue up behind a slow disk are joined, never split. One that fails is tried again with
  // the next.
  void Write(KeyValueStore::Changes changes);
  void WaitUntilWritten();
  std::string WriteError() const;

 private:
  void WriteUntilClosed();

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
  mutable std::mutex mutex;
  std::condition_variable stateChanged;
  KeyValueStore::Changes queued;
  std::string writeError;
  bool attemptDue = false;
  bool writing = false;
  bool closing = false;
  std::thread writer;
};

}  // namespace engine
