#include "engine/tween/motion.h"

#include "engine/content/schema.h"
#include "engine/scene/run.h"
#include "engine/time/local_clock.h"
#include "engine/ui/panel.h"

namespace engine {
namespace {

// In the order of their enabling. A disabled one leaves a gap until the next frame closes it.
std::vector<Motion*> enabledMotions;
RUN_WIDE(enabledMotions);

ON_PHASE(Animation) {
  Motion::AdvanceAll();
}

}  // namespace

void Motion::Describe(Schema<Motion>& s) {
  s.Base<Component>().Fields(FIELD(realTime));
}

void Motion::AdvanceAll() {
  for (size_t i = 0, count = enabledMotions.size(); i < count; ++i) {
    Motion* motion = enabledMotions[i];
    const float delta = motion ? motion->Delta() : 0;
    if (delta > 0) Guarded(motion, [&] { motion->Advance(delta); });
  }
  std::erase(enabledMotions, nullptr);
  for (size_t i = 0; i < enabledMotions.size(); ++i)
    enabledMotions[i]->slot = static_cast<int>(i);
}

void Motion::OnEnabled() {
  slot = static_cast<int>(enabledMotions.size());
  enabledMotions.push_back(this);
  isInPanel = static_cast<bool>(object->GetComponentInParent<Panel>());
  clock = object->GetComponentInParent<LocalClock>();
}

void Motion::OnDisabled() {
  enabledMotions.at(slot) = nullptr;
}

float Motion::Delta() const {
  if (realTime.value_or(isInPanel)) return Time::kRealDelta;
  return clock ? clock->Delta() : Time::Delta();
}

}  // namespace engine
