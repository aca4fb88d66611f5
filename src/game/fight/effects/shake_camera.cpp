#include "game/fight/effects/shake_camera.h"

#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kRumbleSeconds = 1.5f;
constexpr Vec2 kRumbleStrength{0.12f};
constexpr float kFlashAfterJolt = 0.5f;

}  // namespace

void ShakeCamera::DoShake() {
  const Ref<ShakeCamera> self = Instance();
  if (!self) return;
  self->Shake(self->SHAKE_DURATION, self->SHAKE_STR);
  self->Flash();
}

void ShakeCamera::DoShakeCamera() {
  if (const Ref<ShakeCamera> self = Instance()) self->Shake(kRumbleSeconds, kRumbleStrength);
}

void ShakeCamera::Shake(float seconds, Vec2 strength) {
  // Puts the backdrop back in its place, from which the new shake starts.
  m_camTweener.Complete();
  if (!bgShakeObj) return;
  m_camTweener = Tweens::Shake(bgShakeObj, seconds, strength, SHAKE_VIBRATO, SHAKE_RANDOMNESS);
  m_camTweener.SetEase(SHAKE_EASE).InRealTime();
}

// The flash stands while the jolt lasts, and fades once it ends, also when a later shake cuts it short.
void ShakeCamera::Flash() {
  fxLighObj->SetEnabled(false);
  fxLighObj->ResetToBeginning();
  fxLighObj->object->SetActive(true);
  if (!m_camTweener.IsActive()) return FadeFlash();
  m_camTweener.OnComplete(this, [this] { FadeFlash(); });
}

// In real time, as the jolt runs: a game paused at a lost life is not left under the flash.
void ShakeCamera::FadeFlash() {
  fxLighObj->Restart();
  Delay(this, kFlashAfterJolt, [this] { fxLighObj->object->SetActive(false); }, TimeKind::Real);
}

void ShakeCamera::Describe(Schema<ShakeCamera>& s) {
  s.Base<Component>().Fields(FIELD(SHAKE_DURATION), FIELD(SHAKE_STR), FIELD(SHAKE_VIBRATO),
                             FIELD(SHAKE_RANDOMNESS), FIELD(SHAKE_EASE), FIELD(fxLighObj).Required());
}
REGISTER_COMPONENT(ShakeCamera);

}  // namespace korvane
