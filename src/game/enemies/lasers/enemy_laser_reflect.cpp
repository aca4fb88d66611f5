/*
 * Lays a chain of beams along a path that bounces between the left and right sides, and traces it
 * anew in each frame so that it follows its object's turning. The phase decides how the chain
 * looks and whether it strikes: time or a caller changes it, and the next laying lights each
 * segment to match. Beams that the path does not reach are put out.
 */
#include "game/enemies/lasers/enemy_laser_reflect.h"

#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/laser.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/lasers/enemy_beam.h"

namespace korvane {
namespace {

constexpr float kWarningSeconds = 1;
constexpr float kSwellSeconds = 0.8f;
// It burns from its first moment, and so must be seen from then on.
constexpr float kFirstSwell = 0.3f;
// A segment that ends this near the top or the bottom is the last.
constexpr float kEdgeMargin = 0.1f;

// The result counts in multiples of the heading: from 2 with heading 0.5 and a high edge of 5, it
// is 6. A zero heading never reaches an edge, and its huge value lets the other axis win the
// std::min. A start already beyond the edge gives 0, not a step backwards.
float DistanceToEdge(float from, float heading, float low, float high) {
  if (heading == 0) return std::numeric_limits<float>::max();
  return std::max(((heading > 0 ? high : low) - from) / heading, 0.f);
}

}  // namespace

std::vector<Vec2> TraceReflections(Vec2 origin, Vec2 direction, const Rect& area, int mostSegments) {
  std::vector<Vec2> corners;
  TraceReflections(origin, direction, area, mostSegments, corners);
  return corners;
}

void TraceReflections(Vec2 origin, Vec2 direction, const Rect& area, int mostSegments,
                      std::vector<Vec2>& corners) {
  corners.assign(1, origin);
  // There is one corner more than there are segments. With mostSegments 3, the sizes 1, 2 and 3
  // pass, and the loop ends with four corners.
  while (std::ssize(corners) <= mostSegments) {
    const Vec2 from = corners.back();
    const Vec2 to = from + direction * std::min(DistanceToEdge(from.x, direction.x, area.min.x, area.max.x),
                                                DistanceToEdge(from.y, direction.y, area.min.y, area.max.y));
    corners.push_back(to);
    if (to.y < area.min.y + kEdgeMargin || to.y > area.max.y - kEdgeMargin) break;
    // The sides are upright, so only x turns. As y keeps its sign, a slanted ray still works its
    // way to the top or bottom, while a level one runs until the segments are used up.
    direction.x = -direction.x;
  }
}

void EnemyLaserReflect::Show(float angle) {
  // A sweep still running from the last time would turn the object away from the given angle.
  tweenRotation->SetEnabled(false);
  object->SetLocalAngle(angle);
  swell = kFirstSwell;
  Enter(Phase::Warning);
}

void EnemyLaserReflect::StartRotateLaser(float angleOld, float angle, float timeDuration) {
  tweenRotation->from = angleOld;
  tweenRotation->to = angle;
  tweenRotation->duration = timeDuration;
  tweenRotation->Restart();
}

void EnemyLaserReflect::OnDisabled() {
  tweenRotation->SetEnabled(false);
  Enter(Phase::Off);
}

void EnemyLaserReflect::OnFrame() {
  if (Input::TrialKeyPressed("space")) IsShowLaser() ? Hide() : Show(object->LocalAngle());
  // Advancing comes first, so that segments put out by a change of phase are lit again in the same
  // frame, without a dark gap.
  Advance();
  if (phase != Phase::Off) Lay();
}

// Off relies on this to darken the segments, as they are not laid again. It also matters when Show
// interrupts a burn, because charging a segment does not switch its laser off.
void EnemyLaserReflect::Enter(Phase next) {
  phase = next;
  timeInPhase = 0;
  for (const Ref<EnemyBeam>& segment : lines)
    segment->Extinguish();
}

void EnemyLaserReflect::Advance() {
  timeInPhase += Time::Delta();
  if (phase == Phase::Warning && timeInPhase >= kWarningSeconds) Enter(Phase::Burning);
  if (phase == Phase::Fading && timeInPhase >= kFadeSeconds) Enter(Phase::Off);
  // The change is 1.25 a second, so growing from 0.3 to full width takes about 0.56 seconds.
  // Narrowing from 1 takes 0.8, which ends before kFadeSeconds switches the segments off.
  if (phase != Phase::Warning)
    swell = MoveTowards(swell, phase == Phase::Burning ? 1 : 0, Time::Delta() / kSwellSeconds);
}

void EnemyLaserReflect::Lay() {
  TraceReflections(object->Position2D(), object->Right(), Camera::MainArea(), std::ssize(lines), corners);
  bool isStopped = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Three corners make two stretches, so a third beam stays dark. Beams after the one that met
    // something go dark as well.
    if (isStopped || i + 1 >= corners.size()) {
      lines[i]->Extinguish();
      continue;
    }
    const Vec2 stretch = corners[i + 1] - corners[i];
    const std::optional<RayHit> met =
        Physics::RayCast(corners[i], Normalized(stretch), glm::length(stretch), layerMask);
    isStopped = met.has_value();
    // The warning and the fading beam end at what they meet, where the burning one will strike or struck;
    // that one runs on to the corner, for its own laser must meet the ship to strike it.
    lines[i]->Span(corners[i], met && phase != Phase::Burning ? met->point : corners[i + 1]);
    Light(*lines[i]);
  }
}

void EnemyLaserReflect::Light(EnemyBeam& segment) const {
  segment.laser->width = fullWidth * swell;
  // A fading segment goes through Burn too, which keeps its laser visible while it narrows; the
  // default mask in place of the real one is what disarms it.
  segment.laser->layerMask = phase == Phase::Burning ? layerMask : LayerMask{};
  phase == Phase::Warning ? segment.Charge() : segment.Burn();
}

void EnemyLaserReflect::Describe(Schema<EnemyLaserReflect>& s) {
  s.Base<Component>().Fields(FIELD(lines).Required(), FIELD(layerMask), FIELD(fullWidth),
                             FIELD(tweenRotation).Required());
}
REGISTER_COMPONENT(EnemyLaserReflect);

}  // namespace korvane
