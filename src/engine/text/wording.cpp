#include "engine/text/wording.h"

#include <fmt/core.h>

#include <map>
#include <set>

#include "engine/base/strings.h"
#include "engine/text/localization.h"

namespace engine {
namespace {

// The words of a name that may stand between a count and what it counts: "30 Sky Wraith Card".
constexpr int kMostWordsOfAName = 3;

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
  if (afterId) return false;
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

const std::vector<std::string>& Singulars() {
  static std::map<std::string, std::vector<std::string>> byLanguage;
  auto [singulars, isNew] = byLanguage.try_emplace(Localization::Language());
  if (isNew) singulars->second = Localization::Singulars();
  return singulars->second;
}

// The singular that a count other than 1 stands before, past the words of a name.
const std::string* SingularAfter(const Number& count, std::string_view text) {
  if (count.shown == "1" || count.end >= text.size() || text[count.end] != ' ') return nullptr;
  std::string_view rest = SkipSpaces(text.substr(count.end));
  for (int names = 0; names <= kMostWordsOfAName && !rest.empty(); ++names) {
    for (const std::string& singular : Singulars()) {
      if (StartsWithWord(rest, singular)) return &singular;
    }
    if (!IsUpper(rest.front())) return nullptr;
    const size_t wordEnd = std::min(rest.find(' '), rest.size());
    if (wordEnd == rest.size() || WordsOf(rest.substr(0, wordEnd)).size() != 1) return nullptr;
    rest = SkipSpaces(rest.substr(wordEnd));
  }
  return nullptr;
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

// The words of the English texts that the current language's texts never use; none in English itself.
const std::set<std::string>& EnglishOnlyWords() {
  static std::map<std::string, std::set<std::string>> byLanguage;
  const std::string& language = Localization::Language();
  auto [found, isNew] = byLanguage.try_emplace(language);
  const std::string english = Localization::Languages().front();
  if (!isNew || language == english) return found->second;
  const std::set<std::string> own = LetterWordsOf(Localization::TextsOf(language));
  for (const std::string& word : LetterWordsOf(Localization::TextsOf(english))) {
    if (!own.contains(word)) found->second.insert(word);
  }
  return found->second;
}

}  // namespace

std::vector<std::string> WordingFlaws(std::string_view shown) {
  std::vector<std::string> flaws;
  for (const Number& number : NumbersOf(shown)) {
    if (!IsCount(number, shown)) continue;
    if (number.leadingDigits.size() > 3)
      flaws.push_back(fmt::format("shows \"{}\" with its thousands not grouped", number.shown));
    if (const std::string* singular = SingularAfter(number, shown))
      flaws.push_back(fmt::format("counts {} in the singular \"{}\"", number.shown, *singular));
  }
  std::vector<std::string> english;
  for (const std::string_view word : WordsOf(shown)) {
    if (IsCodeName(word)) flaws.push_back(fmt::format("shows the code name \"{}\"", word));
    if (EnglishOnlyWords().contains(LoweredText(word))) english.emplace_back(word);
  }
  if (!english.empty()) flaws.push_back(fmt::format("reads English: \"{}\"", Join(english, " ")));
  return flaws;
}

}  // namespace engine
