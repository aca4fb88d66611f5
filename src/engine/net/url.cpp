#include "engine/net/url.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool IsPrintable(unsigned char c) {
  return c > ' ' && c != 0x7f;
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool IsUnreserved(unsigned char c) {
  const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return isLetter || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Cuts the text off before the first of the stops, and returns what came before.
std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
  const std::string_view taken = text.substr(0, text.find_first_of(stops));
  text.remove_prefix(taken.size());
  return taken;
}

bool Skip(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool ParseAuthority(std::string_view text, Url& url) {
  const bool isBracketed = Skip(text, "[");
  url.host = TakeUntil(text, isBracketed ? "]" : ":");
  if (isBracketed && !Skip(text, "]")) return false;
  if (!text.empty() && !Skip(text, ":")) return false;
  url.port = text;
  const auto isHostCharacter = [](char c) { return IsUnreserved(c) || c == ':'; };
  return !url.host.empty() && std::ranges::all_of(url.host, isHostCharacter) &&
         std::ranges::all_of(url.port, IsDigit);
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  if (!std::ranges::all_of(text, IsPrintable)) return std::nullopt;
  Url url;
  for (const unsigned char c : TakeUntil(text, ":"))
    url.scheme += static_cast<char>(std::tolower(c));
  if (!Skip(text, "://") || !ParseAuthority(TakeUntil(text, "/?#"), url)) return std::nullopt;
  url.path = TakeUntil(text, "?#");
  if (Skip(text, "?")) url.query = TakeUntil(text, "#");
  return url;
}

bool Url::IsLoopback() const {
  return host == "localhost" || host == "127.0.0.1" || host == "::1";
}

std::string PercentEncode(std::string_view text) {
  // A piece made of dots alone would climb the path.
  const bool isOnlyDots = text.find_first_not_of('.') == std::string_view::npos;
  std::string encoded;
  for (const unsigned char c : text) {
    if (IsUnreserved(c) && !isOnlyDots) {
      encoded += static_cast<char>(c);
    } else {
      encoded += fmt::format("%{:02X}", c);
    }
  }
  return encoded;
}

}  // namespace engine
