// The marks that a label understands: [rrggbb] and [rrggbbaa] start a colour and [-] returns to the
// one before; [b]..[/b] is bold and [u]..[/u] underlined. Any other bracket is ordinary text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StyledCharacter {
  char32_t code = 0;
  std::optional<uint32_t> rgba;  // absent: the label's own colour
  bool bold = false;
  bool underlined = false;
  // Of another's text that ours holds (EscapeMarkup), which runs in its own direction.
  bool anothers = false;
};

using StyledText = std::vector<StyledCharacter>;

StyledText ParseMarkup(std::string_view text);
StyledText LiteralText(std::string_view text);
// The same into a text that is kept, which allocates nothing once it has grown to the longest text.
void ParseMarkup(std::string_view text, StyledText& into);
void LiteralText(std::string_view text, StyledText& into);

// The characters that a reader sees.
std::string StripMarkup(std::string_view text);
// Makes another player's or a server's text safe to put between marks of our own, and marks it as another's.
std::string EscapeMarkup(std::string_view text);
// What a reader sees of our own words: each text put in by EscapeMarkup is a "|", which is no word.
std::string OwnText(std::string_view text);

}  // namespace engine
