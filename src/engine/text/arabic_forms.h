// Arabic letters take the form that their place in a word asks (alone, at its end, at its start or between
// two), and lam followed by alef becomes one letter. The fonts draw each form as a letter of its own, so a
// text is drawn joined once its letters are these forms. The letters of the Arabic alphabet are joined, and
// those that Persian and Urdu add; the block's others stand alone.
#pragma once

#include "engine/text/markup.h"

namespace engine {

// Whether any letter of the text changes its form.
bool HasArabicLetters(std::span<const StyledCharacter> text);
// Into `joined`, emptied first: the text with each such letter in its form, in the order read.
void JoinArabicLetters(std::span<const StyledCharacter> text, StyledText& joined);

}  // namespace engine
