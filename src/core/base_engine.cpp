/*
 * Converts an engine to and from its saved text and ranks engines by value. ToString and ToEngine
 * must keep the same order of pieces, or saved engines would be read wrongly.
 */
#include "core/base_engine.h"

#include <tuple>

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"

namespace korvane {

BaseEngine::BaseEngine(std::string id, int starLevel, EngineRarity rarity, int index, EngineTypeEnum type)
    : ID(std::move(id)), StarLevel(starLevel), Rarity(rarity), Index(index), Type(type) {}

BaseEngine::BaseEngine(std::string id, int starLevel, EngineRarity rarity, EngineTypeEnum type)
    : BaseEngine(std::move(id), starLevel, rarity, 0, type) {}

// The ID must hold no underscore, since it would shift every piece after it when the text is
// split.
std::string BaseEngine::ToString() const {
  return fmt::format("{}_{}_{}_{}_{}", ID, StarLevel, ToInt(Rarity), Index, ToInt(Type));
}

bool BaseEngine::MoreValuableThan(const BaseEngine& other) const {
  // Rarity 3 with 1 star beats rarity 2 with 5. On a full tie neither engine is the more valuable.
  return std::tie(Rarity, StarLevel) > std::tie(other.Rarity, other.StarLevel);
}

std::optional<BaseEngine> ToEngine(std::string_view text) {
  constexpr std::size_t kPieces = 5;
  if (text.empty()) return std::nullopt;
  const std::vector<std::string> pieces = Split(text, '_');
  if (pieces.size() < kPieces) {
    Log::Error("String engine cannot be splitted");
    return std::nullopt;
  }
  const auto number = [&](int place) { return ParseInt(pieces[place]).value_or(0); };
  // "7_3_2_4_1" gives ID "7", 3 stars, rarity 2, slot 4 and type 1. Pieces after the fifth are
  // ignored.
  return BaseEngine(pieces[0], number(1), EngineRarity(number(2)), number(3), EngineTypeEnum(number(4)));
}

}  // namespace korvane
