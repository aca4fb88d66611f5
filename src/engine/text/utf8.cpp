#include "engine/text/utf8.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// Joins the characters on either side of it into one, as an emoji's people into a family.
constexpr char32_t kJoiner = 0x200D;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
// The first character that needs a sequence of this many bytes; a lower one is an overlong form.
constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsSurrogate(char32_t character) {
  return character >= 0xD800 && character <= 0xDFFF;
}

// Two of them, the letters of a region's code, make its flag.
bool IsRegionalIndicator(char32_t character) {
  return character >= 0x1F1E6 && character <= 0x1F1FF;
}

// The letters of a region's code after a flag, as in Scotland's; the last ends them.
bool IsTag(char32_t character) {
  return character >= 0xE0020 && character <= 0xE007F;
}

char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  const bool valid =
      character >= kFirstOfLength[length] && character <= kLastCharacter && !IsSurrogate(character);
  return valid ? character : kReplacement;
}

void Append(std::string& text, char32_t character) {
  int length = 1;
  while (length < 4 && character >= kFirstOfLength[length + 1])
    ++length;
  const unsigned lengthMark = length == 1 ? 0 : 0xFF00u >> length;
  text += static_cast<char>(lengthMark | character >> 6 * (length - 1));
  for (int i = length - 2; i >= 0; --i)
    text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

locale_t UnicodeLocale() {
  static const locale_t locale = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}

char32_t LowerCase(char32_t character) {
  return towlower_l(character, UnicodeLocale());
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
  std::u32string characters = DecodeUtf8(text);
  std::ranges::transform(characters, characters.begin(), map);
  return EncodeUtf8(characters);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  DecodeUtf8(text, characters);
  return characters;
}

void DecodeUtf8(std::string_view text, std::u32string& into) {
  into.clear();
  while (!text.empty())
    into += TakeCharacter(text);
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters)
    Append(text, character);
  return text;
}

int Utf8Length(std::string_view text) {
  return static_cast<int>(DecodeUtf8(text).size());
}

std::string Utf8Prefix(std::string_view text, int count) {
  const std::u32string characters = DecodeUtf8(text);
  size_t end = std::min(characters.size(), static_cast<size_t>(std::max(count, 0)));
  // The halves of flags pair from the first of a run: a cut after an odd number of them parts one.
  const auto partsFlag = [&](size_t at) {
    if (!IsRegionalIndicator(characters[at])) return false;
    size_t run = 0;
    while (run < at && IsRegionalIndicator(characters[at - 1 - run]))
      ++run;
    return run % 2 == 1;
  };
  // A joiner also goes with the character after it, as in the people of a family emoji; the tags that spell a
  // flag's region go with the flag before them.
  const auto parts = [&](size_t at) {
    return at < characters.size() && (IsCombiningMark(characters[at]) || characters[at - 1] == kJoiner ||
                                      IsTag(characters[at]) || partsFlag(at));
  };
  while (end > 0 && parts(end))
    --end;
  return EncodeUtf8(characters.substr(0, end));
}

bool IsCombiningMark(char32_t code) {
  const auto within = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
  // Latin's, Cyrillic's, Hebrew's, Arabic's, Devanagari's and Thai's, as the fonts draw them, then the marks
  // of any script, the variation selectors, the joiner and the skin tones.
  return within(0x0300, 0x036F) || within(0x0483, 0x0489) || within(0x0591, 0x05BD) || code == 0x05BF ||
         within(0x05C1, 0x05C2) || within(0x05C4, 0x05C5) || code == 0x05C7 || within(0x0610, 0x061A) ||
         within(0x064B, 0x065F) || code == 0x0670 || within(0x06D6, 0x06ED) || within(0x08D3, 0x08FF) ||
         within(0x0900, 0x0903) || within(0x093A, 0x093C) || within(0x093E, 0x094F) ||
         within(0x0951, 0x0957) || within(0x0962, 0x0963) || code == 0x0E31 || within(0x0E34, 0x0E3A) ||
         within(0x0E47, 0x0E4E) || within(0x1AB0, 0x1AFF) || within(0x1DC0, 0x1DFF) ||
         within(0x20D0, 0x20FF) || within(0xFE20, 0xFE2F) || within(0xFE00, 0xFE0F) || code == kJoiner ||
         within(0x1F3FB, 0x1F3FF);
}

char32_t UpperCase(char32_t character) {
  return towupper_l(character, UnicodeLocale());
}

std::string Utf8Upper(std::string_view text) {
  return MapCharacters(text, UpperCase);
}

std::string Utf8Lower(std::string_view text) {
  return MapCharacters(text, LowerCase);
}

}  // namespace engine
