/*
 * Moves the object to a chosen point of the camera's area, plus the offset, on enabling and again
 * on each late frame.
 */
#include "engine/render/screen_anchor.h"

#include "engine/content/schema.h"
#include "engine/render/camera.h"

namespace engine {

void ScreenAnchor::Describe(Schema<ScreenAnchor>& s) {
  s.Base<Component>().Fields(FIELD(place), FIELD(offset), FIELD(camera));
}
REGISTER_COMPONENT(ScreenAnchor);

void ScreenAnchor::Snap() {
  constexpr int kPlacesInRow = 3;
  // Right is 5, so column 2 and row 1 give (1, 0.5).
  const Vec2 viewport = Vec2(ToInt(place) % kPlacesInRow, ToInt(place) / kPlacesInRow) / 2.f;
  const Rect area = camera ? camera->Area() : Camera::MainArea();
  object->SetPosition2D(glm::mix(area.min, area.max, viewport) + offset);
}

}  // namespace engine
