#include "drive/pilot.h"

#include "engine/base/time.h"
#include "engine/collision/collider.h"
#include "engine/collision/physics.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/render/laser.h"
#include "engine/render/view.h"
#include "engine/ui/pointer_router.h"

namespace drive {
namespace {

using namespace engine;

constexpr int kFinger = 0;
constexpr float kLookAhead[] = {0.03f, 0.07f, 0.11f, 0.16f, 0.22f, 0.29f, 0.37f, 0.46f, 0.56f, 0.7f};
// Nearer than this to a threat is uncomfortable.
constexpr float kElbowRoom = 0.35f;
// A warning is no place to stay, but may be crossed to get away from something worse.
constexpr float kDangerOfAWarning = 0.25f;
constexpr float kCruisingHeight = -4.2f;
// Anything faster has been put somewhere else, and has not flown there.
constexpr float kFastestThing = 40;
// A key is knocked away from the shot that hits it, so a player shoots it from below and a little inward of
// it, to send it up to the lock on its side of the screen.
constexpr std::string_view kKeyTag = "BossEventKey";
// Once one lock is open, its keys go across to the other.
constexpr std::string_view kSealTag = "BossEventBox";
constexpr float kPushFromInside = 0.45f;
const Rect kFlyingArea{{-3.35f, -5.8f}, {3.35f, 4.5f}};
const Rect kFingerArea{{-355, -635}, {355, 635}};

struct Reflexes {
  // In world units a second.
  float speed;
  int framesBetweenDecisions;
  // From seeing to acting.
  int framesLate = 0;
  // How far from the place it chose it may aim, in world units.
  float aimError = 0;
};

Reflexes ReflexesOf(Pilot::Mode mode) {
  return mode == Pilot::Mode::casual ? Reflexes{5, 6, 15, 0.3f} : Reflexes{11, 3};
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 along = to - from;
  const float lengthSquared = glm::dot(along, along);
  return glm::distance(
      point, lengthSquared == 0 ? from : Lerp(from, to, glm::dot(point - from, along) / lengthSquared));
}

bool IsLeftOf(Vec2 point, Vec2 from, Vec2 to) {
  return (to.x - from.x) * (point.y - from.y) > (to.y - from.y) * (point.x - from.x);
}

// Negative inside.
float DistanceTo(const Convex& shape, Vec2 point) {
  if (shape.count <= 2) {
    return DistanceToSegment(point, shape.corners[0], shape.corners[shape.count - 1]) - shape.radius;
  }
  float nearest = std::numeric_limits<float>::max();
  int toTheLeft = 0;
  for (int i = 0; i < shape.count; ++i) {
    const Vec2 from = shape.corners[i];
    const Vec2 to = shape.corners[(i + 1) % shape.count];
    nearest = std::min(nearest, DistanceToSegment(point, from, to));
    toTheLeft += IsLeftOf(point, from, to);
  }
  const bool isInside = toTheLeft == 0 || toTheLeft == shape.count;
  return (isInside ? -nearest : nearest) - shape.radius;
}

// A thin line can lie between two of the places that are tried along a course.
bool Crosses(const Convex& line, Vec2 from, Vec2 to) {
  const Vec2 start = line.corners[0];
  const Vec2 end = line.corners[1];
  return line.count == 2 && IsLeftOf(from, start, end) != IsLeftOf(to, start, end) &&
         IsLeftOf(start, from, to) != IsLeftOf(end, from, to);
}

Vec2 CentreOf(const Convex& shape) {
  return BoundsOf({&shape, 1}).Centre();
}

Vec2 Towards(Vec2 from, Vec2 to, float mostDistance) {
  return MoveTowards(Vec3{from, 0}, Vec3{to, 0}, mostDistance);
}

float Discomfort(float clearance) {
  if (clearance >= kElbowRoom) return 0;
  if (clearance <= 0) return 400 - 200 * clearance;
  const float closeness = 1 - clearance / kElbowRoom;
  return 60 * closeness * closeness;
}

// A target on a curve never gets to where it is heading, so spells of leading it fully and hardly alternate.
float Lead() {
  constexpr int kFramesInASpell = 150;
  return Time::Frame() / kFramesInASpell % 2 == 0 ? 1 : 0.3f;
}

std::vector<Vec2> GoalsAround(Vec2 ship) {
  constexpr int kDirections = 12;
  std::vector<Vec2> goals{ship};
  for (const float distance : {0.2f, 0.5f, 1.f, 1.8f, 3.f}) {
    for (int i = 0; i < kDirections; ++i)
      goals.push_back(ship + DirectionOf(360.f * i / kDirections) * distance);
  }
  return goals;
}

Ref<Collider> FindShip() {
  static const LayerMask mask = LayerMask::Of({"Player"});
  for (const Ref<Collider>& collider : Physics::OverlapRect(view::Area().min, view::Area().max, mask)) {
    if (collider->HasTag("player")) return collider;
  }
  return {};
}

}  // namespace

Convex Pilot::Sighting::At(float seconds) const {
  Convex later = shape;
  for (int i = 0; i < shape.count; ++i)
    later.corners[i] += velocity[i] * seconds;
  return later;
}

void Pilot::Steer() {
  const Ref<Collider> ship = mode != Mode::off && Time::Scale() > 0 ? FindShip() : nullptr;
  framesGrounded = ship ? 0 : std::min(framesGrounded + 1, kFramesToRegrip);
  if (!ship) {
    pending.clear();
    return LiftFinger();
  }
  const Reflexes reflexes = ReflexesOf(mode);
  if (!finger || Time::Frame() % reflexes.framesBetweenDecisions == 0) {
    Vec2 decided = ChooseGoal(Look(*ship));
    if (reflexes.aimError > 0) {
      std::uniform_real_distribution<float> error(-reflexes.aimError, reflexes.aimError);
      decided += Vec2{error(hand), error(hand)};
    }
    pending.emplace_back(Time::Frame(), decided);
  }
  while (!pending.empty() && pending.front().first + reflexes.framesLate <= Time::Frame()) {
    goal = pending.front().second;
    pending.pop_front();
  }
  MoveFinger(ship->Bounds().Centre());
}

Pilot::View Pilot::Look(const Collider& ship) {
  static const LayerMask watched =
      LayerMask::Of({"Enemy", "EnemyBullet", "Obstacle", "Warning", "Item", "Sensor"});
  static const LayerMask wanted = LayerMask::Of({"Item", "Sensor"});
  static const Layer enemies = Layer::Named("Enemy");
  static const Layer warnings = Layer::Named("Warning");
  View seen{ship.Bounds().Centre(), ship.Bounds().Size().x / 2};
  const Vec2 reach = view::Area().max + 1.f;
  std::vector<Convex> pieces;
  for (const Ref<Collider>& collider : Physics::OverlapRect(-reach, reach, watched)) {
    pieces.clear();
    collider->AddPieces(pieces);
    const Layer layer = collider->object->layer;
    for (size_t i = 0; i < pieces.size(); ++i) {
      Sighting sighting = Track(*collider, i, pieces[i]);
      if (layer == warnings) {
        sighting.danger = kDangerOfAWarning;
        lastWarnings[collider.GetHandle().index] = {pieces[i], Time::Frame()};
      }
      (wanted.Contains(layer) ? seen.pickups : seen.threats).push_back(sighting);
      if (layer == enemies && view::Area().Contains(CentreOf(pieces[i]))) seen.targets.push_back(sighting);
    }
  }
  for (const Ref<Laser>& laser : Scenes::FindAllByType<Laser>()) {
    if (!laser->IsOn() || !laser->layerMask.Contains(ship.object->layer)) continue;
    const Vec2 from = laser->object->Position2D();
    const Vec2 to = from + Vec2{laser->object->Up()} * laser->length;
    seen.threats.push_back(Track(*laser, 0, Convex::Segment(from, to, laser->width / 4)));
  }
  static const LayerMask loose = LayerMask::Of({"Default"});
  for (const Ref<Collider>& collider : Physics::OverlapRect(-reach, reach, loose)) {
    if (collider->HasTag(kKeyTag) && collider->IsEnabled() &&
        view::Area().Contains(collider->Bounds().Centre()))
      seen.pushed.push_back(collider->Bounds().Centre());
  }
  if (!seen.pushed.empty()) {
    for (const Ref<Collider>& collider : Physics::OverlapRect(-reach, reach, LayerMask::All())) {
      if (!collider->HasTag(kSealTag) || !collider->IsEnabled()) continue;
      (collider->Bounds().Centre().x > 0 ? seen.sealsRight : seen.sealsLeft) = true;
    }
  }
  RecallWarnings(seen);
  seenBefore = std::exchange(seenNow, {});
  lastLook = Time::Frame();
  return seen;
}

// A warning that goes out is about to come true.
void Pilot::RecallWarnings(View& view) {
  constexpr int kFramesRemembered = 15;
  std::erase_if(lastWarnings,
                [](const auto& entry) { return Time::Frame() - entry.second.frame > kFramesRemembered; });
  for (const auto& [collider, warning] : lastWarnings) {
    if (warning.frame < Time::Frame()) view.threats.push_back({warning.shape});
  }
}

Pilot::Sighting Pilot::Track(const Entity& thing, size_t piece, const Convex& shape) {
  const uint64_t key = uint64_t{thing.GetHandle().index} << 32 | piece;
  seenNow[key] = shape;
  Sighting sighting{shape};
  const auto before = seenBefore.find(key);
  if (before == seenBefore.end() || before->second.count != shape.count) return sighting;
  const float elapsed = std::max<int64_t>(Time::Frame() - lastLook, 1) * Time::kRealDelta;
  for (int i = 0; i < shape.count; ++i) {
    const Vec2 velocity = (shape.corners[i] - before->second.corners[i]) / elapsed;
    if (glm::length(velocity) < kFastestThing || shape.count == 2) sighting.velocity[i] = velocity;
  }
  return sighting;
}

// Where the ship would be if nothing were in its way: at a pickup that is within reach, else under a target.
Vec2 Pilot::View::Wish() const {
  Vec2 wish{0, kCruisingHeight};
  float leastEffort = std::numeric_limits<float>::max();
  const auto consider = [&](Vec2 place, float effort) {
    if (effort < leastEffort) std::tie(wish, leastEffort) = std::pair(place, effort);
  };
  for (const Sighting& target : targets) {
    constexpr float kShotSpeed = 14;
    const float height = CentreOf(target.shape).y;
    const Vec2 place{CentreOf(target.At(Lead() * std::max(height - ship.y, 0.f) / kShotSpeed)).x,
                     std::min(kCruisingHeight, height - 1.5f)};
    if (height > kFlyingArea.min.y + 1)
      consider(place, 2 + std::abs(place.x - ship.x) + 0.15f * (height - ship.y));
  }
  for (const Vec2 key : pushed) {
    // Shot from the side away from its lock; with only the other lock left, from the outside.
    bool towardsRight = key.x > 0;
    if (towardsRight && !sealsRight && sealsLeft) towardsRight = false;
    if (!towardsRight && !sealsLeft && sealsRight) towardsRight = true;
    const float inward = towardsRight ? -kPushFromInside : kPushFromInside;
    const Vec2 place{key.x + inward, std::min(kCruisingHeight, key.y - 1.5f)};
    if (key.y > kFlyingArea.min.y + 1) consider(place, 1 + std::abs(place.x - ship.x));
  }
  for (const Sighting& pickup : pickups) {
    const Vec2 place = CentreOf(pickup.At(0.2f));
    const float ceiling = targets.empty() ? kFlyingArea.max.y : -1.5f;
    if (place.y < ceiling && place.y > kFlyingArea.min.y) consider(place, glm::distance(place, ship) * 0.7f);
  }
  return wish;
}

Vec2 Pilot::ChooseGoal(const View& view) const {
  if (mode == Mode::ram) {
    const auto nearest = std::ranges::min_element(
        view.threats, {}, [&](const Sighting& threat) { return DistanceTo(threat.shape, view.ship); });
    return nearest == view.threats.end() ? view.ship : CentreOf(nearest->shape);
  }

  const Reflexes reflexes = ReflexesOf(mode);
  const Vec2 wish = view.Wish();
  std::vector<Vec2> goals = GoalsAround(view.ship);
  goals.insert(goals.end(), {wish, goal});
  std::vector<float> costs;
  for (Vec2& candidate : goals) {
    candidate = glm::clamp(candidate, kFlyingArea.min, kFlyingArea.max);
    costs.push_back(2 * std::abs(candidate.x - wish.x) + 1.5f * std::abs(candidate.y - wish.y));
  }

  // Until a decision takes effect, the ship keeps to the last one: a late pilot looks that much further
  // ahead.
  const float late = reflexes.framesLate * Time::kRealDelta;
  Vec2 meanwhile = view.ship;
  Vec2 followed = goal;
  auto next = pending.begin();
  for (int frame = 0; frame < reflexes.framesLate; ++frame) {
    for (; next != pending.end() && next->first + reflexes.framesLate <= Time::Frame() + frame; ++next)
      followed = next->second;
    meanwhile = Towards(meanwhile, followed, reflexes.speed * Time::kRealDelta);
  }
  std::vector<Vec2> places(goals.size(), view.ship);
  for (const float lookAhead : kLookAhead) {
    const float seconds = lookAhead + late;
    const std::vector<Vec2> before = places;
    const float reach = reflexes.speed * seconds;
    const float urgency = 0.15f / (0.1f + lookAhead);
    for (size_t i = 0; i < goals.size(); ++i)
      places[i] = Towards(meanwhile, goals[i], reflexes.speed * lookAhead);
    for (const Sighting& threat : view.threats) {
      const Convex shape = threat.At(seconds);
      if (DistanceTo(shape, view.ship) > std::min(reach, 4.f) + view.shipRadius + kElbowRoom) continue;
      for (size_t i = 0; i < goals.size(); ++i) {
        const float distance =
            Crosses(shape, before[i], places[i]) ? -shape.radius : DistanceTo(shape, places[i]);
        costs[i] += urgency * threat.danger * Discomfort(distance - view.shipRadius);
      }
    }
  }
  return goals[std::ranges::min_element(costs) - costs.begin()];
}

// The ship follows the finger's motion, not its place, so a finger at the screen's edge starts again.
void Pilot::MoveFinger(Vec2 ship) {
  if (!finger) {
    const Vec2 onShip = ship * view::kPixelsPerUnit;
    const Vec2 place = PointerRouter::IsOverUi(onShip) ? Vec2{0} : onShip;
    if (PointerRouter::IsOverUi(place)) return;
    finger = place;
    return InputFeed::FingerDown(kFinger, place);
  }
  *finger += (Towards(ship, goal, ReflexesOf(mode).speed * Time::kRealDelta) - ship) * view::kPixelsPerUnit;
  if (!kFingerArea.Contains(*finger)) return LiftFinger();
  InputFeed::FingerMove(kFinger, *finger);
}

void Pilot::LiftFinger() {
  if (finger) InputFeed::FingerUp(kFinger, *std::exchange(finger, std::nullopt));
}

}  // namespace drive
