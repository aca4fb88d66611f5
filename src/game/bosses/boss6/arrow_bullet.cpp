/*
 * Plans, announces and flies the arrow's attacks. Both kinds go through the same steps: a list of
 * points is drawn as a line, the line fades, and the body flies along the same points while a gun
 * fires between two of them. A dive takes its points from the ship's position and a random entry,
 * while the closing sweep has three fixed ones. The steps await one another, so a flight never
 * begins before its line has faded. TurnBackPosition can cut in at any moment, and so it clears up
 * after all of them.
 */
#include "game/bosses/boss6/arrow_bullet.h"

#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/shot/shot_pattern.h"
#include "engine/tween/tween.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/battle.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kLineWidth = 0.5f;
constexpr float kLineFadeSeconds = 0.5f;
constexpr float kPauseAfterFade = 0.2f;

// A dive's line has evenly spaced points, and begins and ends off the screen.
constexpr int kDivePoints = 15;
constexpr int kEntryPoint = 2;
constexpr int kShipPoint = 7;
constexpr float kSecondsPerDivePoint = 0.01f;

constexpr float kSweepReach = 10;
constexpr float kSecondsPerSweepPoint = 0.02f;
constexpr float kSweepSeconds = 1;

// Dives begin on this rectangle, and on its sides no nearer to the middle than kLowestSideEntry.
constexpr Vec2 kEntryCorner{3.5f, 5};
constexpr float kLowestSideEntry = 2;
// Upper left, upper right, lower left, lower right. QuarterOpposite returns an index into this
// order, so the two must change together.
constexpr Vec2 kQuarters[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// A ship at (1, -3) gives 0 + 0, the upper left; one at (-1, 3) gives 2 + 1, the lower right. Zero
// counts as negative, so a ship at the middle gives 1.
int QuarterOpposite(Vec2 position) {
  return (position.y > 0 ? 2 : 0) + (position.x > 0 ? 0 : 1);
}

}  // namespace

Routine ArrowBullet::AttackFlowPlayer(float moveDuration) {
  const Ref<Object> player = FindTargetByTag(Tags::kPlayer);
  // With no ship to aim at, the dive goes through the middle of the screen.
  const Vec2 playerPosition = player ? player->Position2D() : Vec2(0);
  const Vec2 positionAppear =
      listRandomPosition.at(2 * QuarterOpposite(playerPosition) + Random::Range(0, 2));
  // Five steps lead from the entry to the ship. From (-2, 5) to a ship at (1, -3) a step is (0.6,
  // -1.6), so the line runs from (-3.2, 8.2) at point 0, through the ship at point 7, to (5.2,
  // -14.2) at point 14.
  const Vec2 step = (playerPosition - positionAppear) / float(kShipPoint - kEntryPoint);
  std::vector<Vec2> points;
  for (int i = 0; i < kDivePoints; ++i)
    points.push_back(positionAppear + step * float(i - kEntryPoint));

  // The ship's position is not read again after this. Drawing, fading and the pause give the
  // player about 0.85 seconds to leave the line.
  co_await DrawLine(points, kSecondsPerDivePoint);
  co_await ScaleLine();
  co_await Seconds(kPauseAfterFade);
  co_await Fly(points, moveDuration, gun, kEntryPoint, kDivePoints - 1);
}

Routine ArrowBullet::ActionEnd() {
  const std::vector<Vec2> points{{0, -kSweepReach}, {0, 0}, {0, kSweepReach}};
  co_await DrawLine(points, kSecondsPerSweepPoint);
  co_await ScaleLine();
  // Its ring is fired once, in the middle of the screen.
  co_await Fly(points, kSweepSeconds, gunEndAction, 1, 1);
  co_await Seconds(timeActive);
}

// The flight is a tween on the object and the fade a tween on the line, so both have to be killed.
void ArrowBullet::TurnBackPosition(Vec3 position) {
  Tweens::Kill(object);
  Tweens::Kill(line);
  line->points.clear();
  body->SetActive(false);
  object->SetPosition(position);
}

// Gives each quarter one point on the upper or lower edge and one on the side. They are chosen
// once, when the arrow is created, and serve all its dives.
void ArrowBullet::OnCreated() {
  line = GetComponent<LineRenderer>();
  for (const Vec2 quarter : kQuarters) {
    listRandomPosition.push_back(quarter * Vec2(Random::Range(0.f, kEntryCorner.x), kEntryCorner.y));
    listRandomPosition.push_back(quarter *
                                 Vec2(kEntryCorner.x, Random::Range(kLowestSideEntry, kEntryCorner.y)));
  }
}

Routine ArrowBullet::DrawLine(std::vector<Vec2> points, float secondsPerPoint) {
  line->points.clear();
  line->SetWidth(kLineWidth);
  for (const Vec2 point : points) {
    co_await Seconds(secondsPerPoint);
    line->points.push_back(point);
  }
}

Routine ArrowBullet::ScaleLine() {
  const auto setWidth = [line = line](float width) { line->SetWidth(width); };
  co_await Finished(Tweens::Number(line, kLineWidth, 0, kLineFadeSeconds, setWidth).SetEase(Ease::Linear));
}

Routine ArrowBullet::Fly(std::vector<Vec2> points, float seconds, Ref<UbhShotCtrl> flightGun,
                         int firstFiringPoint, int lastFiringPoint) {
  object->SetPosition2D(points.front());
  // Like every foe it is drawn pointing down.
  object->SetAngle(AngleOf(points.front() - points.back()));
  body->SetActive(true);
  ShowEffect(effect);

  std::vector<Vec3> ahead;
  // The first point is left out because the object already stands on it.
  for (size_t i = 1; i < points.size(); ++i)
    ahead.emplace_back(points[i], 0);
  const Tween flight = Tweens::Path(object, ahead, seconds).SetEase(Ease::Linear);
  flight.OnWaypoint(this, [flightGun, firstFiringPoint, lastFiringPoint](int point) {
    const bool fires = point >= firstFiringPoint && point <= lastFiringPoint;
    if (fires && !flightGun->shooting()) flightGun->StartShotRoutine();
  });
  co_await Finished(flight);
  body->SetActive(false);
}

void ArrowBullet::Describe(Schema<ArrowBullet>& s) {
  s.Base<Component>().Fields(FIELD(gun).Required(), FIELD(gunEndAction).Required(), FIELD(timeActive),
                             FIELD(body).Required(), FIELD(effect));
}
REGISTER_COMPONENT(ArrowBullet);

}  // namespace korvane
