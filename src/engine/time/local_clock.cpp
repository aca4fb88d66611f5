/*
 * Keeps one scale for each clock's name, entered at 1 when the name is first asked for or set. A
 * LocalClock holds on to the address of its entry, so the resets between scenes and at a run's end
 * write 1 into the entries and leave the map as it is.
 */
#include "engine/time/local_clock.h"

#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"

namespace engine {
namespace {

// Entries are never removed: components point at them.
StringMap<float> scales;

float& ScaleOf(std::string_view clock) {
  const auto found = scales.find(clock);
  return found != scales.end() ? found->second : scales.emplace(clock, 1.f).first->second;
}

void ResetClocks() {
  for (auto& [clock, scale] : scales)
    scale = 1;
}

}  // namespace

ON_PHASE(BetweenScenes) {
  ResetClocks();
}

ON_RUN_END {
  ResetClocks();
}

float Clocks::Scale(std::string_view clock) {
  return ScaleOf(clock);
}

void Clocks::SetScale(std::string_view clock, float scale) {
  ScaleOf(clock) = scale;
}

float LocalClock::Scale() const {
  if (!scale) scale = &ScaleOf(clock);
  return *scale;
}

void LocalClock::Describe(Schema<LocalClock>& s) {
  s.Fields(FIELD(clock).Required());
}
REGISTER_COMPONENT(LocalClock);

}  // namespace engine
