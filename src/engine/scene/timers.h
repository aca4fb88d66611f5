// Calls that the engine makes later. Unlike routines they go on while their owner is inactive, and end
// only when they are cancelled or it is destroyed.
#pragma once

#include <functional>

#include "engine/base/time.h"
#include "engine/scene/event.h"

namespace engine {

// From the next frame on.
Subscription EveryFrame(Owner owner, std::function<void()> callback);
// Once, and never in the frame that asked.
Subscription AfterSeconds(Owner owner, float seconds, std::function<void()> callback,
                          TimeKind kind = TimeKind::Scaled);

}  // namespace engine
