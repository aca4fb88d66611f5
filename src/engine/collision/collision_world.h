// Every enabled collider, and the step that finds their contacts. Only the layers that are searched keep a
// tree, so bullets are never paired with bullets. Game code uses collider.h and physics.h.
#pragma once

#include <functional>
#include <memory>

#include "engine/collision/collider.h"
#include "engine/collision/geometry.h"
#include "engine/collision/layer_mask.h"
#include "engine/collision/target_grid.h"

class b2DynamicTree;

namespace engine {

class CollisionWorld {
 public:
  static CollisionWorld& Get();
  CollisionWorld();
  ~CollisionWorld();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Finds the contacts, then delivers them.
  void Step();
  // Each collider of those layers whose bounds overlap the area.
  void VisitNear(const Rect& area, LayerMask mask, const std::function<void(Collider&, Pieces)>& visit);

 private:
  static constexpr int kNoProxy = -1;
  enum class Moment { Enter, Stay, Exit };

  struct Entry {
    Collider* collider;  // null once removed
    Rect bounds;
    int firstPiece = 0;
    int pieceCount = 0;
    int proxy = kNoProxy;
    Layer layer;
  };

  struct Side {
    Ref<Collider> collider;
    uint64_t life;

    bool IsPresent() const { return collider && collider->life == life; }
  };

  struct Touch {
    Side seeker;
    Side target;
    // Only between solid colliders; from the seeker towards the target.
    std::optional<Penetration> penetration;

    auto Key() const { return std::pair(seeker.life, target.life); }
  };

  struct Targets {
    std::unique_ptr<b2DynamicTree> tree;
    std::vector<int> slotOfProxy;
    // Their bounds' sides and slots, by rising slot: up to a hundred or so targets are found sooner through a
    // grid of them made afresh in each step than by walking the tree.
    TargetGrid::Sides sides;
    std::vector<int> slots;
    TargetGrid grid;
    // Around all of them in this step, which spares most bullets the search.
    Rect bounds;
  };

  void Measure();
  void FileAsTarget(Entry& entry, int slot);
  void DropProxy(Entry& entry);
  void FindTouches();
  void CollectCandidates(const Entry& seeker);
  void TestPair(const Entry& seeker, const Entry& target);
  void Deliver();
  static void Separate(const Touch& touch);
  static void Announce(const Touch& touch, Moment moment);
  static void Tell(const Side& side, Collider& other, const std::optional<Penetration>& penetration,
                   Moment moment);
  Pieces PiecesOf(const Entry& entry) const {
    return Pieces(pieces).subspan(entry.firstPiece, entry.pieceCount);
  }

  // For each layer, the layers that its colliders search.
  std::array<LayerMask, Layer::kMost> searches;
  std::array<Targets, Layer::kMost> targets;
  uint32_t occupiedLayers = 0;
  // By rising life, which makes every list below come out in a stable order.
  std::vector<Entry> entries;
  uint64_t lastLife = 0;

  std::vector<Convex> pieces;
  std::vector<int> candidates;
  // Targets by their place in a layer's grid.
  std::vector<int> found;
  std::vector<Touch> touches;
  std::vector<Touch> lastTouches;
};

}  // namespace engine
