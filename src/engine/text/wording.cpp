#include "engine/text/wording.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/value.h"
#include "engine/content/assets.h"
#include "engine/text/fonts.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Whether each typeface that a label may take draws the character, rather than a box.
bool IsDrawnByEveryTypeface(char32_t character) {
  return std::ranges::all_of(EnumValues<Typeface>(),
                             [character](Typeface face) { return Fonts::Draws(face, character); });
}

// The words of a name that may stand between a count and what it counts: "30 Sky Wraith Card".
constexpr int kMostWordsOfAName = 3;
constexpr std::string_view kVersus[] = {" vs", " VS", " contra"};
// Shorter words with a plural beside them are words of grammar ("la", "las"), never counted.
constexpr size_t kShortestName = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

// Any byte of a letter beyond ASCII counts as a letter.
bool IsLetter(char c) {
  return IsUpper(c) || IsLower(c) || static_cast<unsigned char>(c) >= 0x80;
}

bool IsWordPart(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}

char Lowered(char c) {
  return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LoweredText(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    c = Lowered(c);
  return lowered;
}

// Runs of letters, digits and underscores.
std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t start = 0; start < text.size();) {
    if (!IsWordPart(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < text.size() && IsWordPart(text[end]))
      ++end;
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

// A number is a run of digits, grouped by "." ("1.000") or with decimals ("0.25").
struct Number {
  std::string_view shown;
  std::string_view leadingDigits;  // up to the first mark
  size_t start = 0;
  size_t end = 0;
};

std::vector<Number> NumbersOf(std::string_view text) {
  std::vector<Number> numbers;
  for (size_t start = 0; start < text.size(); ++start) {
    if (!IsDigit(text[start]) || (start > 0 && IsWordPart(text[start - 1]))) continue;
    size_t end = start;
    while (end < text.size() && (IsDigit(text[end]) || ((text[end] == '.' || text[end] == ',') &&
                                                        end + 1 < text.size() && IsDigit(text[end + 1]))))
      ++end;
    size_t leading = start;
    while (leading < end && IsDigit(text[leading]))
      ++leading;
    numbers.push_back({text.substr(start, end - start), text.substr(start, leading - start), start, end});
    start = end;
  }
  return numbers;
}

// The text between white spaces around a place.
std::string_view ChunkAround(std::string_view text, size_t at) {
  const size_t before = text.find_last_of(" \n", at);
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  return text.substr(start, text.find_first_of(" \n", at) - start);
}

// A player's ID ("ID: 834550389"), the year of a date ("10/03/2026", "10-03-2026") and what a path or a link
// holds are no counts.
bool IsCount(const Number& number, std::string_view text) {
  std::string_view before = text.substr(0, number.start);
  while (!before.empty() && (before.back() == ' ' || before.back() == ':'))
    before.remove_suffix(1);
  const bool afterId = (before.ends_with("ID") || before.ends_with("id")) &&
                       (before.size() == 2 || !IsLetter(before[before.size() - 3]));
  // "2 vs 2" and "2 contra 2" name a kind of match.
  const bool afterVersus =
      std::ranges::any_of(kVersus, [&](std::string_view versus) { return before.ends_with(versus); });
  // Digits that run into letters are a code's ("03152c52"), or a mode's name ("2v2").
  const bool inCode = number.end < text.size() && IsLetter(text[number.end]);
  if (afterId || afterVersus || inCode) return false;
  const std::string_view chunk = ChunkAround(text, number.start);
  const auto isMark = [](char c) { return c == '/' || c == '-'; };
  const bool isDate = std::ranges::count_if(chunk, isMark) == 2 &&
                      chunk.find_first_not_of("0123456789/-") == std::string_view::npos;
  const bool isPath = Contains(chunk, "/") && std::ranges::any_of(chunk, IsLetter);
  return !isDate && !isPath;
}

// The word itself, in any case, and not the start of a longer one.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size() || LoweredText(text.substr(0, word.size())) != LoweredText(word))
    return false;
  return text.size() == word.size() || !IsLetter(text[word.size()]);
}

std::string_view SkipSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  return text;
}

// Placeholders and marks are no words of a text.
std::string WithoutMarks(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const bool opensMark = text.starts_with("%{") || text.front() == '[';
    const size_t close = text.find(text.front() == '[' ? ']' : '}');
    if (opensMark && close != std::string_view::npos) {
      text.remove_prefix(close + 1);
      plain += ' ';
      continue;
    }
    plain += text.front();
    text.remove_prefix(1);
  }
  return plain;
}

std::set<std::string> LetterWordsOf(const std::vector<std::string>& texts) {
  std::set<std::string> words;
  for (const std::string& text : texts) {
    const std::string plain = WithoutMarks(text);
    for (const std::string_view word : WordsOf(plain)) {
      if (word.size() > 1 && std::ranges::all_of(word, IsLetter)) words.insert(LoweredText(word));
    }
  }
  return words;
}

// A word as a plural is found for it: lowered, without the accents that a plural may move ("carácter",
// "caracteres"). The accents tell a Spanish word from an English one, which are compared lowered only.
std::string Folded(std::string_view word) {
  static const std::pair<std::string_view, char> kAccented[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}};
  std::string folded = LoweredText(word);
  for (const auto& [accented, plain] : kAccented)
    folded = ReplaceAll(folded, accented, std::string(1, plain));
  return folded;
}

// What content/text/wording.yaml adds to the tables.
struct WordingRules {
  struct OneWord {
    std::string say;
    std::vector<std::string> avoided;  // lowered
  };
  // By language, lowered.
  std::map<std::string, std::set<std::string>, std::less<>> shared;
  std::map<std::string, std::vector<OneWord>, std::less<>> oneWord;
  std::vector<std::string> fixed;
};

const WordingRules& Rules() {
  static const WordingRules rules = [] {
    WordingRules read;
    const Value file = LoadYaml(Folders::Content() + "/text/wording.yaml");
    for (const auto& [language, words] : file.Find("shared")->Members()) {
      for (const Value& word : words.Items())
        read.shared[language].insert(LoweredText(word.AsText()));
    }
    for (const auto& [language, things] : file.Find("one_word")->Members()) {
      for (const Value& thing : things.Items()) {
        WordingRules::OneWord& rule = read.oneWord[language].emplace_back();
        rule.say = thing.Find("say")->AsText();
        for (const Value& avoided : thing.Find("not")->Items())
          rule.avoided.push_back(LoweredText(avoided.AsText()));
      }
    }
    for (const Value& piece : file.Find("fixed")->Items())
      read.fixed.push_back(piece.Find("text")->AsText());
    return read;
  }();
  return rules;
}

// "days" is the plural of "day", "gemas" of "gema", "caracteres" of "carácter", "veces" of "vez".
std::vector<std::string> PluralsOf(const std::string& singular) {
  std::vector<std::string> plurals{singular + "s", singular + "es"};
  const std::string stem = singular.substr(0, singular.size() - 1);
  if (singular.ends_with('y')) plurals.push_back(stem + "ies");
  if (singular.ends_with('z')) plurals.push_back(stem + "ces");
  return plurals;
}

// The names of a language in their singular, each of one word and folded, and those of several words.
struct Singulars {
  std::set<std::string> words;
  std::vector<std::string> phrases;
  // Names of several words in their plural, whose first word may be a singular of its own: "clan medals".
  std::vector<std::string> pluralPhrases;
  // The plurals of `words` that the tables use, each of one word and folded: what a count of 1 never stands
  // before.
  std::set<std::string> plurals;
  // The names of things counted, items among them, in their singular and folded, of any number of words.
  std::vector<std::string> named;
};

// The choices by a count: "%{days|day|days}" gives "day", and its plural "days".
void AddCountedChoices(std::string_view text, Singulars& singulars) {
  for (size_t open = text.find("%{"); open != text.npos; open = text.find("%{", open + 1)) {
    const size_t close = text.find('}', open);
    if (close == text.npos) return;
    const std::vector<std::string> parts = Split(text.substr(open + 2, close - open - 2), '|');
    if (parts.size() != 3) continue;
    const std::vector<std::string> plurals = PluralsOf(Folded(parts[1]));
    if (std::ranges::find(plurals, Folded(parts[2])) == plurals.end()) continue;
    singulars.words.insert(Folded(parts[1]));
    singulars.plurals.insert(Folded(parts[2]));
  }
}

const Singulars& SingularsOfLanguage() {
  static std::map<std::string, Singulars> byLanguage;
  auto [found, isNew] = byLanguage.try_emplace(Localization::Language());
  Singulars& singulars = found->second;
  if (!isNew) return singulars;
  for (const std::string& name : Localization::Singulars()) {
    singulars.named.push_back(Folded(name));
    if (WordsOf(name).size() > 1) {
      singulars.phrases.push_back(name);
    } else {
      singulars.words.insert(Folded(name));
    }
  }
  for (const std::string& name : Localization::Plurals()) {
    if (WordsOf(name).size() > 1) {
      singulars.pluralPhrases.push_back(name);
    } else {
      singulars.plurals.insert(Folded(name));
    }
  }
  const std::vector<std::string> texts = Localization::TextsOf(Localization::Language());
  std::set<std::string> words;
  for (const std::string& word : LetterWordsOf(texts))
    words.insert(Folded(word));
  for (const std::string& word : words) {
    if (word.size() < kShortestName) continue;
    for (const std::string& plural : PluralsOf(word)) {
      if (!words.contains(plural)) continue;
      singulars.words.insert(word);
      singulars.plurals.insert(plural);
    }
  }
  for (const std::string& text : texts)
    AddCountedChoices(text, singulars);
  return singulars;
}

// The word that a text starts with, hyphens and all: "Power-ups".
std::string_view FirstWord(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && (IsLetter(text[end]) || text[end] == '-'))
    ++end;
  return text.substr(0, end);
}

// The singular that a count other than 1 stands before: a name of several words ("Universal Ship Card"), a
// word in small letters right after the count ("3 character"), or the last of the words in capitals that
// follow it ("30 Sky Wraith Card", "15 Level"), which is what such a name counts in English; a Spanish one
// puts its capital on the word counted ("2 Cartas de Láser").
std::optional<std::string> SingularAfter(const Number& count, std::string_view text) {
  if (count.shown == "1" || count.end >= text.size() || text[count.end] != ' ') return std::nullopt;
  std::string_view rest = SkipSpaces(text.substr(count.end));
  const Singulars& singulars = SingularsOfLanguage();
  std::string_view lastOfName;
  for (int names = 0; names <= kMostWordsOfAName && !rest.empty(); ++names) {
    for (const std::string& singular : singulars.phrases) {
      if (StartsWithWord(rest, singular)) return singular;
    }
    for (const std::string& plural : singulars.pluralPhrases) {
      if (StartsWithWord(rest, plural)) return std::nullopt;
    }
    const std::string_view word = FirstWord(rest);
    if (!IsUpper(rest.front())) {
      if (names == 0 && singulars.words.contains(Folded(word))) return std::string(word);
      break;
    }
    lastOfName = word;
    const size_t wordEnd = std::min(rest.find(' '), rest.size());
    if (wordEnd == rest.size() || WordsOf(rest.substr(0, wordEnd)).size() != 1) break;
    rest = SkipSpaces(rest.substr(wordEnd));
  }
  if (singulars.words.contains(Folded(lastOfName))) return std::string(lastOfName);
  return std::nullopt;
}

// The name in its singular that captions a count other than 1, as in "gem: 2.000", where a caption of a
// count names what it counts in the plural ("Gems: 2.000"). Only the names of things counted are judged so:
// "Level: 41" captions a number, not a count of levels.
std::optional<std::string> SingularCaptionOf(const Number& count, std::string_view text) {
  if (count.shown == "1") return std::nullopt;
  std::string_view before = text.substr(0, count.start);
  while (before.ends_with(' '))
    before.remove_suffix(1);
  if (!before.ends_with(':')) return std::nullopt;
  before.remove_suffix(1);
  const std::string folded = Folded(before);
  for (const std::string& name : SingularsOfLanguage().named) {
    const size_t at = folded.size() - name.size();
    if (folded.ends_with(name) && (at == 0 || !IsLetter(folded[at - 1]))) return name;
  }
  return std::nullopt;
}

// The plural that a count of 1 stands before, as in "Win 1 matches first".
std::optional<std::string> PluralAfter(const Number& count, std::string_view text) {
  if (count.shown != "1" || count.end >= text.size() || text[count.end] != ' ') return std::nullopt;
  const std::string_view word = FirstWord(SkipSpaces(text.substr(count.end)));
  if (!SingularsOfLanguage().plurals.contains(Folded(word))) return std::nullopt;
  return std::string(word);
}

// A plus that stands against the word before it and apart from what it adds, as in "Homing missile+ 1".
bool HasPlusAgainstWordBefore(std::string_view text) {
  for (size_t at = text.find('+'); at != text.npos; at = text.find('+', at + 1)) {
    if (at > 0 && IsLetter(text[at - 1]) && at + 1 < text.size() && text[at + 1] == ' ') return true;
  }
  return false;
}

// A table's "%{time}" that nothing filled in: a term shown without the value that it names.
std::optional<std::string_view> PlaceholderIn(std::string_view text) {
  const size_t open = text.find("%{");
  const size_t close = text.find('}', open);
  if (close == std::string_view::npos) return std::nullopt;
  return text.substr(open, close - open + 1);
}

// "FuryOfAres", "Aircraft1Card" or "item_name_card".
bool IsCodeName(std::string_view word) {
  const bool hasLetter = std::ranges::any_of(word, IsLetter);
  if (hasLetter && Contains(word, "_")) return true;
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    if (!IsLower(word[i])) continue;
    size_t next = i + 1;
    while (next < word.size() && IsDigit(word[next]))
      ++next;
    if (next < word.size() && IsUpper(word[next])) return true;
  }
  return false;
}

// The words of the English texts, but for those that a language shares with English ("no", "total"); none
// in English itself. Judged against the English tables and a list of the check's own, never against the
// translation: an English word put in a translation is caught however often it is put there.
const std::set<std::string>& EnglishWordsIn(const std::string& language) {
  static std::map<std::string, std::set<std::string>> byLanguage;
  auto [found, isNew] = byLanguage.try_emplace(language);
  const std::string english = Localization::Languages().front();
  if (!isNew || language == english) return found->second;
  const auto shared = Rules().shared.find(language);
  for (const std::string& word : LetterWordsOf(Localization::TextsOf(english))) {
    if (shared == Rules().shared.end() || !shared->second.contains(word)) found->second.insert(word);
  }
  return found->second;
}

std::vector<std::string> EnglishIn(std::string_view text, const std::string& language) {
  std::vector<std::string> english;
  for (const std::string_view word : WordsOf(text)) {
    if (EnglishWordsIn(language).contains(LoweredText(word))) english.emplace_back(word);
  }
  return english;
}

// A word or phrase by itself, not the start or the end of a longer one.
bool HasPhrase(std::string_view lowered, std::string_view phrase) {
  for (size_t at = lowered.find(phrase); at != lowered.npos; at = lowered.find(phrase, at + 1)) {
    const size_t end = at + phrase.size();
    if ((at == 0 || !IsLetter(lowered[at - 1])) && (end == lowered.size() || !IsLetter(lowered[end])))
      return true;
  }
  return false;
}

// The words of a translation's tables that say a thing otherwise than the rest of them.
std::vector<std::string> OtherWordsIn(std::string_view text, const std::string& language) {
  std::vector<std::string> found;
  const auto rules = Rules().oneWord.find(language);
  if (rules == Rules().oneWord.end()) return found;
  const std::string lowered = LoweredText(text);
  for (const WordingRules::OneWord& rule : rules->second) {
    for (const std::string& avoided : rule.avoided) {
      if (HasPhrase(lowered, avoided))
        found.push_back(fmt::format("\"{}\" where the others say \"{}\"", avoided, rule.say));
    }
  }
  return found;
}

// Each piece that the game's rules fix, and each file's path (a word that begins with a folder, such as where
// a picture is kept), as a mark that reads as no word: a path is the machine's, its folders named by whoever
// made them.
std::string WithoutFixedPieces(std::string_view shown) {
  std::string judged(shown);
  for (const std::string& piece : Rules().fixed)
    judged = ReplaceAll(judged, piece, "|");
  for (size_t start = judged.find('/'); start != std::string::npos; start = judged.find('/', start + 1)) {
    if (start > 0 && judged[start - 1] != ' ') continue;
    const size_t end = std::min(judged.find(' ', start), judged.size());
    if (judged.find('/', start + 1) >= end) continue;
    judged.replace(start, end - start, "|");
  }
  return judged;
}

// What a text reads wrong whatever its layout and language.
std::vector<std::string> LayoutFreeFlaws(std::string_view text) {
  const std::string shown = WithoutFixedPieces(text);
  std::vector<std::string> flaws;
  for (const Number& number : NumbersOf(shown)) {
    if (!IsCount(number, shown)) continue;
    if (number.leadingDigits.size() > 3)
      flaws.push_back(fmt::format("shows \"{}\" with its thousands not grouped", number.shown));
    if (const std::optional<std::string> singular = SingularAfter(number, shown))
      flaws.push_back(fmt::format("counts {} in the singular \"{}\"", number.shown, *singular));
    if (const std::optional<std::string> singular = SingularCaptionOf(number, shown))
      flaws.push_back(fmt::format("captions {} by the singular \"{}\"", number.shown, *singular));
    if (const std::optional<std::string> plural = PluralAfter(number, shown))
      flaws.push_back(fmt::format("counts 1 in the plural \"{}\"", *plural));
  }
  if (Contains(shown, "  ")) flaws.emplace_back("has two spaces in a row");
  if (Contains(shown, " :")) flaws.emplace_back("has a space before a colon");
  if (HasPlusAgainstWordBefore(shown)) flaws.emplace_back("has \"+\" against the word before it");
  if (const std::optional<std::string_view> left = PlaceholderIn(shown))
    flaws.push_back(fmt::format("shows the placeholder \"{}\"", *left));
  for (const std::string_view word : WordsOf(shown)) {
    if (IsCodeName(word)) flaws.push_back(fmt::format("shows the code name \"{}\"", word));
  }
  const std::u32string characters = DecodeUtf8(shown);
  for (const char32_t character : std::set<char32_t>(characters.begin(), characters.end())) {
    if (character >= U' ' && !IsDrawnByEveryTypeface(character))
      flaws.push_back(fmt::format("holds U+{:04X}, which no font draws", static_cast<uint32_t>(character)));
  }
  return flaws;
}

// A text of the tables as it reads whatever fills it: a placeholder reads as another's text, a mark as
// nothing.
std::string AsFilled(std::string_view text) {
  std::string filled;
  while (!text.empty()) {
    const bool isPlaceholder = text.starts_with("%{");
    const bool isMark = text.front() == '[';
    const size_t close = text.find(isPlaceholder ? '}' : ']');
    if ((isPlaceholder || isMark) && close != std::string_view::npos) {
      if (isPlaceholder) filled += '|';
      text.remove_prefix(close + 1);
      continue;
    }
    filled += text.front();
    text.remove_prefix(1);
  }
  return filled;
}

}  // namespace

std::vector<std::string> TranslationFlaws(std::string_view text, const std::string& language) {
  const std::string plain = WithoutMarks(text);
  std::vector<std::string> flaws = LayoutFreeFlaws(AsFilled(text));
  const std::vector<std::string> english = EnglishIn(plain, language);
  if (!english.empty()) flaws.push_back(fmt::format("reads English: \"{}\"", Join(english, " ")));
  for (const std::string& other : OtherWordsIn(plain, language))
    flaws.push_back("says " + other);
  return flaws;
}

// Each language's texts are judged in that language, whose tables say which of its words are names.
CONTENT_CHECK {
  const std::string shown = Localization::Language();
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    std::vector<Localization::TermText> texts = Localization::TermTextsOf(language);
    std::ranges::sort(texts, {}, &Localization::TermText::where);
    for (const Localization::TermText& text : texts) {
      for (const std::string& flaw : TranslationFlaws(text.text, language))
        Log::Fault("{}: the {} text of \"{}\" {}", text.where, language, text.term, flaw);
    }
  }
  Localization::SetLanguage(shown);
}

namespace {

// The mark of a number that its digits after it do not make a group of thousands, "66.67" or "2.5": a decimal
// mark, which must be the language's.
std::optional<char> DecimalMarkOf(const Number& number) {
  std::string_view rest = number.shown.substr(number.leadingDigits.size());
  while (!rest.empty()) {
    const char mark = rest.front();
    rest.remove_prefix(1);
    const size_t digits = std::min(rest.find_first_of(".,"), rest.size());
    if (digits != 3) return mark;
    rest.remove_prefix(digits);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> WordingFlaws(std::string_view text) {
  std::vector<std::string> flaws = LayoutFreeFlaws(text);
  const std::string shown = WithoutFixedPieces(text);
  const std::vector<std::string> english = EnglishIn(shown, Localization::Language());
  if (!english.empty()) flaws.push_back(fmt::format("reads English: \"{}\"", Join(english, " ")));
  const std::string languageMark = WithDecimalMark(".");
  for (const Number& number : NumbersOf(shown)) {
    const std::optional<char> mark = DecimalMarkOf(number);
    if (IsCount(number, shown) && mark && std::string(1, *mark) != languageMark)
      flaws.push_back(fmt::format("shows \"{}\" with the decimal mark \"{}\" where {} writes \"{}\"",
                                  number.shown, *mark, Localization::Language(), languageMark));
  }
  return flaws;
}

}  // namespace engine
