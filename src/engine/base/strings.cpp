/*
 * Cuts, joins, trims and expands byte strings without regard to their encoding. Trim returns a
 * view into its argument, which must outlive it, while the functions that build text return
 * copies. ExpandBraces works by recursion and leaves the inside of a brace group to Alternatives,
 * which falls back on Split.
 */
#include "engine/base/strings.h"

#include <fmt/core.h>

namespace engine {
namespace {

std::vector<std::string> Alternatives(std::string_view group) {
  const size_t dots = group.find("..");
  if (dots == group.npos) return Split(group, ',');
  const std::string first(group.substr(0, dots));
  const int last = std::stoi(std::string(group.substr(dots + 2)));
  // A leading zero sets the width: "01..12" gives 01, 02 up to 12, while "8..10" gives 8, 9, 10.
  const size_t width = first.starts_with('0') ? first.size() : 1;
  std::vector<std::string> numbers;
  // A range that runs downwards gives no numbers, and then the whole pattern expands to no names.
  for (int n = std::stoi(first); n <= last; ++n)
    numbers.push_back(fmt::format("{:0{}}", n, width));
  return numbers;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += separator;
    text += pieces[i];
  }
  return text;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at the start for ever, so it leaves the text as it is.
  // Replacements are not searched again.
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;
       text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

std::vector<std::string> ExpandBraces(std::string_view pattern) {
  const size_t open = pattern.find('{');
  // Without an opening brace this search starts at npos and fails too, so one check covers both.
  // Groups do not nest: the first closing brace ends the group.
  const size_t close = pattern.find('}', open);
  if (close == pattern.npos) return {std::string(pattern)};
  const std::vector<std::string> tails = ExpandBraces(pattern.substr(close + 1));
  std::vector<std::string> names;
  for (const std::string& middle : Alternatives(pattern.substr(open + 1, close - open - 1))) {
    for (const std::string& tail : tails)
      names.push_back(std::string(pattern.substr(0, open)) + middle + tail);
  }
  return names;
}

}  // namespace engine
