// A screen full of bullets that rise through 100 weaving targets and are replaced at the top: once on the
// engine, and once on plain arrays to show what the engine costs.
#pragma once

#include <functional>

namespace bench {

// Each call plays one frame.
using Frame = std::function<void()>;

// Only one at a time, since it holds a Run.
Frame EngineSwarm(int bullets);
Frame BareSwarm(int bullets);

}  // namespace bench
