/*
 * Keeps each layer's pace as the duration of a loop. A requested speed becomes distance / speed,
 * the loop jumps or tweens to it, and LayerSpeed turns the current loop back into units a second,
 * which the pieces read every frame to sink. The world number takes a separate way, through
 * SetWorld to the sprite of each piece.
 */
#include "game/fight/backgrounds/change_background.h"

#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/level_manager.h"

namespace korvane {

void ChangeBackground::OnStarted() {
  const Ref<LevelManager> level = LevelManager::Current();
  // Without a level, a world of 0 goes through as it is and SetWorld raises it to 1.
  SetWorld(world == 0 && level ? level->world : world);
  SetSpeedMoveBackGround(speedBgStart, speedDecorStart, 0);
  if (const Ref<ShakeCamera> shake = ShakeCamera::Instance()) shake->bgShakeObj = object;
}

void ChangeBackground::SetWorld(int newWorld) {
  world = std::clamp(newWorld, 1, kWorlds);
  for (const Ref<BackdropPiece>& piece : object->GetComponentsInChildren<BackdropPiece>())
    piece->ShowWorld(world);
}

void ChangeBackground::SetSpeedMoveBackGround(float speedBG, float speedDecor, float timeChange) {
  // A layer told to stand takes a loop that never ends, at once.
  const auto durationAt = [](float distance, float speed) {
    return speed > 0 ? distance / speed : std::numeric_limits<float>::infinity();
  };
  durationMoveBg = durationAt(distanceMoveBG, speedBG);
  durationMoveDecor = durationAt(distanceMoveDecor, speedDecor);
  ChangeLoop(loopBg, durationMoveBg, timeChange);
  ChangeLoop(loopDecor, durationMoveDecor, timeChange);
}

void ChangeBackground::ChangeLoop(float& loop, float to, float seconds) {
  // An infinite duration can't be tweened, so stopping a layer, or starting one that stands,
  // happens at once.
  if (seconds > 0 && std::isfinite(to) && std::isfinite(loop)) {
    // The duration is tweened, not the speed. From speed 8 to 2 over 51.2 units the loop goes from
    // 6.4 to 25.6; at 16, halfway, the speed is 3.2 and not 5.
    Tweens::Number(this, loop, to, seconds, [&loop](float value) { loop = value; });
  } else {
    loop = to;
  }
}

float ChangeBackground::LayerSpeed(bool ofDecoration) const {
  const float loop = LoopDuration(ofDecoration);
  // An infinite loop means a standing layer. The test for 0 keeps a layer with no distance from
  // dividing by zero.
  return std::isfinite(loop) && loop > 0 ? (ofDecoration ? distanceMoveDecor : distanceMoveBG) / loop : 0;
}

void ChangeBackground::Describe(Schema<ChangeBackground>& s) {
  s.Base<Component>().Fields(FIELD(world), FIELD(speedBgStart), FIELD(speedDecorStart), FIELD(speedBgReady),
                             FIELD(speedDecorReady), FIELD(distanceMoveBG), FIELD(distanceMoveDecor));
  s.Operations(OP(SetWorld));
}
REGISTER_COMPONENT(ChangeBackground);

USES_ASSETS("sprite", "{sky,planet,rock_large,rock_medium,rock_small}_0{1..9}",
            "{sky,planet,rock_large,rock_medium,rock_small}_{10..18}");

void BackdropPiece::OnCreated() {
  backdrop = object->GetComponentInParent<ChangeBackground>();
}

void BackdropPiece::ShowWorld(int world) {
  // "planet" in world 3 gives "planet_03".
  if (!art.empty()) GetComponent<SpriteRenderer>()->SetSprite(fmt::format("{}_{:02}", art, world));
}

void BackdropPiece::OnFrame() {
  Vec2 place = object->LocalPosition2D();
  place.y -= speed * backdrop->LayerSpeed(isDecoration) * Time::Delta();
  if (place.y < -span / 2) {
    // Adding the span keeps the overshoot, and with it the gaps between pieces: with a span of 16,
    // -8.1 becomes 7.9.
    place.y += span;
    if (wander > 0) place.x = Random::Cosmetic().Range(-wander, wander);
  }
  object->SetLocalPosition2D(place);
}

void BackdropPiece::Describe(Schema<BackdropPiece>& s) {
  s.Base<Component>().Fields(FIELD(art), FIELD(speed), FIELD(span), FIELD(isDecoration), FIELD(wander));
}
REGISTER_COMPONENT(BackdropPiece);

}  // namespace korvane
