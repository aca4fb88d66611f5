// What a text on screen must never read like, whatever its layout: a count of four digits or more without its
// thousands grouped ("1000" for "1.000"), a count other than 1 beside a name in its singular ("40 gem"), a
// name from the code (a CamelCase word or a text's key), two spaces in a row, a number's decimals after
// another mark than its language's ("66.67%" in Spanish), a character that no font draws, which shows as a
// box, and in a translation, English.
// The tables of the texts say which names have a plural: an item's name, a count's choice of words, and any
// word of a table whose plural the tables also use ("character", "characters"). content/text/wording.yaml
// holds what the tables cannot say: the words that a translation shares with English, and the few pieces of
// text that the game's rules fix as they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A line for each flaw of a text as the player reads it, in the current language.
std::vector<std::string> WordingFlaws(std::string_view shown);

// A line for each flaw of a text of a translation's tables, shown or not: English in it, a word for a thing
// that its tables call otherwise, or what it reads wrong whatever fills its placeholders (two spaces in a
// row, a space before a colon, a literal count beside the wrong form of its name). `drive content` judges
// every text so, which reaches the texts that no play shows.
std::vector<std::string> TranslationFlaws(std::string_view text, const std::string& language);

}  // namespace engine
