#include "engine/text/arabic_forms.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr char32_t kFirstLetter = 0x0621;
constexpr char32_t kLam = 0x0644;
constexpr char32_t kTatweel = 0x0640;

// Of each letter from hamza to yeh, its form alone, and how many forms follow it there: at a word's end, at
// its start and between two. A letter with two joins only the letter before it; one with none joins neither.
struct Forms {
  char32_t alone = 0;
  int count = 0;
};
constexpr std::array<Forms, 0x064A - kFirstLetter + 1> kForms = {{
    {0xFE80, 1}, {0xFE81, 2}, {0xFE83, 2}, {0xFE85, 2}, {0xFE87, 2}, {0xFE89, 4}, {0xFE8D, 2},  // 0621-0627
    {0xFE8F, 4}, {0xFE93, 2}, {0xFE95, 4}, {0xFE99, 4}, {0xFE9D, 4}, {0xFEA1, 4}, {0xFEA5, 4},  // 0628-062E
    {0xFEA9, 2}, {0xFEAB, 2}, {0xFEAD, 2}, {0xFEAF, 2}, {0xFEB1, 4}, {0xFEB5, 4}, {0xFEB9, 4},  // 062F-0635
    {0xFEBD, 4}, {0xFEC1, 4}, {0xFEC5, 4}, {0xFEC9, 4}, {0xFECD, 4}, {},          {},           // 0636-063C
    {},          {},          {},          {},          {0xFED1, 4}, {0xFED5, 4}, {0xFED9, 4},  // 063D-0643
    {0xFEDD, 4}, {0xFEE1, 4}, {0xFEE5, 4}, {0xFEE9, 4}, {0xFEED, 2}, {0xFEEF, 2}, {0xFEF1, 4},  // 0644-064A
}};

// The letters that Persian and Urdu write beyond these, in the block's order, with their forms as above.
// Noon ghunna's block has it alone and at a word's end only, where Urdu writes it.
constexpr std::pair<char32_t, Forms> kFurtherForms[] = {
    {0x0679, {0xFB66, 4}}, {0x067E, {0xFB56, 4}}, {0x0686, {0xFB7A, 4}}, {0x0688, {0xFB88, 2}},
    {0x0691, {0xFB8C, 2}}, {0x0698, {0xFB8A, 2}}, {0x06A9, {0xFB8E, 4}}, {0x06AF, {0xFB92, 4}},
    {0x06BA, {0xFB9E, 2}}, {0x06BE, {0xFBAA, 4}}, {0x06C0, {0xFBA4, 2}}, {0x06C1, {0xFBA6, 4}},
    {0x06CC, {0xFBFC, 4}}, {0x06D2, {0xFBAE, 2}}, {0x06D3, {0xFBB0, 2}},
};

// Lam and the alef after it, as one letter alone; its form at a word's end follows it.
constexpr std::pair<char32_t, char32_t> kLamAlef[] = {
    {0x0622, 0xFEF5}, {0x0623, 0xFEF7}, {0x0625, 0xFEF9}, {0x0627, 0xFEFB}};

const Forms* FormsOf(char32_t code) {
  if (code < kFirstLetter) return nullptr;
  if (code - kFirstLetter < kForms.size()) {
    const Forms& forms = kForms[code - kFirstLetter];
    return forms.count > 0 ? &forms : nullptr;
  }
  for (const auto& [letter, forms] : kFurtherForms) {
    if (letter == code) return &forms;
  }
  return nullptr;
}

bool JoinsNext(char32_t code) {
  const Forms* forms = FormsOf(code);
  return code == kTatweel || (forms && forms->count == 4);
}

bool JoinsPrevious(char32_t code) {
  const Forms* forms = FormsOf(code);
  return code == kTatweel || (forms && forms->count >= 2);
}

char32_t LamAlefOf(char32_t alef) {
  for (const auto& [letter, alone] : kLamAlef) {
    if (letter == alef) return alone;
  }
  return 0;
}

// The letters on either side of `at`, passing over the vowel signs and other marks between, or 0 at the
// text's edge.
char32_t LetterBefore(std::span<const StyledCharacter> text, size_t at) {
  while (at > 0) {
    if (!IsCombiningMark(text[--at].code)) return text[at].code;
  }
  return 0;
}

char32_t LetterAfter(std::span<const StyledCharacter> text, size_t at) {
  while (++at < text.size()) {
    if (!IsCombiningMark(text[at].code)) return text[at].code;
  }
  return 0;
}

}  // namespace

bool HasArabicLetters(std::span<const StyledCharacter> text) {
  return std::ranges::any_of(text, [](const StyledCharacter& each) { return FormsOf(each.code) != nullptr; });
}

void JoinArabicLetters(std::span<const StyledCharacter> text, StyledText& joined) {
  joined.clear();
  for (size_t at = 0; at < text.size(); ++at) {
    joined.push_back(text[at]);
    const Forms* forms = FormsOf(text[at].code);
    if (!forms) continue;
    const bool afterJoining = JoinsNext(LetterBefore(text, at));
    const char32_t lamAlef = text[at].code == kLam && at + 1 < text.size() ? LamAlefOf(text[at + 1].code) : 0;
    if (lamAlef != 0) {
      joined.back().code = lamAlef + (afterJoining ? 1 : 0);
      ++at;
      continue;
    }
    const bool beforeJoining = forms->count == 4 && JoinsPrevious(LetterAfter(text, at));
    // Alone, at the end, at the start, between: the forms' order.
    const int form = afterJoining && forms->count >= 2 ? (beforeJoining ? 3 : 1) : (beforeJoining ? 2 : 0);
    joined.back().code = forms->alone + form;
  }
}

}  // namespace engine
