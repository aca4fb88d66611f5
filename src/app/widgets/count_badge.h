// A count on a badge, whose art stretches sideways.
#pragma once

#include <cstdint>

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

// The badge, the label's parent, is round for a count that fits it and widens for a longer one, so that
// every count shows whole.
void ShowBadgeCount(const Ref<Label>& label, int64_t count);

}  // namespace korvane
