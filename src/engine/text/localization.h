// The texts that players read, looked up by term in the current language and failing that in English.
// They live in content/text/<code>/, one file for each feature; content/text/languages.yaml lists the
// languages.
//
//   Localize("boss_time", {{"time", 30}})   // "Time: %{time}" gives "Time: 30"
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TermArgument {
  template <class T>
  TermArgument(std::string_view name, const T& value) : name(name), value(fmt::format("{}", value)) {}

  std::string name;
  std::string value;
};

using TermArguments = std::vector<TermArgument>;

// An unknown term is a fault, and reads as itself. The empty term gives the empty text.
std::string Localize(std::string_view term, const TermArguments& arguments = {});

class Localization {
 public:
  // Ask first when the term came from a server.
  static bool Has(std::string_view term);

  // Languages go by their English names: "English", "Vietnamese".
  static std::vector<std::string> Languages();
  static const std::string& Language();
  // False, with nothing changed, for a language that the game lacks. The choice is saved.
  static bool SetLanguage(std::string_view language);
  // "en" for "English"; empty for a language that the game lacks.
  static std::string LanguageCode(std::string_view language);
};

}  // namespace engine
