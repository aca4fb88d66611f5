// A button that cannot be used now, but still answers a tap with the reason, is drawn greyed like a disabled
// one, so that it does not look like an invitation.
#pragma once

#include "core/prelude.h"

namespace korvane {

void ShowUsable(Object& button, bool usable);

}  // namespace korvane
