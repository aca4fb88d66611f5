/*
 * Records where an object has been as timed marks in the late frame, and turns them into a ribbon
 * when drawn.
 */
#include "engine/render/trail_renderer.h"

#include "engine/base/time.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

// Closer marks would make the band's direction jitter.
constexpr float kShortestStep = 0.02f;

}  // namespace

void TrailRenderer::Describe(Schema<TrailRenderer>& s) {
  s.Base<Renderer>().Fields(FIELD(time), FIELD(width), FIELD(endWidth), FIELD(endTint), FIELD(sprite));
  s.Fields(FIELD(emitting)).Operations(OP(Clear));
}
REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::OnLateFrame() {
  const double now = Time::Now();
  // Expired marks go first: once the list is empty, a new mark is laid even if the object has not
  // moved.
  std::erase_if(marks, [&](const Mark& mark) { return now - mark.time > time; });
  const Vec2 here = object->Position2D();
  const bool hasMoved = marks.empty() || glm::distance(marks.back().position, here) >= kShortestStep;
  if (emitting && hasMoved) marks.push_back({here, now});
}

void TrailRenderer::Draw(DrawList& list) {
  ribbon.clear();
  for (const Mark& mark : marks) {
    // With time 0.25, a mark 0.1 seconds old has age 0.4; widths 0.2 and 0 then give 0.12.
    const float age = InverseLerp(0, time, static_cast<float>(Time::Now() - mark.time));
    ribbon.push_back(
        {mark.position, Lerp(width, endWidth, age), Shade(list, Lerp(kWhite, endTint, age)), age});
  }
  // Marks hold past positions, so the object's present transform must not move them.
  list.SetTransform({});
  DrawRibbon(list, sprite, ribbon);
}

}  // namespace engine
