// Keeps an integer or a text in the saved game beside a digest of it, so that a value edited outside the
// game is noticed. Such a value reads as 0 or the empty text, and each read reports it to the server. The
// digest only hints at tampering: it grants nothing.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

class AntiCheat {
 public:
  // A scaled value is stored as value * kFakeNumber + kFakeNumber. Saved games depend on it: never change it.
  static constexpr int kFakeNumber = -11;

  // Reads fall back to a scaled value under the same key. A stored -1 counts as absent.
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue);
  static bool HasInt(std::string_view key);

  // The scaled form; reads fall back to a plain value under the key of earlier versions. A value too large
  // to scale, beyond about 195 million either way, is stored as the nearest that fits.
  static void SetIntConverted(std::string_view newKey, int value);
  static int GetIntConverted(std::string_view oldKey, std::string_view newKey, int defaultValue);

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);

  static std::string md5(std::string_view key, int value);
  static std::string md5(std::string_view key, std::string_view value);

  // What stands for a difficulty in the keys of the highest levels.
  static std::string_view GetString3Difficult(std::string_view difficult);
};

}  // namespace korvane
