/*
 * Draws a bolt as a jagged path under several strokes, with forks branching off it. OnEnabled
 * picks a seed and OnLateFrame follows the destination; Draw then rebuilds the whole shape from
 * the seed and the frame number, so no path is stored. LightningTracker hands its targets to a
 * bolt as the two ends.
 */
#include "engine/render/lightning_bolt.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/ribbon.h"

namespace engine {
namespace {

// Must be a power of two, or the halving in JaggedPath would miss points.
constexpr int kSegments = 32;
constexpr int kFramesPerShape = 3;
// Each halving of a segment strays this much less.
constexpr float kRoughness = 0.55f;
constexpr float kForkLength = 0.25f;
constexpr float kForkAngle = 45;
constexpr float kForkThickness = 0.5f;

struct Stroke {
  float width;
  float alpha;
};
// Multiples of the bolt's width, widest first, so that the brighter stroke lands on top.
constexpr Stroke kGlow[] = {{6, 0.18f}, {2.6f, 0.6f}};

using Path = std::array<Vec2, kSegments + 1>;

Path JaggedPath(RandomStream& random, Vec2 from, Vec2 to, float jaggedness) {
  Path path;
  path.front() = from;
  path.back() = to;
  // At right angles to the bolt and in proportion to its length: jaggedness 0.1 over 10 units
  // moves the middle by up to 1, the next points by up to 0.55.
  Vec2 stray = Rotated(to - from, 90) * jaggedness;
  // Step 16 sets point 16, step 8 sets 8 and 24, and so on; both neighbours are known by the time
  // a point needs them.
  for (int step = kSegments / 2; step > 0; step /= 2) {
    for (int index = step; index < kSegments; index += 2 * step) {
      path[index] = (path[index - step] + path[index + step]) / 2.f + stray * random.Range(-1.f, 1.f);
    }
    stray *= kRoughness;
  }
  return path;
}

void DrawStroke(DrawList& list, const Path& path, float width, Pixel color) {
  std::array<RibbonPoint, kSegments + 1> points;
  for (int index = 0; index <= kSegments; ++index) {
    // Widths grow from 0.3 at either end through 0.5, 0.7 and 0.9 to full at the fourth point in.
    const float taper = std::min(1.f, 0.3f + 0.2f * std::min(index, kSegments - index));
    points[index] = {path[index], width * taper, color, 0};
  }
  DrawRibbon(list, {}, points);
}

}  // namespace

LightningBolt::LightningBolt() {
  additive = true;
}

void LightningBolt::Describe(Schema<LightningBolt>& s) {
  s.Base<Renderer>().Fields(FIELD(source), FIELD(destination), FIELD(camera));
  s.Fields(FIELD(width), FIELD(jaggedness), FIELD(forks));
}
REGISTER_COMPONENT(LightningBolt);

void LightningBolt::OnEnabled() {
  seed = Random::Cosmetic().Range(0, 1 << 30);
  // Forgets the end of an earlier use; without a destination nothing is drawn.
  end.reset();
  if (destination) end = destination->Position2D();
}

void LightningBolt::OnLateFrame() {
  // Once the destination is switched off or gone, the bolt keeps striking its last position.
  if (destination && destination->IsActiveInScene()) end = destination->Position2D();
}

void LightningBolt::Draw(DrawList& list) {
  if (!end) return;
  const Vec2 start = (source ? source : object)->Position2D();
  if (camera && !camera->Area().Overlaps(view::Union({start, start}, {*end, *end}))) return;

  // Integer division holds a shape for three frames: 6, 7 and 8 all add 2. The local stream leaves
  // shared random numbers untouched.
  RandomStream random(seed + Time::Frame() / kFramesPerShape);
  list.SetTransform({});
  DrawArc(list, random, start, *end, width, forks);
}

void LightningBolt::DrawArc(DrawList& list, RandomStream& random, Vec2 from, Vec2 to, float thickness,
                            int forkCount) const {
  const Path path = JaggedPath(random, from, to, jaggedness);
  for (const Stroke& glow : kGlow) {
    DrawStroke(list, path, thickness * glow.width, Shade(list, kWhite.WithAlpha(glow.alpha)));
  }
  // The core stays white and takes only the alpha of `color`.
  DrawStroke(list, path, thickness, list.Shade(kWhite.WithAlpha(color.a)));

  for (int fork = 0; fork < forkCount; ++fork) {
    const Vec2 root = path[random.Range(1, kSegments * 3 / 4)];
    const Vec2 reach = Rotated(to - from, random.Range(-kForkAngle, kForkAngle)) * kForkLength;
    // Passing 0 forks ends the recursion after one level.
    DrawArc(list, random, root, root + reach, thickness * kForkThickness, 0);
  }
}

void LightningTracker::Describe(Schema<LightningTracker>& s) {
  s.Base<Component>().Fields(FIELD(bolt), FIELD(startTarget), FIELD(endTarget));
}
REGISTER_COMPONENT(LightningTracker);

void LightningTracker::OnFrame() {
  if (!bolt) bolt = GetComponent<LightningBolt>();
  // An empty target leaves that end of the bolt as it was.
  if (startTarget) bolt->source = startTarget;
  if (endTarget) bolt->destination = endTarget;
}

}  // namespace engine
