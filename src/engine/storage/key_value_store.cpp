/*
 * Holds all entries in one map and, when there is a file, notes each real change in a second map.
 * Setters pass through Put, and deletions through DeleteKey, so that both maps stay in step.
 * Commit hands the noted changes over as one batch and starts an empty one; the destructor does so
 * a last time.
 */
#include "engine/storage/key_value_store.h"

#include <utility>

#include "engine/storage/store_file.h"

namespace engine {

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(Entries entries, std::unique_ptr<StoreFile> file)
    : entries(std::move(entries)), file(std::move(file)) {}

KeyValueStore::~KeyValueStore() {
  Commit();
}

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
  const auto found = entries.find(key);
  // A value of another type gives null here, and this is how the getters come to their fallback.
  return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

const std::string* KeyValueStore::FindString(std::string_view key) const {
  return Find<std::string>(key);
}

// A text written again as it stands makes no copy of it.
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  const std::string* stored = Find<std::string>(key);
  if (!stored || *stored != value) Put(key, std::string(value));
}

void KeyValueStore::Put(std::string_view key, Entry entry) {
  const auto found = entries.find(key);
  // Variants are equal only if type and value both match, so a float 1 replaces an int 1. An equal
  // value makes no work for the disk.
  if (found != entries.end() && found->second == entry) return;
  if (file) changes.insert_or_assign(std::string(key), entry);
  entries.insert_or_assign(std::string(key), std::move(entry));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = entries.find(key);
  if (found == entries.end()) return;
  // A key set and then deleted in the same frame ends as a deletion, since the later change
  // replaces the earlier. The key is copied before the erase, which DeleteAll relies on: its
  // argument points into the entry that goes.
  if (file) changes.insert_or_assign(found->first, std::nullopt);
  entries.erase(found);
}

void KeyValueStore::DeleteAll() {
  while (!entries.empty()) {
    DeleteKey(entries.begin()->first);
  }
}

void KeyValueStore::Commit() {
  // The request is cleared even without a file, and counts for this commit only.
  const bool waitForDisk = std::exchange(flushRequested, false);
  if (!file) return;
  if (!changes.empty()) file->Write(std::exchange(changes, {}));
  // Waits even if this frame changed nothing, because an earlier batch may still be on its way.
  if (waitForDisk) file->WaitUntilWritten();
}

void KeyValueStore::Abandon() {
  changes.clear();
  // Destroying the file waits for its thread to finish what it was given. With no file left, later
  // changes are not noted and Commit does nothing.
  file.reset();
}

std::string KeyValueStore::WriteError() const {
  return file ? file->WriteError() : std::string();
}

}  // namespace engine
