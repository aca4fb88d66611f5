#include "engine/text/markup.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// These have no width and are never drawn. After a bracket, the joiner spoils the mark; the isolates hold
// another's text inside ours.
constexpr char32_t kWordJoiner = 0x2060;
constexpr char32_t kIsolateStart = 0x2068;
constexpr char32_t kIsolateEnd = 0x2069;
// Where another's text stood in ours: no word, no space and no mark.
constexpr char32_t kAnothersText = U'|';
constexpr size_t kLongestMark = std::string_view("[rrggbbaa]").size();

std::optional<uint32_t> ParseColorMark(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
  return digits.size() == 6 ? value << 8 | 0xFF : value;
}

class Pen {
 public:
  // The colours' stack is kept from text to text.
  explicit Pen(std::vector<uint32_t>& colors) : colors(colors) { colors.clear(); }

  // Returns the length of the mark that `text` starts with, or 0 if there is none.
  size_t TakeMark(std::u32string_view text) {
    if (text.front() != '[') return 0;
    const size_t close = text.substr(0, kLongestMark).find(']');
    if (close == std::u32string_view::npos) return 0;
    return Apply(EncodeUtf8(text.substr(1, close - 1))) ? close + 1 : 0;
  }

  StyledCharacter Write(char32_t code) const {
    return {code, colors.empty() ? std::nullopt : std::optional(colors.back()), bold, underlined,
            isolates > 0};
  }

  // Another's text begins or ends, as EscapeMarkup marks it.
  void Isolate(char32_t code) {
    if (code == kIsolateStart) ++isolates;
    if (code == kIsolateEnd && isolates > 0) --isolates;
  }

 private:
  bool Apply(const std::string& mark) {
    if (mark == "-") {
      if (!colors.empty()) colors.pop_back();
    } else if (mark == "b" || mark == "/b") {
      bold = mark == "b";
    } else if (mark == "u" || mark == "/u") {
      underlined = mark == "u";
    } else if (const auto color = ParseColorMark(mark)) {
      colors.push_back(*color);
    } else {
      return false;
    }
    return true;
  }

  std::vector<uint32_t>& colors;
  bool bold = false;
  bool underlined = false;
  int isolates = 0;
};

bool IsDrawn(char32_t code) {
  return code == '\n' || (code >= ' ' && code != kWordJoiner && code != kIsolateStart && code != kIsolateEnd);
}

void Parse(std::string_view text, bool withMarks, StyledText& styled) {
  // Only scratch, emptied at each use: labels change their texts every frame, and so grow these once.
  thread_local std::u32string characters;
  thread_local std::vector<uint32_t> colors;
  DecodeUtf8(text, characters);
  styled.clear();
  Pen pen(colors);
  for (std::u32string_view rest = characters; !rest.empty();) {
    const size_t markLength = withMarks ? pen.TakeMark(rest) : 0;
    const char32_t code = rest.front() == '\t' ? U' ' : rest.front();
    if (withMarks) pen.Isolate(code);
    if (markLength == 0 && IsDrawn(code)) styled.push_back(pen.Write(code));
    rest.remove_prefix(markLength == 0 ? 1 : markLength);
  }
}

}  // namespace

void ParseMarkup(std::string_view text, StyledText& into) {
  Parse(text, true, into);
}

void LiteralText(std::string_view text, StyledText& into) {
  Parse(text, false, into);
}

StyledText ParseMarkup(std::string_view text) {
  StyledText styled;
  ParseMarkup(text, styled);
  return styled;
}

StyledText LiteralText(std::string_view text) {
  StyledText styled;
  LiteralText(text, styled);
  return styled;
}

std::string StripMarkup(std::string_view text) {
  std::u32string characters;
  for (const StyledCharacter& character : ParseMarkup(text))
    characters += character.code;
  return EncodeUtf8(characters);
}

std::string EscapeMarkup(std::string_view text) {
  std::u32string escaped(1, kIsolateStart);
  for (const char32_t code : DecodeUtf8(text)) {
    escaped += code;
    if (code == '[') escaped += kWordJoiner;
  }
  escaped += kIsolateEnd;
  return EncodeUtf8(escaped);
}

std::string OwnText(std::string_view text) {
  std::u32string own;
  int depth = 0;
  for (const char32_t code : DecodeUtf8(text)) {
    if (code == kIsolateStart && depth++ == 0) own += kAnothersText;
    if (depth == 0) own += code;
    if (code == kIsolateEnd && depth > 0) --depth;
  }
  return StripMarkup(EncodeUtf8(own));
}

}  // namespace engine
