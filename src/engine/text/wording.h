// What a text on screen must never read like, whatever its layout: a count of four digits or more without its
// thousands grouped ("1000" for "1.000"), a count other than 1 beside a name in its singular ("40 gem"), a
// name from the code (a CamelCase word or a text's key), and in a translation, words that only the English
// texts use. The tables of the texts say which names have a plural and which words are English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A line for each flaw of a text as the player reads it, in the current language.
std::vector<std::string> WordingFlaws(std::string_view shown);

}  // namespace engine
