/*
 * Turns every shape of collider into convex pieces in world space, worked out anew from the
 * object's transform at each call. Bounds and Contains are built on the same AddPieces that
 * CollisionWorld uses, so they agree with what touches. AddPieces appends to the vector it is
 * given and adds nothing for a shape that is too small. Enabling a collider enters it in the
 * CollisionWorld, and disabling takes it out.
 */
#include "engine/collision/collider.h"

#include <numeric>

#include "engine/collision/body.h"
#include "engine/collision/collision_world.h"
#include "engine/collision/geometry.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr float kLeastSize = 1e-4f;

// Takes a collider's points into the world.
struct Placement {
  // The axes carry the object's rotation and scale, so the offset turns and grows with the object.
  explicit Placement(const Collider& collider) {
    const Object& object = *collider.object;
    xAxis = object.Basis()[0];
    yAxis = object.Basis()[1];
    origin = object.Position2D() + xAxis * collider.offset.x + yAxis * collider.offset.y;
  }

  Vec2 operator()(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
  Vec2 Scale() const { return {glm::length(xAxis), glm::length(yAxis)}; }

  Vec2 xAxis;
  Vec2 yAxis;
  Vec2 origin;
};

bool IsFlat(Vec2 size) {
  return std::min(size.x, size.y) < kLeastSize;
}

std::vector<Convex> PiecesOf(const Collider& collider) {
  std::vector<Convex> pieces;
  collider.AddPieces(pieces);
  return pieces;
}

}  // namespace

Rect Collider::Bounds() const {
  const std::vector<Convex> pieces = PiecesOf(*this);
  return pieces.empty() ? Rect::Around(object->Position2D(), Vec2(0)) : BoundsOf(pieces);
}

bool Collider::Contains(Vec2 point) const {
  // A point is a circle of radius 0, so the ordinary overlap test serves.
  const Convex spot = Convex::Circle(point, 0);
  return Overlap(PiecesOf(*this), {&spot, 1});
}

void Collider::OnEnabled() {
  // Looked up once per enabling and kept until the next.
  body = object->GetComponentInParent<Body>();
  CollisionWorld::Get().Add(*this);
}

void Collider::OnDisabled() {
  CollisionWorld::Get().Remove(*this);
}

void CircleCollider::AddPieces(std::vector<Convex>& pieces) const {
  const Placement place(*this);
  const Vec2 radii = place.Scale() * radius;
  // Stays a circle under uneven scale, by the larger radius: a radius of 0.5 scaled by (2, 1)
  // gives 1.
  if (!IsFlat(radii)) pieces.push_back(Convex::Circle(place.origin, std::max(radii.x, radii.y)));
}

void BoxCollider::AddPieces(std::vector<Convex>& pieces) const {
  const Placement place(*this);
  if (IsFlat(place.Scale() * size)) return;
  Convex box = Convex::Rectangle(-size / 2.f, size / 2.f);
  for (Vec2& corner : box.corners)
    corner = place(corner);
  pieces.push_back(box);
}

void CapsuleCollider::AddPieces(std::vector<Convex>& pieces) const {
  const Placement place(*this);
  const Vec2 half = place.Scale() * size / 2.f;
  if (IsFlat(half)) return;
  // The shorter half is the radius, and the rest of the longer half is the way from the middle to
  // each round end. A size of (0.5, 1) unscaled gives a radius of 0.25 and a reach of 0.25, so 1
  // in full length.
  const float radius = std::min(half.x, half.y);
  const float reach = std::max(half.x, half.y) - radius;
  const Vec2 along = glm::normalize(half.x > half.y ? place.xAxis : place.yAxis) * reach;
  // With equal sides nothing is left between the ends, and a circle does.
  pieces.push_back(reach < kLeastSize ? Convex::Circle(place.origin, radius)
                                      : Convex::Segment(place.origin - along, place.origin + along, radius));
}

void PolygonCollider::AddPieces(std::vector<Convex>& pieces) const {
  const Placement place(*this);
  if (points.size() < 3 || IsFlat(place.Scale())) return;
  // A fan of triangles around the average makes convex pieces of a concave outline: four points
  // give four triangles.
  const Vec2 middle = place(std::accumulate(points.begin(), points.end(), Vec2(0)) / float(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 from = place(points[i]);
    // The remainder joins the last point to the first.
    const Vec2 to = place(points[(i + 1) % points.size()]);
    // A repeated point would give a triangle without area.
    if (from != to) pieces.push_back({{middle, from, to}, 3, 0});
  }
}

void EdgeCollider::AddPieces(std::vector<Convex>& pieces) const {
  const Placement place(*this);
  // Fewer than two points make no line, so the loop does not run.
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 from = place(points[i - 1]);
    const Vec2 to = place(points[i]);
    if (glm::distance(from, to) >= kLeastSize) pieces.push_back(Convex::Segment(from, to, radius));
  }
}

void Collider::Describe(Schema<Collider>& s) {
  s.Base<Component>().Fields(FIELD(offset), FIELD(isTrigger));
}
void CircleCollider::Describe(Schema<CircleCollider>& s) {
  s.Base<Collider>().Fields(FIELD(radius));
}
void BoxCollider::Describe(Schema<BoxCollider>& s) {
  s.Base<Collider>().Fields(FIELD(size));
}
void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
  s.Base<Collider>().Fields(FIELD(size));
}
void PolygonCollider::Describe(Schema<PolygonCollider>& s) {
  s.Base<Collider>().Fields(FIELD(points));
}
void EdgeCollider::Describe(Schema<EdgeCollider>& s) {
  s.Base<Collider>().Fields(FIELD(points), FIELD(radius));
}

// Collider itself is abstract, so only the concrete shapes are registered.
REGISTER_COMPONENT(CircleCollider);
REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(PolygonCollider);
REGISTER_COMPONENT(EdgeCollider);

}  // namespace engine
