// The texts that players read, looked up by term in the current language and failing that in English.
// They live in content/text/<code>/, one file for each feature; content/text/languages.yaml lists the
// languages.
//
//   Localize("boss_time", {{"time", 30}})   // "Time: %{time}" gives "Time: 30"
//
// A whole number is a count, shown with its thousands grouped: 1500 reads "1.500". A number with decimals
// takes the language's decimal mark: 2.5 reads "2,5" in Spanish.
//
// A count picks its words, and an item's name agrees with it, in each language's own way:
//
//   season_ends: "Ends in %{days} %{days|day|days}"            the first form for 1, the second otherwise
//   power_up: {one: "Power-up", other: "Power-ups"}            a name, with its plural
//   bell: {one: "Campana", other: "Campanas", gender: "feminine"}
//   collected: "%{item:other} %{item|reunidos|reunidas}: "      a form of the name; masculine or feminine
//   received: "%{count} %{item}"                               with Noun("item", "bell", 2): "2 Campanas"
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A count as players read it, in every language: its thousands grouped by "." ("1.234.567").
std::string CountText(int64_t count);

// A number with decimals as players read it, with the language's decimal mark ("decimal_mark"): "2.5" in
// English, "2,5" in Spanish, where a point would read as the thousands of a count. The shortest text that
// reads back as the number, or exactly that many decimals.
std::string DecimalText(float value);
std::string DecimalText(double value);
std::string DecimalText(double value, int decimals);
// A number written otherwise with a point, as fmt's "{:.3g}", in the language's mark.
std::string WithDecimalMark(std::string written);

struct TermArgument {
  template <class T>
  TermArgument(std::string_view name, const T& value) : name(name) {
    if constexpr (std::integral<T> && !std::same_as<T, bool>) {
      count = static_cast<int64_t>(value);
      this->value = CountText(*count);
    } else if constexpr (std::floating_point<T>) {
      this->value = fmt::format("{}", value);
      decimal = true;
    } else {
      this->value = fmt::format("{}", value);
    }
  }

  // A number shown otherwise than by itself ("2.000", "[44B52E]2"), whose count still picks the words.
  static TermArgument Counted(std::string_view name, std::string shown, int64_t count);
  // An item's name from the text tables, in the language of the text: in its plural unless the count is 1,
  // or in its singular without a count.
  static TermArgument Noun(std::string_view name, std::string_view term, std::optional<int64_t> count = {});

  std::string name;
  std::string value;
  std::optional<int64_t> count;
  std::string noun;  // its term
  // A number with decimals, written with a point: a label that follows the language shows it in each one's
  // mark.
  bool decimal = false;
};

using TermArguments = std::vector<TermArgument>;

// An unknown term is a fault, and reads as itself. The empty term gives the empty text.
std::string Localize(std::string_view term, const TermArguments& arguments = {});

// Whether a translation shows each value that its original shows, as often: it may still choose words by an
// argument that the original needs no word for ("%{of|Ninguno|Ninguna}" for "None").
bool ShowsTheSameValues(std::string_view original, std::string_view translation);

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

  // For audits of the screen. Every text of a language, both forms of a name among them, placeholders and
  // all.
  static std::vector<std::string> TextsOf(std::string_view language);
  struct TermText {
    std::string term;
    std::string text;
    std::string where;  // the file and line
  };
  // The same with their terms and places.
  static std::vector<TermText> TermTextsOf(std::string_view language);
  // The singulars of the current language's names whose plural differs: "gem", but not "gold".
  static std::vector<std::string> Singulars();
  // Their plurals: "gems".
  static std::vector<std::string> Plurals();
};

}  // namespace engine
