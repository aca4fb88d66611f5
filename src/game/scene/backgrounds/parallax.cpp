/*
 * Scrolls backgrounds by an offset that each layer multiplies by its own speed, which gives the
 * sense of depth. A controller passes one offset to all its layers, while planets are moved
 * separately and wrap round.
 */
#include "game/scene/backgrounds/parallax.h"

#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"

namespace korvane {

void ParallaxObject::Describe(Schema<ParallaxObject>& s) {
  s.Base<Component>().Fields(FIELD(speed));
}
REGISTER_COMPONENT(ParallaxGameobject);

void ParallaxMaterial::DoParalax(Vec2 offset) {
  GetComponent<SpriteRenderer>()->tileOffset += offset * speed;
}
REGISTER_COMPONENT(ParallaxMaterial);

void ParallaxStopWhenTapScreen::OnFrame() {
  // The elapsed time serves as the offset, so speed here means tile offset per second.
  if (!isStop) DoParalax({0, Time::Delta()});
}
REGISTER_COMPONENT(ParallaxStopWhenTapScreen);

void ParallaxScrollController::DoParalax(Vec2 offset) {
  for (const Ref<ParallaxObject>& layer : parallaxObjects)
    layer->DoParalax(offset);
}

void ParallaxScrollController::Describe(Schema<ParallaxScrollController>& s) {
  s.Base<Component>().Fields(FIELD(parallaxObjects));
}
REGISTER_COMPONENT(ParallaxScrollController);

void ParallaxPlanet::DoParallaxUp(Vec2 offset, float offsetPointY, float distance) {
  Vec2 place = object->LocalPosition2D() + offset * speed;
  // Adding the distance keeps any overshoot: with a limit of -10 and a distance of 20, a planet at
  // -10.5 lands on 9.5. It jumps at most once per call.
  if (place.y < offsetPointY) place.y += distance;
  object->SetLocalPosition2D(place);
}

void ParallaxPlanet::DoParallaxDown(Vec2 offset, float offsetPointY, float distance) {
  Vec2 place = object->LocalPosition2D() + offset * speed;
  if (place.y > offsetPointY) place.y -= distance;
  object->SetLocalPosition2D(place);
}

void ParallaxPlanet::Describe(Schema<ParallaxPlanet>& s) {
  s.Base<Component>().Fields(FIELD(speed), FIELD(targetResetPosition));
}
REGISTER_COMPONENT(ParallaxPlanet);

}  // namespace korvane
