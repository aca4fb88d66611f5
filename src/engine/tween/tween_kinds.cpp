// The things that a tween can change.
#include "engine/base/random.h"
#include "engine/tween/appearance.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

enum class Space { World, Local };

constexpr glm::bvec3 kAllAxes{true, true, true};
constexpr glm::bvec3 kAxisX{true, false, false};
constexpr glm::bvec3 kAxisY{false, true, false};
constexpr int kChordsPerCurve = 12;

template <class T, class Get, class Set>
Tween TweenProperty(Ref<Object> target, T to, float seconds, Get get, Set set) {
  return TweenState::Start(target, seconds, [=](TweenState& tween) -> TweenState::Apply {
    const T from = std::invoke(get, *target);
    const T end = tween.relative ? from + to : to;
    return [=](float t) { std::invoke(set, *target, t == 1 ? end : from + (end - from) * t); };
  });
}

Vec3 PositionIn(Space space, const Object& object) {
  return space == Space::World ? object.Position() : object.LocalPosition();
}

// The other axes are left to whatever else moves the object.
Tween MoveAxes(Ref<Object> target, Space space, glm::bvec3 axes, Vec3 to, float seconds) {
  return TweenState::Start(target, seconds, [=](TweenState& tween) -> TweenState::Apply {
    const Vec3 from = PositionIn(space, *target);
    const Vec3 end = tween.relative ? from + to : to;
    return [=, snapped = tween.snapped](float t) {
      const Vec3 exact = glm::mix(from, end, t);
      const Vec3 position = glm::mix(PositionIn(space, *target), snapped ? glm::round(exact) : exact, axes);
      space == Space::World ? target->SetPosition(position) : target->SetLocalPosition(position);
    };
  });
}

Tween Turn(Ref<Object> target, Space space, float to, float seconds) {
  return TweenState::Start(target, seconds, [=](TweenState& tween) -> TweenState::Apply {
    const float from = space == Space::World ? target->Angle() : target->LocalAngle();
    const float turn = tween.relative ? to : DeltaAngle(from, to);
    return [=](float t) {
      space == Space::World ? target->SetAngle(from + turn * t) : target->SetLocalAngle(from + turn * t);
    };
  });
}

// Offsets from the rest position; the first and the last are zero.
std::vector<Vec2> Jolts(int count, Vec2 strength, float randomness) {
  std::vector<Vec2> jolts{Vec2{0}};
  float angle = Random::Cosmetic().Range(0.f, 360.f);
  for (int i = 0; i + 1 < count; ++i) {
    jolts.push_back(DirectionOf(angle) * strength * (1 - static_cast<float>(i) / count));
    angle += 180 + Random::Cosmetic().Range(-randomness, randomness);
  }
  jolts.emplace_back(0);
  return jolts;
}

// A line through waypoints, measured so that it can be walked at an even pace.
class Route {
 public:
  Route(const std::vector<Vec3>& waypoints, PathShape shape)
      : chordsPerLeg(shape == PathShape::Curved ? kChordsPerCurve : 1),
        corners{waypoints.front()},
        distances{0} {
    for (size_t leg = 0; leg + 1 < waypoints.size(); ++leg) {
      for (int chord = 1; chord < chordsPerLeg; ++chord) {
        AddCorner(OnCurve(waypoints, leg, static_cast<float>(chord) / chordsPerLeg));
      }
      AddCorner(waypoints[leg + 1]);
    }
  }

  Vec3 PointAt(float fraction) const {
    const size_t corner = CornerBefore(fraction);
    if (corner + 1 == corners.size()) return corners.back();
    const float along = InverseLerp(distances[corner], distances[corner + 1], fraction * distances.back());
    return Lerp(corners[corner], corners[corner + 1], along);
  }

  int WaypointBefore(float fraction) const { return static_cast<int>(CornerBefore(fraction)) / chordsPerLeg; }

 private:
  static Vec3 OnCurve(const std::vector<Vec3>& points, size_t leg, float t) {
    const Vec3 from = points[leg];
    const Vec3 to = points[leg + 1];
    const Vec3 leave = from + (to - points[leg > 0 ? leg - 1 : 0]) / 6.f;
    const Vec3 arrive = to - (points[std::min(leg + 2, points.size() - 1)] - from) / 6.f;
    const float rest = 1 - t;
    return rest * rest * (rest * from + 3 * t * leave) + t * t * (3 * rest * arrive + t * to);
  }

  void AddCorner(Vec3 point) {
    distances.push_back(distances.back() + glm::distance(corners.back(), point));
    corners.push_back(point);
  }

  size_t CornerBefore(float fraction) const {
    return std::ranges::upper_bound(distances, Clamp01(fraction) * distances.back()) - distances.begin() - 1;
  }

  int chordsPerLeg;
  std::vector<Vec3> corners;
  std::vector<float> distances;
};

}  // namespace

namespace Tweens {

Tween Number(Owner target, float from, float to, float seconds, std::function<void(float)> apply) {
  return TweenState::Start(target, seconds, [=](TweenState&) -> TweenState::Apply {
    return [=](float t) { apply(glm::mix(from, to, t)); };
  });
}

Tween DelayedCall(Owner target, float seconds, std::function<void()> callback) {
  return TweenState::Start(target, seconds, nullptr).OnComplete(target, std::move(callback));
}

Tween Move(Ref<Object> target, Vec3 to, float seconds) {
  return MoveAxes(target, Space::World, kAllAxes, to, seconds);
}

Tween MoveX(Ref<Object> target, float to, float seconds) {
  return MoveAxes(target, Space::World, kAxisX, Vec3{to}, seconds);
}

Tween MoveY(Ref<Object> target, float to, float seconds) {
  return MoveAxes(target, Space::World, kAxisY, Vec3{to}, seconds);
}

Tween MoveLocal(Ref<Object> target, Vec3 to, float seconds) {
  return MoveAxes(target, Space::Local, kAllAxes, to, seconds);
}

Tween MoveLocalX(Ref<Object> target, float to, float seconds) {
  return MoveAxes(target, Space::Local, kAxisX, Vec3{to}, seconds);
}

Tween MoveLocalY(Ref<Object> target, float to, float seconds) {
  return MoveAxes(target, Space::Local, kAxisY, Vec3{to}, seconds);
}

Tween Rotate(Ref<Object> target, float toDegrees, float seconds) {
  return Turn(target, Space::World, toDegrees, seconds);
}

Tween RotateLocal(Ref<Object> target, float toDegrees, float seconds) {
  return Turn(target, Space::Local, toDegrees, seconds);
}

Tween Scale(Ref<Object> target, Vec3 to, float seconds) {
  return TweenProperty(target, to, seconds, &Object::LocalScale, &Object::SetLocalScale);
}

Tween Tint(Ref<Object> target, Color to, float seconds) {
  return TweenProperty(target, to, seconds, &Appearance::Tint, &Appearance::SetTint);
}

Tween Fade(Ref<Object> target, float toAlpha, float seconds) {
  return TweenProperty(target, toAlpha, seconds, &Appearance::Alpha, &Appearance::SetAlpha);
}

Tween Shake(Ref<Object> target, float seconds, Vec2 strength, int vibrato, float randomness) {
  const int count = std::max(2, TruncateToInt(vibrato * seconds));
  const auto begin = [=](TweenState&) -> TweenState::Apply {
    return [=, rest = target->LocalPosition2D(), jolts = Jolts(count, strength, randomness)](float t) {
      const float place = Clamp01(t) * count;
      const int jolt = std::min(TruncateToInt(place), count - 1);
      target->SetLocalPosition2D(rest + Lerp(jolts[jolt], jolts[jolt + 1], place - jolt));
    };
  };
  return TweenState::Start(target, seconds, begin).SetEase(Ease::Linear);
}

Tween Path(Ref<Object> target, std::vector<Vec3> points, float seconds, PathShape shape) {
  return TweenState::Start(target, seconds, [=](TweenState& tween) mutable -> TweenState::Apply {
    const Vec3 start = target->Position();
    if (tween.relative) {
      for (Vec3& point : points)
        point += start;
    }
    if (points.empty() || points.front() != start) points.insert(points.begin(), start);

    return [&tween, target, route = Route(points, shape), reached = -1](float t) mutable {
      target->SetPosition(route.PointAt(t));
      const int waypoint = route.WaypointBefore(t);
      while (reached < waypoint && !tween.ended)
        tween.reachedWaypoint.Raise(++reached);
      reached = waypoint;
    };
  });
}

}  // namespace Tweens
}  // namespace engine
