/*
 * Runs colliders, bodies and scene queries through whole engine steps. Objects are spawned from
 * short YAML texts, and a listening component on them writes down each callback, so a test
 * compares one string that holds both the events and their order. Trigger events arise from
 * stepping, while overlap and ray queries are asked directly and must reflect the scene as it
 * stands at the call, even when no step has run since a change.
 */
#include "engine/collision/body.h"
#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Trigger events are appended as a sign and the other object's name: "+S=S-S" reads as S entering,
// staying and leaving. For solid contacts only the latest point and normal are kept.
class ContactLog : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    heard += "+" + other.object->name;
    // Deactivates the other object from inside the callback, while the step is still handing out
    // contacts.
    if (swallows) other.object->SetActive(false);
  }
  void OnTriggerStay(Collider& other) override { heard += "=" + other.object->name; }
  void OnTriggerExit(Collider& other) override { heard += "-" + other.object->name; }
  void OnContactEnter(const Contact& contact) override {
    point = contact.point;
    normal = contact.normal;
  }

  std::string heard;
  bool swallows = false;
  Vec2 point{0};
  Vec2 normal{0};
};

class CollisionTest : public support::EngineTest {
 protected:
  Ref<ContactLog> Listen(std::string_view yaml) { return Spawn(yaml)->AddComponent<ContactLog>(); }
};

TEST_F(CollisionTest, TriggersEnterStayAndExitOnlyBetweenLayersThatTouch) {
  const auto enemy = Listen("{name: E, layer: Enemy, CircleCollider: {}}");
  const auto shot = Listen("{name: S, layer: PlayerBullet, BoxCollider: {}}");
  Spawn("{name: Other, layer: EnemyBullet, CircleCollider: {}}");
  // The first step gives the enter and the second the stay. After the move, the first step gives
  // the exit and the second must add nothing.
  Step(2);
  shot->object->SetPosition2D({2, 0});
  Step(2);
  EXPECT_EQ(enemy->heard, "+S=S-S");
  EXPECT_EQ(shot->heard, "+E=E-E");
}

TEST_F(CollisionTest, AShotSwallowedByOneTargetMissesTheNextAndEntersAfreshWhenReused) {
  const auto first = Listen("{layer: Enemy, CircleCollider: {}}");
  const auto second = Listen("{layer: Enemy, CircleCollider: {}}");
  const auto shot = Spawn("{name: S, layer: PlayerBullet, CircleCollider: {}}");
  first->swallows = true;
  Step();
  // The shot was switched off while it overlapped both targets. Switched on again in the same
  // place, it must count as a new arrival, so the first target hears a second "+S" and no "=S" or
  // "-S".
  shot->SetActive(true);
  Step();
  EXPECT_EQ(first->heard, "+S+S");
  EXPECT_EQ(second->heard, "");
}

TEST_F(CollisionTest, ShapesFollowTheirTransform) {
  // Each outside point is one that a cruder shape would include. In the first case the scale
  // doubles the offset and the radius of 0.5, so the circle spans x from 1 to 3: 2.9 is in and 0.9
  // is out. The point (1.9, 0.45) is within the capsule's bounding box but beyond its round end,
  // (0, -1.5) lies in the polygon's notch, and (1, 0.5) is under the edge's peak, which is not
  // filled.
  const struct {
    const char* yaml;
    Vec2 inside;
    Vec2 outside;
  } cases[] = {
      {"{scale: 2, CircleCollider: {offset: [1, 0]}}", {2.9, 0}, {0.9, 0}},
      {"{rotation: 90, BoxCollider: {size: [4, 1]}}", {0, 1.9}, {0.6, 0}},
      {"{CapsuleCollider: {size: [4, 1]}}", {1.9, 0}, {1.9, 0.45}},
      {"{scale: [-1, 1], PolygonCollider: {points: [[0, 2], [2, -2], [0, -1], [-1, -2]]}}",
       {-1.5, -1.5},
       {0, -1.5}},
      {"{EdgeCollider: {points: [[0, 0], [1, 1], [2, 0]]}}", {1.5, 0.5}, {1, 0.5}},
  };
  for (const auto& shape : cases) {
    const Ref<Object> object = Spawn(shape.yaml);
    EXPECT_EQ(Physics::OverlapPoint(shape.inside).size(), 1u) << shape.yaml;
    EXPECT_TRUE(Physics::OverlapPoint(shape.outside).empty()) << shape.yaml;
    // The ray starts 9 above the inside point and is 9 long, so it ends on that point and must
    // meet the shape by then.
    EXPECT_TRUE(Physics::RayCast(shape.inside + Vec2(0, 9), {0, -1}, 9, LayerMask::All())) << shape.yaml;
    // A shape scaled to nothing is found by no query. The next case relies on this, since the
    // object stays in the scene and exactly one collider may be found there.
    object->SetLocalScale(Vec3(0));
    EXPECT_TRUE(Physics::OverlapRect({5, 5}, {-5, -5}).empty()) << shape.yaml;
  }
}

TEST_F(CollisionTest, ARayStopsAtTheNearestColliderOfItsMask) {
  Spawn("{layer: Enemy, position: [0, 5], BoxCollider: {}}");
  const auto near = Spawn("{layer: Enemy, position: [0, 3], CircleCollider: {}}");
  Spawn("{layer: Item, position: [0, 1], CircleCollider: {}}");
  const LayerMask enemies = LayerMask::Of({"Enemy"});

  // The direction has length 2, yet the hit is at y 2.5, the circle's centre at 3 less its radius
  // of 0.5. The item at y 1 is nearer but outside the mask.
  const std::optional<RayHit> hit = Physics::RayCast({0, 0}, {0, 2}, 10, enemies);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object, near);
  EXPECT_NEAR(hit->point.y, 2.5, 1e-4);
  EXPECT_NEAR(hit->normal.y, -1, 1e-4);
  // A length of 2.4 ends 0.1 short of that surface.
  EXPECT_FALSE(Physics::RayCast({0, 0}, {0, 1}, 2.4f, enemies));
}

// Queries read only the layers asked for, from the lists of the last step, yet see every change since.
TEST_F(CollisionTest, QueriesSeeCollidersAsTheyStandNowInTheOrderInWhichTheyWereEnabled) {
  const auto spawn = [&](std::string_view name, std::string_view layer, Vec2 at) {
    return Spawn(fmt::format("{{name: {}, layer: {}, position: [{}, {}], CircleCollider: {{radius: 0.5}}}}",
                             name, layer, at.x, at.y));
  };
  const Ref<Object> mover = spawn("Mover", "Enemy", {9, 0});
  spawn("Item", "Item", {0, 0});
  const Ref<Object> grower = spawn("Grower", "Enemy", {0, 3});
  const Ref<Object> leaver = spawn("Leaver", "Obstacle", {0.5, 0});
  spawn("Shot", "PlayerBullet", {-0.5, 0});
  Step();
  // All four changes come after the step, so lists kept from it are out of date: one collider
  // moves in, one grows until it reaches the origin, one leaves and one is new.
  mover->SetPosition2D({0.2, 0});
  grower->GetComponent<CircleCollider>()->radius = 3;
  leaver->SetActive(false);
  spawn("Late", "Enemy", {0, -0.5});
  const auto names = [](const std::vector<Ref<Collider>>& found) {
    std::string joined;
    for (const Ref<Collider>& collider : found)
      joined += collider->object->name + " ";
    return joined;
  };
  const struct {
    std::vector<std::string_view> layers;
    const char* found;
  } cases[] = {
      {{"Enemy"}, "Mover Grower Late "},
      {{"Item", "Enemy"}, "Mover Item Grower Late "},
      {{"Obstacle", "PlayerBullet"}, "Shot "},
  };
  for (const auto& wanted : cases) {
    LayerMask mask;
    for (std::string_view layer : wanted.layers)
      mask.bits |= Layer::Named(layer).Bit();
    // The order is that of enabling, not that of the mask's layers: asking for Item before Enemy
    // still yields Mover first.
    EXPECT_EQ(names(Physics::OverlapCircle({0, 0}, 1, mask)), wanted.found) << wanted.found;
  }
  EXPECT_EQ(names(Physics::OverlapCircle({0, 0}, 1)), "Mover Item Grower Shot Late ");
  // Nothing is left at (9, 0), where Mover stood during the step, so the list starts empty.
  std::vector<Ref<Collider>> kept{Physics::OverlapPoint({9, 0})};
  Physics::OverlapCircle({0, -0.5}, 0.1f, LayerMask::Of({"Enemy"}), kept);
  EXPECT_EQ(names(kept), "Mover Late ");
}

TEST_F(CollisionTest, ABodyBouncesOffASolidWallAndHearsOfItsParts) {
  Spawn("{layer: Wall, position: [3, 0], BoxCollider: {size: [2, 10], isTrigger: false}}");
  const auto ball = Listen(R"(
    Body: {velocity: [6, 1], bounce: 1}
    children:
      Part: {layer: Obstacle, CircleCollider: {isTrigger: false}})");
  // The wall's face is at x 2. The part's front starts at 0.5 and moves 6 a second, so it arrives
  // after 0.25 s and the rest of the time is spent flying back.
  StepSeconds(0.5f);
  EXPECT_EQ(ball->GetComponent<Body>()->velocity, Vec2(-6, 1));
  EXPECT_EQ(ball->normal, Vec2(-1, 0));
  EXPECT_NEAR(ball->point.x, 2, 0.06);
}

}  // namespace
}  // namespace engine
