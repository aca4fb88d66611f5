// The random draws that boss assault and the extra modes share.
#pragma once

#include <span>
#include <vector>

#include "core/device_types.h"

namespace korvane::save {

struct AmountRange {
  int least;
  int most;
};

// A position in `weights`, which add up to 100.
int DrawTier(std::span<const int> weights);
int DrawAmount(AmountRange range);
// Rounded up to a whole hundred.
int DrawGold(AmountRange range);

// The first aircraft, then three different ones from the flyable types up to `last`.
std::vector<int> DrawAllowedAircraft(AircraftTypeEnum last);

}  // namespace korvane::save
