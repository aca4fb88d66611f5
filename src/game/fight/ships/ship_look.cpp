/*
 * Paints the hull for a type and rank, blinks it, and tilts the picture by the way the ship moves.
 * Each late frame turns the distance covered into a smoothed lean, which sets the hull's width and
 * angle and the length of the jets. OnEnabled sets the place from which the first distance is
 * measured.
 */
#include "game/fight/ships/ship_look.h"

#include "core/device_looks.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"

namespace korvane {
namespace {

// At this many units a second it leans as far as it can.
constexpr float kFullLeanSpeed = 9;
// The share of the way to the wanted lean that it makes in a frame.
constexpr float kLeanResponse = 0.2f;
constexpr float kBankNarrowing = 0.24f;
constexpr float kBankDegrees = 5;
constexpr float kJetFlare = 0.55f;

constexpr float kBlinkSeconds = 0.1f;
constexpr float kBlinkAlpha = 0.3f;

}  // namespace

void ShipLook::Show(AircraftTypeEnum type, Rank rank) {
  hull->SetSprite(DeviceLooks::IconSprite(type, ToInt(rank)));
  if (rank >= Rank::X1) Instantiate(listFxRankX.at(ToInt(rank) - ToInt(Rank::X1)), object);
}

void ShipLook::ShowUnarmed() {
  if (!unarmedSprite.empty()) hull->SetSprite(unarmedSprite);
}

void ShipLook::SetBlinking(bool isOn) {
  // Remembered once, at the first call, so that a restart during a dim phase does not take 0.3 for
  // the hull's own alpha.
  if (!steadyAlpha) steadyAlpha = hull->color.a;
  blinking.Stop();
  hull->color.a = *steadyAlpha;
  if (isOn) blinking = StartRoutine(Blink());
}

Routine ShipLook::Blink() {
  for (bool isDim = true;; isDim = !isDim) {
    hull->color.a = isDim ? kBlinkAlpha : *steadyAlpha;
    co_await RealSeconds(kBlinkSeconds);
  }
}

void ShipLook::OnEnabled() {
  lastPosition = object->Position2D();
}

void ShipLook::OnLateFrame() {
  const Vec2 position = object->Position2D();
  const Vec2 velocity = (position - std::exchange(lastPosition, position)) / Time::kRealDelta;
  lean = Lerp(lean, glm::clamp(velocity / kFullLeanSpeed, -1.f, 1.f), kLeanResponse);

  object->SetLocalScale({1 - kBankNarrowing * std::abs(lean.x), 1, 1});
  object->SetLocalAngle(-kBankDegrees * lean.x);
  for (const Ref<Object>& jet : jets) {
    const float width = jet->LocalScale().x;
    // The height comes from the width, so the flare does not build up from frame to frame: a
    // lean.y of 1 gives 1.55 widths, -1 gives 0.45.
    jet->SetLocalScale({width, width * (1 + kJetFlare * lean.y), 1});
  }
}

void ShipLook::Describe(Schema<ShipLook>& s) {
  s.Base<Component>().Fields(FIELD(hull).Required(), FIELD(jets), FIELD(listFxRankX), FIELD(unarmedSprite));
}
REGISTER_COMPONENT(ShipLook);

}  // namespace korvane
