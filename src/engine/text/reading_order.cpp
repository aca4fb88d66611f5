#include "engine/text/reading_order.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/text/utf8.h"

namespace engine {
namespace {

enum class Strength { Left, Right, Number, Neutral, Mark };

bool IsWithin(char32_t code, char32_t first, char32_t last) {
  return code >= first && code <= last;
}

bool IsRightToLeftScript(char32_t code) {
  return IsWithin(code, 0x0590, 0x08FF) || IsWithin(code, 0xFB1D, 0xFDFF) || IsWithin(code, 0xFE70, 0xFEFF) ||
         IsWithin(code, 0x10800, 0x10FFF) || IsWithin(code, 0x1E800, 0x1EFFF);
}

// Spaces, punctuation and symbols, which take the direction of the letters around them; emoji among them.
bool IsNeutral(char32_t code) {
  if (code < 0x80) return !IsWithin(code | 0x20, 'a', 'z');
  return IsWithin(code, 0x80, 0xBF) || code == 0xD7 || code == 0xF7 || IsWithin(code, 0x2000, 0x2BFF) ||
         IsWithin(code, 0x3000, 0x303F) || IsWithin(code, 0xFE30, 0xFE4F) || IsWithin(code, 0xFF00, 0xFF0F) ||
         code >= 0x1F000;
}

Strength StrengthOf(char32_t code) {
  if (IsWithin(code, '0', '9') || IsWithin(code, 0x0660, 0x0669) || IsWithin(code, 0x06F0, 0x06F9))
    return Strength::Number;
  // A mark that sits on the letter before it takes that letter's direction.
  if (IsCombiningMark(code)) return Strength::Mark;
  if (IsRightToLeftScript(code)) return Strength::Right;
  return IsNeutral(code) ? Strength::Neutral : Strength::Left;
}

// The marks that join the parts of a time, a date or a grouped or decimal count.
bool IsNumberSeparator(char32_t code) {
  return code == '.' || code == ',' || code == ':' || code == '/' || code == '-' || code == '+';
}

// The marks that stand before or after a number as part of it: "50%", "$5".
bool IsNumberTerminator(char32_t code) {
  return code == '%' || code == '$' || code == '#' || code == 0xB0 || code == 0xA2 || code == 0xA3 ||
         code == 0xA5 || code == 0x20AC || code == 0x2030;
}

// A number counts as written from right to left beside the neutrals around it.
Strength AsStrong(Strength strength) {
  return strength == Strength::Left ? Strength::Left : Strength::Right;
}

char32_t Mirrored(char32_t code) {
  constexpr std::pair<char32_t, char32_t> kPairs[] = {
      {'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}, {0xAB, 0xBB}};
  for (const auto& [open, close] : kPairs) {
    if (code == open) return close;
    if (code == close) return open;
  }
  return code;
}

// The marks that belong to a number take its direction: one separator between two digits, "12:00" and
// "2.500", and the signs before or after it, "50%" and "$5", which would otherwise be seen on its other side.
void JoinNumberMarks(std::span<const StyledCharacter> line, std::vector<Strength>& strengths) {
  const auto isNumber = [&](size_t at) { return strengths[at] == Strength::Number; };
  for (size_t at = 1; at + 1 < line.size(); ++at) {
    if (isNumber(at - 1) && isNumber(at + 1) && IsNumberSeparator(line[at].code))
      strengths[at] = Strength::Number;
  }
  for (size_t at = 1; at < line.size(); ++at) {
    if (isNumber(at - 1) && IsNumberTerminator(line[at].code)) strengths[at] = Strength::Number;
  }
  for (size_t at = line.size(); at > 1; --at) {
    if (isNumber(at - 1) && IsNumberTerminator(line[at - 2].code)) strengths[at - 2] = Strength::Number;
  }
}

// Each character's direction, its neutrals and numbers resolved. Of a text of ours, another's that it holds
// counts as one neutral, which takes the direction of our words around it, as they take none of its own.
std::vector<Strength> ResolvedStrengths(std::span<const StyledCharacter> line, bool rightToLeft,
                                        bool anothers) {
  const Strength outer = rightToLeft ? Strength::Right : Strength::Left;
  std::vector<Strength> strengths(line.size());
  Strength lastStrong = outer;
  for (size_t at = 0; at < line.size(); ++at) {
    Strength strength = line[at].anothers == anothers ? StrengthOf(line[at].code) : Strength::Neutral;
    if (strength == Strength::Mark) strength = at > 0 ? strengths[at - 1] : Strength::Neutral;
    // A number after a letter written from left to right is part of its run.
    if (strength == Strength::Number && lastStrong == Strength::Left) strength = Strength::Left;
    if (strength == Strength::Left || strength == Strength::Right) lastStrong = strength;
    strengths[at] = strength;
  }
  JoinNumberMarks(line, strengths);
  for (size_t start = 0; start < line.size();) {
    if (strengths[start] != Strength::Neutral) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < line.size() && strengths[end] == Strength::Neutral)
      ++end;
    const Strength before = start > 0 ? AsStrong(strengths[start - 1]) : outer;
    const Strength after = end < line.size() ? AsStrong(strengths[end]) : outer;
    std::fill(strengths.begin() + start, strengths.begin() + end, before == after ? before : outer);
    start = end;
  }
  return strengths;
}

// Into `levels`, those of the characters of a stretch, ours or another's, from its `base`: letters written
// from left to right stand at an even level, the others at an odd one; a number is always read from left to
// right, inside the run that holds it.
void AddLevels(std::span<const StyledCharacter> stretch, bool rightToLeft, int base, bool anothers,
               std::span<int> levels) {
  const std::vector<Strength> strengths = ResolvedStrengths(stretch, rightToLeft, anothers);
  const int outer = rightToLeft ? 1 : 0;
  for (size_t at = 0; at < stretch.size(); ++at) {
    if (stretch[at].anothers != anothers) continue;
    const Strength strength = strengths[at];
    const int level = strength == Strength::Right ? 1 : strength == Strength::Number || outer == 1 ? 2 : 0;
    levels[at] = base + level - outer;
  }
}

// Whether the letters of a stretch, ours or another's as `anothers` says, are of a script written from right
// to left, and there is one.
bool IsWhollyRightToLeft(std::span<const StyledCharacter> stretch, bool anothers) {
  bool rightToLeft = false;
  for (const StyledCharacter& each : stretch) {
    if (each.anothers != anothers) continue;
    if (StrengthOf(each.code) == Strength::Left) return false;
    rightToLeft |= IsRightToLeftScript(each.code);
  }
  return rightToLeft;
}

}  // namespace

bool HasRightToLeft(std::span<const StyledCharacter> text) {
  return std::ranges::any_of(text,
                             [](const StyledCharacter& each) { return IsRightToLeftScript(each.code); });
}

bool RunsRightToLeft(std::span<const StyledCharacter> text) {
  // Of a text of ours, our own letters alone: a name that it holds sets the direction of its lines no more
  // than our words set that of the name.
  return IsWhollyRightToLeft(text, false);
}

void InSeenOrder(std::span<const StyledCharacter> line, bool rightToLeft, StyledText& seen) {
  const int outer = rightToLeft ? 1 : 0;
  std::vector<int> levels(line.size());
  AddLevels(line, rightToLeft, outer, false, levels);
  // Another's text that ours holds runs as a text of its own would, one level or two above ours.
  for (size_t start = 0; start < line.size();) {
    if (!line[start].anothers) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < line.size() && line[end].anothers)
      ++end;
    const auto stretch = line.subspan(start, end - start);
    const bool stretchRightToLeft = IsWhollyRightToLeft(stretch, true);
    // The least level above ours that is odd for right to left, even for left to right.
    int base = outer + 1;
    if (base % 2 != (stretchRightToLeft ? 1 : 0)) ++base;
    AddLevels(stretch, stretchRightToLeft, base, true, std::span(levels).subspan(start, end - start));
    start = end;
  }
  for (size_t at = line.size(); at > 0 && line[at - 1].code == ' '; --at)
    levels[at - 1] = outer;
  std::vector<size_t> order(line.size());
  std::iota(order.begin(), order.end(), 0);
  const int highest = levels.empty() ? 0 : *std::ranges::max_element(levels);
  // From the highest level down, each stretch at that level or above is turned round.
  for (int level = highest; level >= 1; --level) {
    for (size_t start = 0; start < order.size();) {
      if (levels[order[start]] < level) {
        ++start;
        continue;
      }
      size_t end = start;
      while (end < order.size() && levels[order[end]] >= level)
        ++end;
      std::reverse(order.begin() + start, order.begin() + end);
      start = end;
    }
  }
  seen.clear();
  for (const size_t at : order) {
    seen.push_back(line[at]);
    if (levels[at] % 2 == 1) seen.back().code = Mirrored(seen.back().code);
  }
}

}  // namespace engine
