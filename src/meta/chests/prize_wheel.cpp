/*
 * Turns the wheel by easing its object's local angle from a start to an end value over real time.
 * StartSpin draws an index by weight and passes it to SpinTo, which fixes both angles. OnFrame
 * moves between them until Finish, which Stop can also reach, snaps to the slot's angle and raises
 * the event. The field chosen holds the state: 0 or above means spinning.
 */
#include "meta/chests/prize_wheel.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "meta/rewards/draw.h"

namespace korvane {

void PrizeWheel::Describe(Schema<PrizeWheel>& s) {
  s.Base<Component>().Fields(FIELD(slots).Required(), FIELD(radius), FIELD(turns), FIELD(duration));
}
REGISTER_COMPONENT(PrizeWheel);

// Slot i sits i steps clockwise from the top, upright towards the rim.
void PrizeWheel::OnCreated() {
  weights.assign(slots.size(), 1);
  const float step = 360.f / std::max<float>(1, slots.size());
  for (int index = 0; index < SlotCount(); ++index) {
    const float angle = -step * index;
    const float radians = glm::radians(angle);
    slots[index]->SetLocalPosition({-std::sin(radians) * radius, std::cos(radians) * radius, 0});
    slots[index]->SetLocalAngle(angle);
  }
}

void PrizeWheel::OnEnabled() {
  onStartPlaying.Raise();
}

float PrizeWheel::RestingAngle(int index) const {
  return 360.f / std::max<float>(1, slots.size()) * index;
}

bool PrizeWheel::StartSpin() {
  if (IsSpinning()) return false;
  const int index = Draw::ByWeight(weights);
  if (index < 0) return false;
  SpinTo(index);
  return true;
}

void PrizeWheel::SpinTo(int index) {
  chosen = index;
  elapsed = 0;
  fromAngle = std::fmod(object->LocalAngle(), 360.f);
  // Clockwise is a falling angle: land on the slot after whole turns.
  toAngle = RestingAngle(index) - 360.f * static_cast<float>(turns);
  // With 8 slots, index 2, 5 turns and a start at 0, the first value is 90 - 1800 = -1710, less
  // than five whole turns away, so it drops to -2070.
  while (toAngle > fromAngle - 360.f * static_cast<float>(turns))
    toAngle -= 360.f;
}

void PrizeWheel::OnFrame() {
  if (!IsSpinning()) return;
  elapsed += Time::Delta(TimeKind::Real);
  const float progress = std::min(elapsed / duration, 1.f);
  const float eased = 1 - std::pow(1 - progress, 3.f);
  object->SetLocalAngle(fromAngle + (toAngle - fromAngle) * eased);
  if (progress >= 1) Finish();
}

void PrizeWheel::Stop() {
  if (IsSpinning()) Finish();
}

void PrizeWheel::Finish() {
  // Cleared before the event is raised, so a listener can start the next spin at once.
  const int index = std::exchange(chosen, -1);
  object->SetLocalAngle(RestingAngle(index));
  onSpinEnd.Raise(index);
}

}  // namespace korvane
