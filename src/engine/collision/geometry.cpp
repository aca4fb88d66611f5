/*
 * Answers overlap, penetration and ray questions about shapes by putting their convex pieces
 * through Box2D's collision functions one at a time, without a b2World. Corners are already in
 * world space, so Box2D gets the identity transform for both sides. Overlap stops at the first
 * pair of pieces that meet, while Penetrate and Cross go through every piece and keep the deepest
 * or nearest result. Nothing is remembered between calls.
 */
#include "engine/collision/geometry.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>

namespace engine {
namespace {

// Slack in world units, so that shapes which exactly touch still overlap after rounding. Two
// circles of radius 1 whose centres are 2 apart pass as 2 <= 2.00001.
constexpr float kTouching = 1e-5f;
const b2Transform kInPlace(b2Vec2(0, 0), b2Rot(0));

b2Vec2 ToBox2d(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromBox2d(b2Vec2 v) {
  return {v.x, v.y};
}

b2CircleShape AsCircle(Vec2 centre, float radius) {
  b2CircleShape circle;
  circle.m_p = ToBox2d(centre);
  circle.m_radius = radius;
  return circle;
}

// Filled by hand, because b2PolygonShape::Set refuses segments and slivers.
b2PolygonShape AsPolygon(const Convex& piece) {
  b2PolygonShape polygon;
  polygon.m_count = piece.count;
  polygon.m_radius = piece.radius;
  b2Vec2* corners = polygon.m_vertices;
  std::transform(piece.corners.begin(), piece.corners.begin() + piece.count, corners, ToBox2d);
  // Box2D needs counter-clockwise corners, or the normals below would point inwards. Rectangle((0,
  // 1), (2, 0)) starts with the edges (2, 0) and (2, -1), whose cross product is -2, so it is
  // reversed.
  const bool clockwise = piece.count > 2 && b2Cross(corners[1] - corners[0], corners[2] - corners[0]) < 0;
  if (clockwise) std::reverse(corners, corners + piece.count);
  for (int i = 0; i < piece.count; ++i) {
    // The edge turned a quarter clockwise, which points outwards. For a segment the modulo leads
    // back to the first corner, giving two opposite normals.
    polygon.m_normals[i] = b2Cross(corners[(i + 1) % piece.count] - corners[i], 1.0f);
    polygon.m_normals[i].Normalize();
  }
  return polygon;
}

// The proxy keeps a pointer into `storage`, which must therefore outlive it. Its radius is 0
// because PiecesOverlap adds the radii itself.
b2DistanceProxy AsProxy(const Convex& piece, std::array<b2Vec2, 4>& storage) {
  std::transform(piece.corners.begin(), piece.corners.begin() + piece.count, storage.begin(), ToBox2d);
  b2DistanceProxy proxy;
  proxy.Set(storage.data(), piece.count, 0);
  return proxy;
}

// Measures between the bare corners, edges and interiors, leaving out the radii; it is 0 once
// these intersect.
float DistanceBetweenCores(const Convex& a, const Convex& b) {
  if (a.count == 1 && b.count == 1) return glm::distance(a.corners[0], b.corners[0]);
  std::array<b2Vec2, 4> cornersA;
  std::array<b2Vec2, 4> cornersB;
  const b2DistanceInput input{AsProxy(a, cornersA), AsProxy(b, cornersB), kInPlace, kInPlace, false};
  // A zeroed cache tells b2Distance that there is no earlier simplex to start from.
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

// Box2D wants the polygon first when the other piece is a circle.
b2Manifold Collide(const Convex& a, const Convex& b) {
  b2Manifold manifold;
  const b2CircleShape circleB = AsCircle(b.corners[0], b.radius);
  // PenetratePiece swaps a lone circle into second place, so when `a` is a circle here, `b` is one
  // too.
  if (a.count == 1) {
    const b2CircleShape circleA = AsCircle(a.corners[0], a.radius);
    b2CollideCircles(&manifold, &circleA, kInPlace, &circleB, kInPlace);
    return manifold;
  }
  const b2PolygonShape polygonA = AsPolygon(a);
  if (b.count == 1) {
    b2CollidePolygonAndCircle(&manifold, &polygonA, kInPlace, &circleB, kInPlace);
  } else {
    const b2PolygonShape polygonB = AsPolygon(b);
    b2CollidePolygons(&manifold, &polygonA, kInPlace, &polygonB, kInPlace);
  }
  return manifold;
}

// The straight part of a rounded segment, which is never thinner than Box2D can hit.
Convex Shaft(const Convex& segment) {
  const Vec2 from = segment.corners[0];
  const Vec2 to = segment.corners[1];
  // The two ends must differ, since a zero vector cannot be normalised; CrossPiece checks this.
  const Vec2 along = glm::normalize(to - from);
  // A segment from (0, 0) to (4, 0) with radius 1 gives side (0, 1), and so a box from (0, -1) to
  // (4, 1).
  const Vec2 side = Vec2(-along.y, along.x) * std::max(segment.radius, kTouching);
  return {{from - side, to - side, to + side, from + side}, 4, 0};
}

bool PiecesOverlap(const Convex& a, const Convex& b) {
  return DistanceBetweenCores(a, b) <= a.radius + b.radius + kTouching;
}

std::optional<Penetration> PenetratePiece(const Convex& a, const Convex& b) {
  if (a.count == 1 && b.count > 1) {
    std::optional<Penetration> reversed = PenetratePiece(b, a);
    // The normal runs from the first shape to the second, so swapping the pieces turns it round.
    if (reversed) reversed->normal = -reversed->normal;
    return reversed;
  }
  const b2Manifold manifold = Collide(a, b);
  if (manifold.pointCount == 0) return std::nullopt;
  b2WorldManifold world;
  world.Initialize(&manifold, kInPlace, a.radius, kInPlace, b.radius);
  // Separations are negative where the pieces overlap, so the lower one is deeper: of -0.1 and
  // -0.3 the second is taken, with depth 0.3.
  const int deepest = manifold.pointCount == 2 && world.separations[1] < world.separations[0] ? 1 : 0;
  return Penetration{FromBox2d(world.points[deepest]), FromBox2d(world.normal), -world.separations[deepest]};
}

std::optional<RayCrossing> CrossPiece(const Convex& piece, Vec2 from, Vec2 to) {
  // Without a length there is no direction for the normal below.
  if (from == to) return std::nullopt;
  // Tested first because Box2D's ray casts report no hit from inside a shape. The normal then
  // points back along the ray.
  if (PiecesOverlap(piece, Convex::Circle(from, 0))) return RayCrossing{0, glm::normalize(from - to)};

  std::optional<RayCrossing> nearest;
  const auto castAt = [&](const b2Shape& shape) {
    b2RayCastOutput output;
    // The ray is cut at the nearest hit so far, so a later part cannot replace it with a farther
    // one.
    const b2RayCastInput input{ToBox2d(from), ToBox2d(to), nearest ? nearest->fraction : 1.0f};
    if (shape.RayCast(&output, input, kInPlace, 0))
      nearest = RayCrossing{output.fraction, FromBox2d(output.normal)};
  };
  if (piece.count > 2) {
    castAt(AsPolygon(piece));
    return nearest;
  }
  // A rounded segment is its two end circles and the shaft between them. With radius 0 only the
  // shaft is cast at.
  for (int i = 0; i < piece.count && piece.radius > 0; ++i)
    castAt(AsCircle(piece.corners[i], piece.radius));
  // Equal ends have no direction for Shaft, and their circles already cover the piece.
  if (piece.count == 2 && piece.corners[0] != piece.corners[1]) castAt(AsPolygon(Shaft(piece)));
  return nearest;
}

}  // namespace

// The corners go round the rectangle, but either way round depending on which opposite corners are
// given; AsPolygon evens that out.
Convex Convex::Rectangle(Vec2 corner, Vec2 opposite) {
  return {{corner, Vec2(opposite.x, corner.y), opposite, Vec2(corner.x, opposite.y)}, 4, 0};
}

Rect BoundsOf(Pieces shape) {
  // Starts at a real corner, not at zero, so that the box does not stretch to the origin. This is
  // why an empty shape is not allowed.
  Rect box{shape[0].corners[0], shape[0].corners[0]};
  for (const Convex& piece : shape) {
    for (int i = 0; i < piece.count; ++i) {
      box.min = glm::min(box.min, piece.corners[i] - piece.radius);
      box.max = glm::max(box.max, piece.corners[i] + piece.radius);
    }
  }
  return box;
}

bool Overlap(Pieces a, Pieces b) {
  for (const Convex& pieceA : a) {
    for (const Convex& pieceB : b) {
      if (PiecesOverlap(pieceA, pieceB)) return true;
    }
  }
  return false;
}

std::optional<Penetration> Penetrate(Pieces a, Pieces b) {
  std::optional<Penetration> deepest;
  for (const Convex& pieceA : a) {
    for (const Convex& pieceB : b) {
      const std::optional<Penetration> found = PenetratePiece(pieceA, pieceB);
      // The strict comparison keeps the first of equally deep pairs, so the result depends on the
      // order of the pieces.
      if (found && (!deepest || found->depth > deepest->depth)) deepest = found;
    }
  }
  return deepest;
}

std::optional<RayCrossing> Cross(Pieces shape, Vec2 from, Vec2 to) {
  std::optional<RayCrossing> nearest;
  for (const Convex& piece : shape) {
    const std::optional<RayCrossing> found = CrossPiece(piece, from, to);
    if (found && (!nearest || found->fraction < nearest->fraction)) nearest = found;
  }
  return nearest;
}

}  // namespace engine
