// The order in which a line's characters are seen, where a name or a chat line holds a script written from
// right to left (Hebrew, Arabic): such a run is drawn from right to left, the numbers in it from left to
// right. A text wholly in such a script runs from right to left; one with any letter written from left to
// right runs as the game's languages do, so that a letter of ours that begins with such a name keeps its
// words in their places. Another's text that ours holds (EscapeMarkup) is an isolate: it runs by the same
// rule, as it would alone, and counts as one neutral among our words, so that "محمد, 12:00" keeps the time
// after the name. A reduced form of the Unicode bidirectional algorithm, without embeddings or
// overrides, which nothing of ours writes.
#pragma once

#include <span>

#include "engine/text/markup.h"

namespace engine {

// Whether any character of the text is written from right to left; a text without one is seen as it is read.
bool HasRightToLeft(std::span<const StyledCharacter> text);
// Whether a text's lines run from right to left: it has letters of such a script and none of another, of
// its own, where it is ours.
bool RunsRightToLeft(std::span<const StyledCharacter> text);
// A line of such a text in the order in which it is seen, from left to right, its brackets turned where they
// face the other way.
void InSeenOrder(std::span<const StyledCharacter> line, bool rightToLeft, StyledText& seen);

}  // namespace engine
