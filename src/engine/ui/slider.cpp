/*
 * Keeps a value from 0 to 1 in step with a thumb and an optional fill. Travel gives the thumb's
 * two end places: a drag reads a value from them, and Show places the thumb between them. SetValue
 * raises onChange, while Follow goes straight to Show and stays silent.
 */
#include "engine/ui/slider.h"

#include "engine/content/schema.h"
#include "engine/input/pointer.h"
#include "engine/ui/geometry.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr float kShortestScrollThumb = 48;

}  // namespace

void Slider::Describe(Schema<Slider>& s) {
  s.Base<Control>().Fields(FIELD(value), FIELD(steps), FIELD(fill), FIELD(thumb).Required(), FIELD(onChange));
  s.Operations(OP(SetValue));
}
REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(ScrollBar);

void Slider::SetValue(float newValue) {
  newValue = std::isnan(newValue) ? 0 : Clamp01(newValue);
  // With 5 steps the value rests on quarters: 0.3 becomes round(1.2) / 4 = 0.25. A single step
  // would divide by zero, hence the test.
  if (steps > 1) newValue = std::round(newValue * (steps - 1)) / (steps - 1);
  if (newValue == value) return;
  Show(newValue);
  onChange.Raise();
}

void Slider::OnEnabled() {
  Control::OnEnabled();
  Show(value);
}

void Slider::OnPointerDown(const Pointer& pointer) {
  OnPointerDrag(pointer);
}

void Slider::OnPointerDrag(const Pointer& pointer) {
  const auto [start, end] = Travel();
  SetValue(InverseLerp(start, end, FromScreen(*object, pointer.position)[Axis()]));
}

Rect Slider::Track() const {
  return GetComponent<Widget>()->Area();
}

int Slider::Axis() const {
  const Vec2 size = Track().Size();
  return size.y > size.x ? 1 : 0;
}

std::pair<float, float> Slider::Travel() const {
  const Rect track = Track();
  const Vec2 half = thumb->Size() / 2.f;
  // Starts at the larger y, as y points up and 0 belongs at the top.
  if (Axis() == 1) return {track.max.y - half.y, track.min.y + half.y};
  return {track.min.x + half.x, track.max.x - half.x};
}

void Slider::Show(float newValue) {
  value = newValue;
  if (fill) fill->SetFillAmount(value);
  const auto [start, end] = Travel();
  Vec2 place = Track().Centre();
  place[Axis()] = Lerp(start, end, value);
  thumb->object->SetLocalPosition2D(place);
}

void ScrollBar::Follow(float position, float shareInView) {
  barSize = shareInView;
  GetComponent<Widget>()->SetAlpha(barSize < 1 ? 1 : 0);
  Vec2 size = Track().Size();
  // A track of 400 with a twentieth in view would get a thumb of 20, and gets 48.
  size[Axis()] = std::max(kShortestScrollThumb, size[Axis()] * barSize);
  // Must precede Show, which works out the travel from the thumb's size.
  thumb->SetSize(size);
  Show(position);
}

}  // namespace engine
