// Masks rude words in names and chat.
#include <utility>

#include "core/prelude.h"
#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/text/utf8.h"
#include "online/cache_pvp.h"
#include "online/state/online_state.h"

namespace korvane {

std::string CachePvp::Output(std::string_view input) {
  constexpr std::u32string_view kMask = U"***";
  // Whole characters, so that a place in the lower-case copy is the same place in the text.
  std::u32string text = DecodeUtf8(input);
  std::u32string lower = DecodeUtf8(Utf8Lower(input));
  for (const std::string& filter : Online().config.wordFilter) {
    if (filter.empty()) continue;
    const std::u32string word = DecodeUtf8(filter);
    for (size_t at = lower.find(word); at != lower.npos; at = lower.find(word, at + kMask.size())) {
      text.replace(at, word.size(), kMask);
      lower.replace(at, word.size(), kMask);
    }
  }
  return EncodeUtf8(text);
}

void CachePvp::ReadWordFilter() {
  ServerConfig& config = Online::Edit().config;
  if (std::exchange(config.wordFilterRead, true)) return;
  const std::string words = ReadFile(Folders::Content() + "/settings/filter.txt").value();
  config.wordFilter = Split(Utf8Lower(ReplaceAll(words, "\n", "")), '|');
}

}  // namespace korvane
