#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/text/arabic_forms.h"
#include "engine/text/reading_order.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr char32_t kEllipsis = 0x2026;
constexpr char32_t kFirstIdeograph = 0x2E80;
// Letters of alphabets in the forms that they take in a word, Arabic's joined forms among them: they lie past
// the ideographs' first code, but a word of them is broken only as a Latin one is.
constexpr char32_t kPresentationForms[][2] = {{0xFB00, 0xFDFF}, {0xFE70, 0xFEFF}};
// Keeps a text that was measured to fit from being refused over a rounding error.
constexpr float kSlack = 0.01f;

using Line = std::span<const StyledCharacter>;

// Whether a line may end after this character.
bool EndsWord(char32_t code) {
  if (code == ' ' || code == '-') return true;
  const bool isLetterForm = std::ranges::any_of(
      kPresentationForms, [code](const char32_t(&forms)[2]) { return code >= forms[0] && code <= forms[1]; });
  return code >= kFirstIdeograph && !isLetterForm;
}

Line WithoutTrailingSpaces(Line line) {
  while (!line.empty() && line.back().code == ' ')
    line = line.first(line.size() - 1);
  return line;
}

// One attempt at setting a text, at one size.
class Typesetter {
 public:
  // Each attempt reuses the lines and the shortened line of the one before: labels are set anew often.
  Typesetter(const StyledText& text, const TextFormat& format, int size, std::vector<Line>& lines,
             StyledText& shortened)
      : whole(text),
        format(format),
        size(static_cast<float>(size)),
        spacing(format.letterSpacing * size / format.size),
        lines(lines),
        shortened(shortened) {
    lines.clear();
    for (Line rest = text; !rest.empty();)
      lines.push_back(TakeLine(rest));
  }

  bool Fits() const { return !brokeWord && lines.size() <= LineLimit(); }

  void Finish(TextLayout& layout) {
    layout.glyphs.clear();
    layout.extent = glm::vec2(0);
    layout.size = static_cast<int>(size);
    layout.cutShort = lines.size() > LineLimit();
    layout.brokeWord = brokeWord;
    if (layout.cutShort) CutShort();
    layout.lineCount = static_cast<int>(lines.size());
    // Broken into lines in the order in which they are read, and drawn in the order in which they are seen.
    std::vector<StyledText> seen;
    // A text that runs from right to left begins its lines at the right, whichever side its block keeps to.
    float alignment = format.alignment;
    if (std::ranges::any_of(lines, HasRightToLeft)) {
      const bool rightToLeft = RunsRightToLeft(whole);
      if (rightToLeft) alignment = std::max(alignment, 1 - alignment);
      seen.resize(lines.size());
      for (size_t at = 0; at < lines.size(); ++at) {
        InSeenOrder(lines[at], rightToLeft, seen[at]);
        lines[at] = seen[at];
      }
    }

    for (const Line line : lines)
      layout.extent.x = std::max(layout.extent.x, Width(line));
    layout.extent.y = size + std::max(layout.lineCount - 1, 0) * LinePitch();
    float baseline = size * (1 + Fonts::CapHeight(format.face)) / 2;
    for (const Line line : lines) {
      Place(line, {(layout.extent.x - Width(line)) * alignment, baseline}, layout.glyphs);
      baseline += LinePitch();
    }
  }

 private:
  float LinePitch() const { return size * format.lineHeight; }
  bool IsTooWide(float width) const { return format.box.x > 0 && width > format.box.x + kSlack; }

  size_t LineLimit() const {
    size_t limit = format.maxLines > 0 ? format.maxLines : std::numeric_limits<size_t>::max();
    if (format.box.y > 0) {
      const float spare = std::max(0.f, format.box.y + kSlack - size);
      limit = std::min(limit, 1 + static_cast<size_t>(spare / LinePitch()));
    }
    return limit;
  }

  Typeface FaceOf(const StyledCharacter& character) const {
    return character.bold && format.face == Typeface::Body ? Typeface::BodyBold : format.face;
  }

  float Advance(const StyledCharacter& character) const {
    return Fonts::Advance(FaceOf(character), character.code) * size;
  }

  // None before a mark, which is drawn against its letter.
  float GapBefore(Line line, size_t index) const {
    if (index == 0 || IsCombiningMark(line[index].code)) return 0;
    return spacing + Fonts::Kerning(FaceOf(line[index]), line[index - 1].code, line[index].code) * size;
  }

  float Width(Line line) const {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i)
      width += GapBefore(line, i) + Advance(line[i]);
    return width;
  }

  Line TakeLine(Line& rest) {
    const Line text = rest;
    float width = 0;
    size_t wordStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i].code == '\n') {
        rest = text.subspan(i + 1);
        return text.first(i);
      }
      width += GapBefore(text, i) + Advance(text[i]);
      if (i > 0 && text[i].code != ' ' && IsTooWide(width)) {
        brokeWord |= wordStart == 0;
        size_t end = wordStart > 0 ? wordStart : i;
        // A letter keeps its marks on its own line.
        while (end > 1 && IsCombiningMark(text[end].code))
          --end;
        rest = text.subspan(end);
        return WithoutTrailingSpaces(text.first(end));
      }
      if (EndsWord(text[i].code)) wordStart = i + 1;
    }
    rest = {};
    return IsTooWide(width) ? WithoutTrailingSpaces(text) : text;
  }

  void CutShort() {
    lines.resize(LineLimit());
    shortened.assign(lines.back().begin(), lines.back().end());
    StyledCharacter ellipsis = shortened.empty() ? StyledCharacter{} : shortened.back();
    ellipsis.code = kEllipsis;
    shortened.push_back(ellipsis);
    while (shortened.size() > 1 && IsTooWide(Width(shortened)))
      shortened.erase(shortened.end() - 2);
    lines.back() = shortened;
  }

  void Place(Line line, glm::vec2 pen, std::vector<PlacedGlyph>& glyphs) const {
    for (size_t i = 0; i < line.size(); ++i) {
      pen.x += GapBefore(line, i);
      glyphs.push_back({line[i], FaceOf(line[i]), pen, Advance(line[i])});
      pen.x += glyphs.back().advance;
    }
  }

  Line whole;
  const TextFormat& format;
  float size;
  float spacing;
  std::vector<Line>& lines;
  StyledText& shortened;
  bool brokeWord = false;
};

}  // namespace

void LayOutText(const StyledText& read, const TextFormat& format, TextLayout& into) {
  // Only scratch, emptied by each attempt.
  thread_local std::vector<Line> lines;
  thread_local StyledText shortened;
  thread_local StyledText joined;
  // Arabic letters are measured and broken into lines in the forms in which they are drawn.
  const bool isJoined = HasArabicLetters(read);
  if (isJoined) JoinArabicLetters(read, joined);
  const StyledText& text = isJoined ? joined : read;
  int size = format.size;
  if (format.box.y > 0) size = std::min(size, std::max(static_cast<int>(format.box.y), format.smallestSize));
  for (;; --size) {
    Typesetter attempt(text, format, size, lines, shortened);
    if (attempt.Fits() || size <= std::max(format.smallestSize, 1)) return attempt.Finish(into);
  }
}

TextLayout LayOutText(const StyledText& text, const TextFormat& format) {
  TextLayout layout;
  LayOutText(text, format, layout);
  return layout;
}

}  // namespace engine
