/*
 * Cuts spreadsheet text into rows and then cells in one pass, so blank text still gives one row.
 */
#include "core/tables/config_utils.h"

namespace korvane {

std::vector<std::vector<std::string>> ConfigUtils::ParseConfig(std::string_view cfg) {
  constexpr std::string_view kRowEnd = "\r\n";
  std::vector<std::vector<std::string>> rows;
  std::string_view rest = engine::Trim(cfg);
  while (true) {
    const size_t end = rest.find(kRowEnd);
    // On the last row end is npos, and substr then takes all that is left.
    rows.push_back(engine::Split(rest.substr(0, end), '\t'));
    if (end == rest.npos) return rows;
    rest.remove_prefix(end + kRowEnd.size());
  }
}

}  // namespace korvane
