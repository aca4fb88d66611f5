// Web addresses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
  std::string scheme;  // lower case
  std::string host;    // an IPv6 address has no brackets
  std::string port;    // empty for the scheme's own
  std::string path;    // may be empty
  std::string query;   // without the question mark

  // Nothing, unless the text is "scheme://host..." without blanks, control characters or a user name.
  static std::optional<Url> Parse(std::string_view text);

  bool IsLoopback() const;
};

// Makes any text safe as one piece of a path or a query.
std::string PercentEncode(std::string_view text);

}  // namespace engine
