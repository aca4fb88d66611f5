/*
 * Builds the same swarm in two ways and returns, for each, a closure that owns its world and steps
 * it by one frame. Both take target paths, bullet starts, sizes and speed from the shared
 * constants and helpers here, so a change to one of these alters both sides of the comparison. The
 * engine's side launches pooled bullets against colliders, while the bare side moves points and
 * looks up targets in a Box2D tree.
 */
#include "bench/swarm.h"

#include <box2d/b2_dynamic_tree.h>

#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"
#include "engine/shot/bullet.h"

namespace bench {
namespace {

using namespace engine;

constexpr int kTargets = 100;
constexpr int kTargetColumns = 10;
constexpr float kTargetRadius = 0.3f;
constexpr float kBulletRadius = 0.08f;
constexpr float kBulletSpeed = 6;
constexpr int kFlightFrames = 125;
constexpr Vec2 kHalfScreen{3.6f, 6.4f};

Vec2 TargetPosition(int index, float time) {
  // Whole division gives the row: index 37 is column 7 of row 3, so its home is (1.75, -0.3).
  const Vec2 home{-3.15f + 0.7f * (index % kTargetColumns), -3 + 0.9f * (index / kTargetColumns)};
  return home + Vec2(std::sin(time * 2 + index), std::cos(time * 3 + index)) * 0.4f;
}

Vec2 BulletStart(RandomStream& random) {
  return {random.Range(-kHalfScreen.x, kHalfScreen.x), -kHalfScreen.y};
}

class SwarmTarget : public Component {
 public:
  void OnFrame() override { object->SetPosition2D(TargetPosition(index, Time::Now())); }
  void OnTriggerEnter(Collider&) override { ++hits; }

  int index = 0;
  int hits = 0;
};

class SwarmGun : public Component {
 public:
  void OnFrame() override {
    for (int i = 0; i < perFrame; ++i) {
      const Ref<Bullet> shot = Bullet::Take(bullet, {BulletStart(random), 0});
      shot->Launch(kBulletSpeed, 0, {.releaseAt = kFlightFrames * Time::kRealDelta});
    }
  }

  Template bullet;
  int perFrame = 0;
  RandomStream random;
};

Template TemplateOf(const std::string& yaml) {
  return Template::FromValue(ParseYaml(yaml, "bench"));
}

class BareWorld {
 public:
  explicit BareWorld(int count) : bullets(count, Vec2(0)) {
    for (int i = 0; i < kTargets; ++i) {
      targets[i] = TargetPosition(i, 0);
      // The tree keeps a pointer into the array, so Step must overwrite targets in place and the
      // world must not be copied or moved.
      proxies[i] = tree.CreateProxy(Around(targets[i], kTargetRadius), &targets[i]);
    }
  }

  void Step() {
    const size_t perFrame = bullets.size() / kFlightFrames;
    // Each frame refills the next group of slots, and a group comes round again after 125 frames:
    // with 2,000 bullets, frame 126 refills slots 16 to 31.
    for (size_t i = 0; i < perFrame; ++i)
      bullets[frame % kFlightFrames * perFrame + i] = BulletStart(random);
    ++frame;
    for (int i = 0; i < kTargets; ++i) {
      targets[i] = TargetPosition(i, frame * Time::kRealDelta);
      tree.MoveProxy(proxies[i], Around(targets[i], kTargetRadius), b2Vec2(0, 0));
    }
    for (Vec2& bullet : bullets) {
      bullet.y += kBulletSpeed * Time::kRealDelta;
      // Query hands its callback only a proxy, so the bullet being tested is passed through this
      // member.
      seeker = bullet;
      tree.Query(this, Around(bullet, kBulletRadius));
    }
  }

  bool QueryCallback(int proxy) {
    const Vec2 target = *static_cast<Vec2*>(tree.GetUserData(proxy));
    // The tree's boxes are larger than the circles, so a candidate counts only if the centres are
    // within 0.38.
    if (glm::distance(target, seeker) <= kTargetRadius + kBulletRadius) ++hits;
    // Returning false would end the query at the first candidate.
    return true;
  }

 private:
  static b2AABB Around(Vec2 centre, float radius) {
    return {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
  }

  b2DynamicTree tree;
  std::array<Vec2, kTargets> targets;
  std::array<int, kTargets> proxies;
  std::vector<Vec2> bullets;
  RandomStream random;
  Vec2 seeker{0};
  int frame = 0;
  int64_t hits = 0;
};

}  // namespace

Frame EngineSwarm(int bullets) {
  const auto run = std::make_shared<Run>();
  const Template target =
      TemplateOf(fmt::format("{{layer: Enemy, CircleCollider: {{radius: {}}}}}", kTargetRadius));
  for (int i = 0; i < kTargets; ++i)
    Instantiate(target)->AddComponent<SwarmTarget>()->index = i;

  const Ref<SwarmGun> gun = Object::Create("Gun")->AddComponent<SwarmGun>();
  // Whole division: 2,000 bullets give 16 a frame, and a count below 125 gives none.
  gun->perFrame = bullets / kFlightFrames;
  gun->bullet = TemplateOf(fmt::format(R"(
    Bullet: {{}}
    SpriteRenderer: {{sprite: bullet_player}}
    children:
      Hit: {{layer: PlayerBullet, CircleCollider: {{radius: {}}}}})",
                                       kBulletRadius));
  return [run] { run->Step(); };
}

Frame BareSwarm(int bullets) {
  return [world = std::make_shared<BareWorld>(bullets)] { world->Step(); };
}

}  // namespace bench
