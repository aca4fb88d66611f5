// Arabic letters take the form that their place in a word asks (alone, at its end, at its start or between
// two), and lam followed by alef becomes one letter. The fonts draw each form as a letter of its own, so a
// text is drawn joined once its letters are these forms. The letters of the Arabic alphabet itself are
// joined; the others of its block (Persian's and Urdu's own) stand alone, as they did.
#pragma once

#include "engine/text/markup.h"

namespace engine {

// Whether any letter of the text changes its form.
bool HasArabicLetters(std::span<const StyledCharacter> text);
// Into `joined`, emptied first: the text with each such letter in its form, in the order read.
void JoinArabicLetters(std::span<const StyledCharacter> text, StyledText& joined);

}  // namespace engine
