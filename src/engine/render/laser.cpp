/*
 * Runs a beam in two halves: OnLateFrame casts the ray, moves the effects and raises onHit at
 * intervals, and Draw turns the reach and swell it left behind into a ribbon. Hits follow the
 * switch at once, while the picture swells and fades.
 */
#include "engine/render/laser.h"

#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/render/ribbon.h"

namespace engine {
namespace {

constexpr float kSwellSeconds = 0.08f;
constexpr float kFlickerDepth = 0.08f;
constexpr double kFlickersASecond = 13;

void SetPlaying(Ref<ParticleSystem> effect, bool playing) {
  if (!effect) return;
  playing ? effect->Play() : effect->Stop();
}

}  // namespace

void Laser::Describe(Schema<Laser>& s) {
  s.Base<Renderer>().Fields(FIELD(on), FIELD(layerMask), FIELD(length), FIELD(width), FIELD(hitInterval));
  s.Fields(FIELD(sprite), FIELD(repeatLength), FIELD(scrollSpeed), FIELD(muzzleEffect), FIELD(hitEffect));
  s.Operations(OP(SetOn));
}
REGISTER_COMPONENT(Laser);

void Laser::SetOn(bool wanted) {
  // Only a change from off to on clears the wait, so repeating SetOn(true) does not speed up the
  // reports.
  if (wanted && !on) nextReport = 0;
  on = wanted;
}

void Laser::OnEnabled() {
  nextReport = 0;
}

void Laser::OnDisabled() {
  swell = 0;
  SetPlaying(muzzleEffect, false);
  SetPlaying(hitEffect, false);
}

Vec2 Laser::Direction() const {
  return Normalized(Affine::Of(*object).yAxis);
}

void Laser::OnLateFrame() {
  swell = MoveTowards(swell, on ? 1 : 0, Time::kRealDelta / kSwellSeconds);
  std::optional<RayHit> hit;
  if (on) {
    hit = Physics::RayCast(object->Position2D(), Direction(), length, layerMask);
    // Left alone while off, so that the fading beam keeps its last length.
    reach = hit ? hit->distance : length;
  }
  if (hit && hitEffect) hitEffect->object->SetPosition2D(hit->point);
  SetPlaying(muzzleEffect, on);
  SetPlaying(hitEffect, hit.has_value());

  // Nothing is reported while scaled time stands still, even at an interval of 0. The tolerance
  // keeps a rounding error from delaying a due report by a frame.
  if (!hit || Time::Delta() <= 0 || Time::Now() < nextReport - Time::kTolerance) return;
  nextReport = Time::Now() + hitInterval;
  onHit.Raise(*hit);
}

void Laser::Draw(DrawList& list) {
  if (swell <= 0 || reach <= 0) return;
  const double now = Time::Now();
  const float flicker = 1 + kFlickerDepth * static_cast<float>(std::sin(now * kFlickersASecond * 2 * kPi));
  const float shownWidth = width * swell * flicker;
  const float tile = repeatLength > 0 ? repeatLength : reach;
  const float shift = repeatLength > 0 ? static_cast<float>(std::fmod(now * scrollSpeed, tile)) : 0;
  const auto pointAt = [&](float distance, Pixel shade) {
    // With a tile of 2, a reach of 6 shows three copies. A positive scroll speed carries the
    // pattern away from the muzzle.
    return RibbonPoint{object->Position2D() + Direction() * distance, shownWidth, shade,
                       (distance - shift) / tile};
  };

  // Both ends fade, so that neither shows as a square cut.
  const float fade = std::min(width / 4, reach / 2);
  const Pixel full = Shade(list);
  // Capping the fade at half the reach keeps these in order: width 4 and reach 1 put both middle
  // points at 0.5.
  const RibbonPoint points[] = {pointAt(0, {}), pointAt(fade, full), pointAt(reach - fade, full),
                                pointAt(reach, {})};
  // The points are already in world units.
  list.SetTransform({});
  DrawRibbon(list, sprite, points);
}

}  // namespace engine
