// The shapes by which objects touch. A collider follows its object's transform, and its fields may change
// at any time; one of no size touches nothing. Which layers touch is content/settings/layers.yaml.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Body;
struct Convex;

// Two colliders that are both solid have met.
struct Contact {
  Collider& other;
  Vec2 point;
  // Out of the other collider's surface.
  Vec2 normal;
};

class Collider : public Component {
 public:
  const std::string& Tag() const { return object->tag; }
  bool HasTag(std::string_view tag) const { return object->tag == tag; }
  // In world space.
  Rect Bounds() const;
  bool Contains(Vec2 point) const;
  virtual void AddPieces(std::vector<Convex>& pieces) const = 0;

  void OnEnabled() final;
  void OnDisabled() final;
  static void Describe(Schema<Collider>& s);

  Vec2 offset{0};
  bool isTrigger = true;

 private:
  friend class CollisionWorld;

  // On this object or above it. Its object hears of this collider's contacts too.
  Ref<Body> body;
  int slot = -1;
  // New at each enabling, so that a reused object enters afresh.
  uint64_t life = 0;
};

class CircleCollider : public Collider {
 public:
  void AddPieces(std::vector<Convex>& pieces) const override;
  static void Describe(Schema<CircleCollider>& s);

  float radius = 0.5f;
};

class BoxCollider : public Collider {
 public:
  void AddPieces(std::vector<Convex>& pieces) const override;
  static void Describe(Schema<BoxCollider>& s);

  Vec2 size{1};
};

// A box whose two shorter sides are round.
class CapsuleCollider : public Collider {
 public:
  void AddPieces(std::vector<Convex>& pieces) const override;
  static void Describe(Schema<CapsuleCollider>& s);

  Vec2 size{0.5f, 1};
};

// The outline may be concave, as long as every corner can be seen from the corners' average.
class PolygonCollider : public Collider {
 public:
  void AddPieces(std::vector<Convex>& pieces) const override;
  static void Describe(Schema<PolygonCollider>& s);

  std::vector<Vec2> points;
};

// An open chain of lines.
class EdgeCollider : public Collider {
 public:
  void AddPieces(std::vector<Convex>& pieces) const override;
  static void Describe(Schema<EdgeCollider>& s);

  std::vector<Vec2> points;
  // Half the line's width, in world units.
  float radius = 0.01f;
};

}  // namespace engine
