/*
 * Keeps saved values beside a digest of key, salt and value, and checks that digest when they are
 * read back. A mismatch is reported and read as 0 or as an empty text. Whole numbers have two
 * stored forms: the number itself under a suffixed key, and a scaled one under the key as given.
 * The setters and getters of a form must agree on which key and which number the digest covers.
 */
#include "core/save/anti_cheat.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "core/save/save_reports.h"
#include "engine/base/md5.h"
#include "engine/storage/storage.h"

namespace korvane {
namespace {

using engine::Storage;

constexpr std::string_view CHECKSUM_KEY = "CHECKSUM";
// The salt. With another one, every guarded value of every saved game would read as 0.
constexpr std::string_view PRIVATE_KEY = "Kv7_drifting_Ember_Reach4";
constexpr int kAbsent = -1;

// The keys are joined in rooms kept from call to call, since a fight reads guarded values, the coins among
// them, all the time. Each of the two is used once per call.
std::string_view ValueKey(std::string_view key) {
  // The returned view points into this room and holds only until the next call of the same
  // function. For the key "gold", the digest of the plain form lies under "CHECKSUMgoldnot_fake".
  static std::string room;
  return room.assign(key).append("not_fake");
}
std::string_view DigestKey(std::string_view key) {
  static std::string room;
  return room.assign(CHECKSUM_KEY).append(key);
}

// The digest of the value that each key held last, so that reading it again, or writing what it read,
// costs neither the hash nor the heap. It holds one entry per guarded key.
const std::string& DigestOf(std::string_view key, int value) {
  struct Known {
    int value;
    std::string digest;
  };
  static std::map<std::string, Known, std::less<>> known;
  // The map's std::less<> lets it search by the view, without building a string for each read.
  auto found = known.find(key);
  if (found == known.end())
    found = known.try_emplace(std::string(key), Known{value, AntiCheat::md5(key, value)}).first;
  if (found->second.value != value) found->second = {value, AntiCheat::md5(key, value)};
  return found->second.digest;
}

std::string DigestOf(std::string_view key, std::string_view value) {
  return AntiCheat::md5(key, value);
}

template <class Value>
void StoreDigest(std::string_view key, Value value) {
  Storage::Values().SetString(DigestKey(key), DigestOf(key, value));
}

template <class Value>
bool DigestMatches(std::string_view key, Value value) {
  // A missing digest counts as a mismatch.
  const std::string* stored = Storage::Values().FindString(DigestKey(key));
  return stored && *stored == DigestOf(key, value);
}

// With kFakeNumber as k, 5 is stored as 6k, and Unscale gives (6k - k) / k = 5. The limit takes k
// to be negative and leaves room for the added 1, so the product fits an int; values beyond it are
// cut to it.
int Scale(int value) {
  constexpr int kLargest = std::numeric_limits<int>::max() / -AntiCheat::kFakeNumber - 1;
  return (std::clamp(value, -kLargest, kLargest) + 1) * AntiCheat::kFakeNumber;
}

int Unscale(int stored) {
  // Taking away a negative number could overflow an int near its top, hence the 64 bits.
  return static_cast<int>((std::int64_t{stored} - AntiCheat::kFakeNumber) / AntiCheat::kFakeNumber);
}

int Refuse(std::string_view key, int value) {
  save::Report().Tampering(key, std::to_string(value));
  return 0;
}

// Each UTF-8 character outside ASCII becomes one "?".
void AppendAsAscii(std::string& ascii, std::string_view text) {
  for (const unsigned char byte : text) {
    // Bytes of the form 10xxxxxx continue a character and add nothing: C3 A9 gives one "?" for C3
    // and none for A9.
    const bool continuesCharacter = (byte & 0xC0) == 0x80;
    if (!continuesCharacter) ascii += byte < 0x80 ? static_cast<char>(byte) : '?';
  }
}

}  // namespace

void AntiCheat::SetInt(std::string_view key, int value) {
  const std::string_view valueKey = ValueKey(key);
  Storage::Values().SetInt(valueKey, value);
  // The digest covers the suffixed key, so GetInt must check with that one too.
  StoreDigest(valueKey, value);
}

int AntiCheat::GetInt(std::string_view key, int defaultValue) {
  const engine::KeyValueStore& store = Storage::Values();
  const std::string_view valueKey = ValueKey(key);
  const int value = store.GetInt(valueKey, kAbsent);
  if (value != kAbsent) return DigestMatches(valueKey, value) ? value : Refuse(key, value);

  // With no plain form, the scaled one under the bare key is tried, and its digest is compared
  // only where one is stored. The default is for a key with neither form.
  if (!store.HasKey(key)) return defaultValue;
  const int scaled = store.GetInt(key);
  const bool trusted = !store.HasKey(DigestKey(key)) || DigestMatches(key, scaled);
  return trusted ? Unscale(scaled) : Refuse(key, Unscale(scaled));
}

// Looks for the plain form only, so a key held just in scaled form gives false although GetInt can
// read it.
bool AntiCheat::HasInt(std::string_view key) {
  return Storage::Values().GetInt(ValueKey(key), kAbsent) != kAbsent;
}

void AntiCheat::SetIntConverted(std::string_view newKey, int value) {
  Storage::Values().SetInt(newKey, Scale(value));
  StoreDigest(newKey, Scale(value));
}

int AntiCheat::GetIntConverted(std::string_view oldKey, std::string_view newKey, int defaultValue) {
  const int scaled = Storage::Values().GetInt(newKey, kAbsent);
  // Until the new key is written, the old key's number is returned as it is, neither unscaled nor
  // compared with a digest. Reading moves nothing to the new key.
  if (scaled == kAbsent) return Storage::Values().GetInt(oldKey, defaultValue);
  return DigestMatches(newKey, scaled) ? Unscale(scaled) : Refuse(newKey, Unscale(scaled));
}

void AntiCheat::SetString(std::string_view key, std::string_view value) {
  Storage::Values().SetString(key, value);
  StoreDigest(key, value);
}

std::string AntiCheat::GetString(std::string_view key, std::string_view defaultValue) {
  std::string value = Storage::Values().GetString(key, defaultValue);
  // The default is returned without a digest check, since an absent key has no digest to match.
  if (value == defaultValue || DigestMatches(key, std::string_view(value))) return value;
  save::Report().Tampering(key, value);
  return {};
}

std::string AntiCheat::md5(std::string_view key, int value) {
  // The number is hashed as its decimal text, so 5 and "5" have the same digest under one key.
  return md5(key, std::to_string(value));
}

// Stored digests depend on the order of the pieces, the capitals and the dashes; changing any of
// them would make existing values fail their check. A byte of 60 is written "3C" (60 / 16 = 3,
// remainder 12), and 16 bytes make 47 characters.
std::string AntiCheat::md5(std::string_view key, std::string_view value) {
  std::string hashed;
  for (const std::string_view piece : {key, PRIVATE_KEY, value}) {
    AppendAsAscii(hashed, piece);
  }
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : engine::Md5(hashed)) {
    if (!text.empty()) text += '-';
    text += kHexDigits[byte / 16];
    text += kHexDigits[byte % 16];
  }
  return text;
}

// Any text but "Hard" and "Hell", an empty one included, gets the last name.
std::string_view AntiCheat::GetString3Difficult(std::string_view difficult) {
  if (difficult == "Hard") return "Che_Do_BinhThuong";
  if (difficult == "Hell") return "Che_Do_Kho";
  return "Che_Do_De";
}

}  // namespace korvane
