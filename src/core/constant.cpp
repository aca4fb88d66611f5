/*
 * Finds the flag for a language, first in a short table of exceptions and then by the language's
 * own code.
 */
#include "core/constant.h"

#include <utility>

#include "core/prelude.h"
#include "engine/text/localization.h"

namespace korvane {

std::string SpriteNameConst::GetLanguageFlagCode(std::string_view language) {
  // Flags go by country, whose code is not always the language's.
  constexpr std::pair<std::string_view, const char*> kCountries[] = {{"Chinese (Simplified)", "cn"},
                                                                     {"English", "gb-eng"},
                                                                     {"Japanese", "jp"},
                                                                     {"Korean", "kr"},
                                                                     {"Vietnamese", "vn"}};
  for (const auto& [name, code] : kCountries) {
    // The match is exact, capitals and brackets included. "Japanese" gives "jp" from the table,
    // while its language code would be "ja".
    if (name == language) return code;
  }
  // A language missing from the table needs a flag that is named by its language code.
  return Localization::LanguageCode(language);
}

}  // namespace korvane
