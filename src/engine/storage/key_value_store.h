// Integers, floats and texts by key. Reads and writes touch memory only; when the store has a file, all that
// a frame changed goes to it in one transaction, so a kill at any moment leaves some whole frame's state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StoreFile;

class KeyValueStore {
 public:
  using Entry = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Entry, std::less<>>;
  using Changes = std::map<std::string, std::optional<Entry>, std::less<>>;  // Nothing: the key was deleted.

  // Without a file the store lasts only as long as this object.
  KeyValueStore(Entries entries, std::unique_ptr<StoreFile> file);
  KeyValueStore();
  ~KeyValueStore();

  // A key that is absent, or holds another type, gives the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // The text itself, without a copy, until the key is next written; null when absent or not a text.
  const std::string* FindString(std::string_view key) const;
  bool HasKey(std::string_view key) const { return entries.contains(key); }
  const Entries& All() const { return entries; }

  void SetInt(std::string_view key, int value) { Put(key, value); }
  void SetFloat(std::string_view key, float value) { Put(key, value); }
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes this frame's end wait for the disk. It does not write at once: half a frame could hold a price
  // paid without its goods.
  void Flush() { flushRequested = true; }

  // Hands the changes to the file's thread. The engine calls it at the end of each frame.
  void Commit();

  // As a killed process: what was handed over is written, and nothing after it, now or later.
  void Abandon();

  // Why the last write failed; empty when it did not.
  std::string WriteError() const;

 private:
  template <class T>
  const T* Find(std::string_view key) const;
  void Put(std::string_view key, Entry entry);

  Entries entries;
  Changes changes;
  std::unique_ptr<StoreFile> file;
  bool flushRequested = false;
};

}  // namespace engine
