// The records of the kit's sample turns that give each enemy a place of its own.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "game/fight/mini_turn.h"

namespace korvane {

// One spawn offset per enemy, from the turn's position; a battleship's guns sit at them on its body.
struct MiniTurnEx2 : MiniTurn {
  static void Describe(Schema<MiniTurnEx2>& s) { s.Base<MiniTurn>().Fields(FIELD(startPosition)); }

  std::vector<Vec2> startPosition;
};

// Gives a record without places the turn's own, (0, 0), and counts the places of all the records.
template <class Record>
int FillAndCountPlaces(std::vector<Record>& records, std::vector<Vec2> Record::* places) {
  int count = 0;
  for (Record& record : records) {
    std::vector<Vec2>& list = record.*places;
    if (list.empty()) list.push_back(Vec2{0});
    count += static_cast<int>(list.size());
  }
  return count;
}

}  // namespace korvane
