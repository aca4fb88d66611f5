/*
 * Moves, turns and stretches an object along sine waves, on top of whatever transform it already
 * has. Advance adds up the time, samples the waves at a delayed moment and hands the totals to
 * Show, which applies only the difference from what it showed last. OnDisabled shows a neutral
 * pose, which takes the object's own height, angle and scale back.
 */
#include "engine/animation/idle_motion.h"

#include "engine/content/schema.h"

namespace engine {

void IdleMotion::Wave::Describe(Schema<Wave>& s) {
  s.Fields(FIELD(amount), FIELD(period));
  s.Check([](Wave& wave) {
    if (wave.period <= 0) throw std::runtime_error("a wave needs a period above 0");
  });
}

float IdleMotion::Wave::Swing(double time) const {
  return amount == 0 ? 0 : amount * std::sin(2 * kPi * time / period);
}

float IdleMotion::Wave::Dip(double time) const {
  // The quarter cycle of delay makes the wave start at its low point: with amount 0.2 and period
  // 1, time 0 gives (0.2 - 0.2) / 2 = 0 and time 0.5 gives 0.2.
  return (amount + Swing(time - period / 4)) / 2;
}

void IdleMotion::Describe(Schema<IdleMotion>& s) {
  s.Base<Motion>().Fields(FIELD(bob), FIELD(sway), FIELD(pulse), FIELD(flap), FIELD(flicker), FIELD(spin),
                          FIELD(lag), FIELD(columnLag));
}
REGISTER_COMPONENT(IdleMotion);

void IdleMotion::OnEnabled() {
  Motion::OnEnabled();
  // A formation keeps in step however its members arrived.
  time = columnLag != 0 ? Time::Now() : 0;
  restScale = shownScale = object->LocalScale();
}

void IdleMotion::OnDisabled() {
  Motion::OnDisabled();
  Show(0, 0, Vec2{1});
}

void IdleMotion::Advance(float seconds) {
  time += seconds;
  // With a columnLag of 0.15, an object at x = 4 shows what one at x = 0 showed 0.6 s earlier.
  const double at = time - lag - (columnLag != 0 ? columnLag * object->Position().x : 0);
  const Vec2 stretch = Vec2{1 - flap.Dip(at), 1 - flicker.Dip(at)} * (1 + pulse.Dip(at));
  Show(bob.Swing(at), sway.Swing(at) + std::fmod(spin * at, 360), stretch);
}

void IdleMotion::Show(float height, float angle, Vec2 stretch) {
  // Only the change is added, so a move that other code makes between two frames is kept.
  if (height != shownHeight)
    object->SetLocalPosition(object->LocalPosition() + Vec3{0, height - shownHeight, 0});
  if (angle != shownAngle) object->Rotate(angle - shownAngle);
  shownHeight = height;
  shownAngle = angle;

  // A scale that something else has set becomes the new rest.
  if (object->LocalScale() != shownScale) restScale = object->LocalScale();
  shownScale = restScale * Vec3{stretch, 1};
  object->SetLocalScale(shownScale);
}

}  // namespace engine
