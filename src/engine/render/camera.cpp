/*
 * Keeps a list of the enabled cameras, whose last entry frames the world, and converts points
 * between world, viewport and screen. Each conversion works from the object's current position and
 * the zoom, so a moved camera counts at once.
 */
#include "engine/render/camera.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

std::vector<Ref<Camera>> enabledCameras;
RUN_WIDE(enabledCameras);

}  // namespace

void Camera::Describe(Schema<Camera>& s) {
  s.Base<Component>().Fields(FIELD(size));
  s.Check([](Camera& camera) {
    // Zoom divides by the size.
    if (camera.size <= 0) throw std::invalid_argument("a camera's size must be above 0");
  });
}
REGISTER_COMPONENT(Camera);

Ref<Camera> Camera::Main() {
  return enabledCameras.empty() ? Ref<Camera>() : enabledCameras.back();
}

Rect Camera::MainArea() {
  const Ref<Camera> camera = Main();
  return camera ? camera->Area() : view::Area();
}

Affine Camera::MainWorldToView() {
  const Ref<Camera> camera = Main();
  if (!camera) return {};
  const float zoom = camera->Zoom();
  // Scales about the camera: at zoom 2 with the camera at (3, 0), world point (4, 0) lands at x =
  // 8 - 6 = 2.
  return {{zoom, 0}, {0, zoom}, -camera->object->Position2D() * zoom};
}

Rect Camera::Area() const {
  return Rect::Around(object->Position2D(), view::Area().Size() / Zoom());
}

Vec2 Camera::ViewportToWorld(Vec2 point) const {
  const Rect area = Area();
  return glm::mix(area.min, area.max, point);
}

Vec2 Camera::WorldToViewport(Vec2 point) const {
  const Rect area = Area();
  return (point - area.min) / area.Size();
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
  return object->Position2D() + point / (view::kPixelsPerUnit * Zoom());
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
  return (point - object->Position2D()) * (view::kPixelsPerUnit * Zoom());
}

void Camera::OnEnabled() {
  enabledCameras.push_back(this);
}

void Camera::OnDisabled() {
  std::erase(enabledCameras, this);
}

}  // namespace engine
