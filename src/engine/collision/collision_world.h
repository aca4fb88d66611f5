// Every enabled collider, and the step that finds their contacts. Only the layers that are searched keep a
// tree, so bullets are never paired with bullets. Game code uses collider.h and physics.h.
#pragma once

#include <memory>
#include <span>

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
  struct Near {
    Collider* collider;
    Pieces pieces;
  };
  // Each collider of those layers whose bounds, as they stand now, overlap the area, in the order in which
  // they were enabled. Only the layers asked for are read, each from its list of the last step and the
  // colliders enabled since; a collider is taken to be on the layer that it had then. The list and its
  // pieces hold until the next call.
  std::span<const Near> FindNear(const Rect& area, LayerMask mask);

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
  void AddIfNear(int slot, const Rect& area, LayerMask mask);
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
  // The slots of each layer at the last step; later ones lie past `measured`.
  std::array<std::vector<int>, Layer::kMost> slotsOfLayer;
  uint32_t measuredLayers = 0;
  size_t measured = 0;
  // FindNear's answer: the colliders found, and their pieces.
  struct Found {
    int slot;
    int firstPiece;
    int pieceCount;
  };
  std::vector<int> nearSlots;
  std::vector<Found> found;
  std::vector<Convex> nearPieces;
  std::vector<Near> near;
  std::vector<int> candidates;
  // Targets by their place in a layer's grid.
  std::vector<int> gridFound;
  std::vector<Touch> touches;
  std::vector<Touch> lastTouches;
};

}  // namespace engine
