/*
 * Finds which colliders touch in each physics step and tells their objects. Measure packs the
 * entries and files the shapes of searched layers as targets, FindTouches pairs every seeker with
 * the targets of the layers it searches, and Deliver compares the result with the last step's to
 * announce enter, stay and exit. FindNear answers questions between steps from the slots that
 * Measure left, plus the colliders added since. An entry's index is its collider's slot, and each
 * enabling gets a new life number, by which a stale contact is known.
 */
#include "engine/collision/collision_world.h"

#include <box2d/b2_dynamic_tree.h>

#include <bit>

#include "engine/base/folders.h"
#include "engine/collision/body.h"
#include "engine/content/codec.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/run.h"

namespace engine {
namespace {

// Enough for a crowded fight, so that a step does not allocate.
constexpr size_t kUsualTouches = 1024;
// Up to this many targets in a layer, a search reads the layer's grid rather than walking its tree.
constexpr size_t kMostGriddedTargets = 128;

// Made by the first Get and dropped when the run ends, so the next run reads the settings afresh.
std::unique_ptr<CollisionWorld> world;

b2AABB ToBox2d(const Rect& rect) {
  return {{rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}};
}

// Receives Box2D's hits and turns proxies into slots. Returning true lets the query go on.
struct SlotCollector {
  bool QueryCallback(int proxy) {
    found.push_back(slotOfProxy[proxy]);
    return true;
  }

  const std::vector<int>& slotOfProxy;
  std::vector<int>& found;
};

}  // namespace

ON_PHASE(Physics) {
  if (world) world->Step();
}

ON_RUN_END {
  world.reset();
}

CollisionWorld& CollisionWorld::Get() {
  if (!world) world = std::make_unique<CollisionWorld>();
  return *world;
}

CollisionWorld::CollisionWorld() {
  const Value settings = LoadYaml(Folders::Content() + "/settings/layers.yaml");
  for (const auto& [seeker, searched] :
       FromContent<OrderedMap<Layer, std::vector<Layer>>>(settings["touches"])) {
    for (Layer layer : searched) {
      searches[seeker.index].bits |= layer.Bit();
      // Only layers that some layer searches get a tree; Measure files no targets for the others.
      targets[layer.index].tree = std::make_unique<b2DynamicTree>();
    }
  }
  touches.reserve(kUsualTouches);
  lastTouches.reserve(kUsualTouches);
}

CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::Add(Collider& collider) {
  collider.slot = static_cast<int>(entries.size());
  // Lives start at 1, which leaves 0 to mean disabled.
  collider.life = ++lastLife;
  // New entries go to the end, so those past `measured` are the ones that no Measure has seen yet.
  entries.push_back({&collider});
}

void CollisionWorld::Remove(Collider& collider) {
  Entry& entry = entries.at(collider.slot);
  DropProxy(entry);
  // Blanked rather than erased, since erasing would shift the slots that other colliders and the
  // layer lists hold. The next Measure clears it away.
  entry.collider = nullptr;
  collider.slot = -1;
  collider.life = 0;
}

void CollisionWorld::Step() {
  Measure();
  FindTouches();
  // Listeners run only here, once the search is over, so the colliders they add or remove cannot
  // disturb its loops.
  Deliver();
}

// The result lies in buffers that the next call overwrites, so it must be used up before then.
std::span<const CollisionWorld::Near> CollisionWorld::FindNear(const Rect& area, LayerMask mask) {
  found.clear();
  nearPieces.clear();
  const uint32_t asked = mask.bits & measuredLayers;
  // When every layer in use is asked for, a plain walk over the slots saves gathering and sorting
  // them.
  if (asked == measuredLayers) {
    for (size_t slot = 0; slot < measured; ++slot)
      AddIfNear(static_cast<int>(slot), area, mask);
  } else {
    nearSlots.clear();
    // Each round clears the lowest set bit: 0b1010 visits layer 1, then layer 3.
    for (uint32_t left = asked; left != 0; left &= left - 1) {
      const std::vector<int>& slots = slotsOfLayer[std::countr_zero(left)];
      nearSlots.insert(nearSlots.end(), slots.begin(), slots.end());
    }
    // Brings several layers into slot order, the order of the plain walk. One layer's list is in
    // order already.
    if (std::popcount(asked) > 1) std::ranges::sort(nearSlots);
    for (int slot : nearSlots)
      AddIfNear(slot, area, mask);
  }
  // Colliders enabled since the last Measure are in no layer's list yet.
  for (size_t slot = measured; slot < entries.size(); ++slot)
    AddIfNear(static_cast<int>(slot), area, mask);
  // The spans are made only now, because nearPieces may have moved while it grew; until here
  // `found` keeps indices.
  near.clear();
  for (const Found& each : found)
    near.push_back(
        {entries[each.slot].collider, Pieces(nearPieces).subspan(each.firstPiece, each.pieceCount)});
  return near;
}

void CollisionWorld::AddIfNear(int slot, const Rect& area, LayerMask mask) {
  const Entry& entry = entries[slot];
  if (!entry.collider || !mask.Contains(entry.collider->object->layer)) return;
  const size_t first = nearPieces.size();
  // Built from the present transform, not from the pieces of the last step.
  entry.collider->AddPieces(nearPieces);
  const Pieces shape = Pieces(nearPieces).subspan(first);
  if (!shape.empty() && BoundsOf(shape).Overlaps(area)) {
    found.push_back({slot, static_cast<int>(first), static_cast<int>(shape.size())});
  } else {
    // Takes back the pieces of a miss, so that the buffer holds only hits.
    nearPieces.resize(first);
  }
}

void CollisionWorld::Measure() {
  // Keeps the order of the rest, so slots rise with life. The loop below renumbers them.
  std::erase_if(entries, [](const Entry& entry) { return !entry.collider; });
  pieces.clear();
  occupiedLayers = 0;
  for (Targets& layer : targets) {
    for (std::vector<float>& side : layer.sides)
      side.clear();
    layer.slots.clear();
  }
  // Only the layers used last time have anything to clear.
  for (uint32_t left = measuredLayers; left != 0; left &= left - 1)
    slotsOfLayer[std::countr_zero(left)].clear();
  measuredLayers = 0;
  int slot = 0;
  // Colliders and their objects lie apart in memory: with thousands of bullets, the next ones are asked
  // for early, the colliders first and then, once those are near, their objects.
  constexpr size_t kAhead = 32;
  for (Entry& entry : entries) {
    if (slot + kAhead < entries.size()) PrefetchComponent(entries[slot + kAhead].collider);
    if (slot + kAhead / 2 < entries.size()) PrefetchObject(entries[slot + kAhead / 2].collider->object.Get());
    Collider& collider = *entry.collider;
    collider.slot = slot;
    entry.firstPiece = static_cast<int>(pieces.size());
    collider.AddPieces(pieces);
    entry.pieceCount = static_cast<int>(pieces.size()) - entry.firstPiece;

    const Layer layer = collider.object->layer;
    // Must come before the entry takes its new layer, since DropProxy looks for the tree by the
    // old one. A collider without a shape leaves the tree too.
    if (entry.pieceCount == 0 || layer != entry.layer) DropProxy(entry);
    entry.layer = layer;
    slotsOfLayer[layer.index].push_back(slot);
    measuredLayers |= layer.Bit();
    if (entry.pieceCount > 0) {
      entry.bounds = BoundsOf(PiecesOf(entry));
      if (targets[layer.index].tree) FileAsTarget(entry, slot);
    }
    ++slot;
  }
  measured = entries.size();
}

void CollisionWorld::FileAsTarget(Entry& entry, int slot) {
  Targets& layer = targets[entry.layer.index];
  if (entry.proxy == kNoProxy) {
    entry.proxy = layer.tree->CreateProxy(ToBox2d(entry.bounds), nullptr);
    if (entry.proxy >= std::ssize(layer.slotOfProxy)) layer.slotOfProxy.resize(entry.proxy + 1);
  } else {
    // An entry keeps its proxy from step to step, which spares the tree a removal and an
    // insertion.
    layer.tree->MoveProxy(entry.proxy, ToBox2d(entry.bounds), b2Vec2(0, 0));
  }
  // Written at every step, as the entry's slot may have changed while its proxy did not.
  layer.slotOfProxy[entry.proxy] = slot;
  // Each edge goes into a list of its own, parallel to `slots`, so a grid's result is an index
  // into both.
  const std::array values{entry.bounds.min.x, entry.bounds.min.y, entry.bounds.max.x, entry.bounds.max.y};
  for (size_t side = 0; side < values.size(); ++side)
    layer.sides[side].push_back(values[side]);
  layer.slots.push_back(slot);

  // The first target of a step starts the bounds anew, or they would still cover where last step's
  // targets were.
  if (!(occupiedLayers & entry.layer.Bit())) layer.bounds = entry.bounds;
  layer.bounds = {glm::min(layer.bounds.min, entry.bounds.min), glm::max(layer.bounds.max, entry.bounds.max)};
  occupiedLayers |= entry.layer.Bit();
}

void CollisionWorld::DropProxy(Entry& entry) {
  // The exchange marks the entry as unfiled, so dropping it twice does no harm.
  if (entry.proxy != kNoProxy)
    targets[entry.layer.index].tree->DestroyProxy(std::exchange(entry.proxy, kNoProxy));
}

void CollisionWorld::FindTouches() {
  // Swapping hands last step's touches to Deliver and reuses the storage of the older list.
  std::swap(touches, lastTouches);
  touches.clear();
  for (uint32_t left = occupiedLayers; left != 0; left &= left - 1) {
    Targets& layer = targets[std::countr_zero(left)];
    // CollectCandidates repeats this comparison and must agree with it, or it would read a grid
    // that was not built for this step: 128 targets use the grid, 129 the tree.
    if (layer.slots.size() <= kMostGriddedTargets) layer.grid.Build(layer.sides, layer.bounds);
  }
  // Seekers go by slot and candidates are sorted by slot, which gives the touches the steady order
  // that Deliver's walk needs.
  for (const Entry& seeker : entries) {
    if (seeker.pieceCount == 0) continue;
    CollectCandidates(seeker);
    for (int slot : candidates)
      TestPair(seeker, entries[slot]);
  }
}

void CollisionWorld::CollectCandidates(const Entry& seeker) {
  candidates.clear();
  // Leaves out layers that have no targets in this step.
  for (uint32_t left = searches[seeker.layer.index].bits & occupiedLayers; left != 0; left &= left - 1) {
    const Targets& layer = targets[std::countr_zero(left)];
    if (!layer.bounds.Overlaps(seeker.bounds)) continue;
    // Either way, the pairs that TestPair keeps are the same: those whose bounds overlap.
    if (layer.slots.size() <= kMostGriddedTargets) {
      gridFound.clear();
      layer.grid.Collect(layer.sides, seeker.bounds, gridFound);
      for (int target : gridFound)
        candidates.push_back(layer.slots[target]);
      continue;
    }
    SlotCollector collector{layer.slotOfProxy, candidates};
    layer.tree->Query(&collector, ToBox2d(seeker.bounds));
  }
  // A target that lies in several cells of a grid is found in each.
  if (candidates.size() > 1) {
    // Needed even without duplicates, since neither the grid nor the tree has to answer in slot
    // order.
    std::ranges::sort(candidates);
    candidates.erase(std::ranges::unique(candidates).begin(), candidates.end());
  }
}

void CollisionWorld::TestPair(const Entry& seeker, const Entry& target) {
  // The tree keeps its boxes a little larger than the real bounds, so it also returns pairs that
  // do not meet.
  if (!seeker.bounds.Overlaps(target.bounds)) return;
  Collider& a = *seeker.collider;
  Collider& b = *target.collider;
  const bool foundFromBothSides = searches[target.layer.index].Contains(seeker.layer);
  // Parts of one object or one body do not touch each other. This also rules out a collider paired
  // with itself.
  const bool oneThing = a.object == b.object || (a.body && a.body == b.body);
  // Where both layers search each other, the pair turns up twice, and the one with the older
  // seeker is kept: of lives 3 and 7, only 3 seeking 7.
  if (oneThing || (foundFromBothSides && a.life > b.life)) return;

  Touch touch{{&a, a.life}, {&b, b.life}};
  // One trigger is enough to make the pair a trigger contact. Its penetration stays empty, by
  // which Deliver and Tell know it from a solid one.
  if (a.isTrigger || b.isTrigger) {
    if (Overlap(PiecesOf(seeker), PiecesOf(target))) touches.push_back(touch);
  } else {
    touch.penetration = Penetrate(PiecesOf(seeker), PiecesOf(target));
    if (touch.penetration) touches.push_back(touch);
  }
}

// Both lists are sorted, so one walk tells the new, the lasting and the ended contacts apart.
void CollisionWorld::Deliver() {
  auto last = lastTouches.begin();
  // The seekers are bullets, thousands of them far apart in memory: they are asked for in steps, as in
  // Measure, starting from their handles.
  constexpr size_t kAhead = 32;
  const auto seekerAt = [&](size_t at) { return at < touches.size() ? &touches[at].seeker : nullptr; };
  for (size_t at = 0; at < touches.size(); ++at) {
    if (const Side* next = seekerAt(at + kAhead)) PrefetchHandle(next->collider.GetHandle());
    if (const Side* next = seekerAt(at + kAhead / 2)) PrefetchComponent(next->collider.Get());
    if (const Side* next = seekerAt(at + kAhead / 4); next && next->collider)
      PrefetchObject(next->collider->object.Get());
    if (const Side* next = seekerAt(at + kAhead / 8); next && next->collider)
      __builtin_prefetch(next->collider->object->ComponentList().data());
    const Touch& touch = touches[at];
    // If the last step had A, B and D and this one has B, C and D, then A exits, B stays, C enters
    // and D stays.
    while (last != lastTouches.end() && last->Key() < touch.Key())
      Announce(*last++, Moment::Exit);
    const bool lasting = last != lastTouches.end() && last->Key() == touch.Key();
    // Comes before the check for presence, so that a pair whose side has just vanished is not
    // taken for an ended one as well.
    if (lasting) ++last;
    // A listener told earlier in this walk may have disabled either side.
    if (!touch.seeker.IsPresent() || !touch.target.IsPresent()) continue;
    // Bodies are pushed apart before the listeners hear, so these see the corrected positions.
    if (touch.penetration) Separate(touch);
    Announce(touch, lasting ? Moment::Stay : Moment::Enter);
  }
  // What is left sorts after every present touch, or there were none, so it has ended.
  while (last != lastTouches.end())
    Announce(*last++, Moment::Exit);
}

void CollisionWorld::Separate(const Touch& touch) {
  const Ref<Body> seeker = touch.seeker.collider->body;
  const Ref<Body> target = touch.target.collider->body;
  // Two bodies share the way out: at a depth of 0.04, each is given 0.02. A lone body takes it
  // all.
  const float depth = touch.penetration->depth / (seeker && target ? 2 : 1);
  if (seeker) seeker->Rebound(-touch.penetration->normal, depth);
  if (target) target->Rebound(touch.penetration->normal, depth);
}

// The target hears first. A side that is still there hears even if the contact removed the other.
void CollisionWorld::Announce(const Touch& touch, Moment moment) {
  // A life of 0 does not count as gone: the collider is only disabled, and the other side must
  // still hear the exit.
  const auto isGone = [](const Side& side) {
    return !side.collider || (side.collider->life != 0 && side.collider->life != side.life);
  };
  // A collider that is already in its next life has nothing to do with this contact.
  if (isGone(touch.seeker) || isGone(touch.target)) return;
  std::optional<Penetration> penetration = touch.penetration;
  Tell(touch.target, *touch.seeker.collider, penetration, moment);
  // Turned round between the two calls, so that each side gets the normal out of the other's
  // surface.
  if (penetration) penetration->normal = -penetration->normal;
  Tell(touch.seeker, *touch.target.collider, penetration, moment);
}

void CollisionWorld::Tell(const Side& side, Collider& other, const std::optional<Penetration>& penetration,
                          Moment moment) {
  // Moment is the index into both tables, so their order must follow its values.
  static constexpr std::array kTriggerHooks{&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                            &Component::OnTriggerExit};
  static constexpr std::array kSolidHooks{&Component::OnContactEnter, &Component::OnContactStay,
                                          &Component::OnContactExit};
  if (!side.IsPresent()) return;
  const auto hook = [&](Component& listener) {
    if (!listener.Class().watchesContacts) return;
    // An exit is announced from last step's touch, so a solid one carries the point and normal
    // last measured.
    if (penetration) {
      (listener.*kSolidHooks[ToInt(moment)])({other, penetration->point, penetration->normal});
    } else {
      (listener.*kTriggerHooks[ToInt(moment)])(other);
    }
  };
  const Collider& collider = *side.collider;
  collider.object->Notify(hook);
  // A body on the same object has heard already. Presence is checked again because the first round
  // of listeners may have disabled the collider.
  if (collider.body && collider.body->object != collider.object && side.IsPresent())
    collider.body->object->Notify(hook);
}

}  // namespace engine
