// Text is UTF-8 everywhere. These work on whole characters, and never depend on the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Into a string that is kept, emptied first.
void DecodeUtf8(std::string_view text, std::u32string& into);
std::string EncodeUtf8(std::u32string_view characters);

int Utf8Length(std::string_view text);
// The first `count` characters, or fewer where the cut would part a letter from a mark that goes with it, or
// the halves of a flag.
std::string Utf8Prefix(std::string_view text, int count);
// A mark that goes with the character before it: an accent, a vowel sign, a variation selector, a joiner or
// an emoji's skin tone, each drawn with that character.
bool IsCombiningMark(char32_t code);

char32_t UpperCase(char32_t character);
std::string Utf8Upper(std::string_view text);
std::string Utf8Lower(std::string_view text);

}  // namespace engine
