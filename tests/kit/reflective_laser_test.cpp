#include "kit/samples/reflective_laser.h"

#include "engine/render/line_renderer.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

TEST(ReflectiveLaserTest, AnglesFoldIntoOneTurn) {
  for (auto [angle, folded] : {std::pair{30.f, 30.f}, {360.f, 0.f}, {-30.f, 330.f}, {725.f, 5.f}, {0.f, 0.f}})
    EXPECT_FLOAT_EQ(ReflectiveLaser::Clamp0360(angle), folded) << angle;
}

using ReflectiveLaserSceneTest = support::EngineTest;

// With every segment used the chain's end index is one past its points: the spark sits on the last of them.
TEST_F(ReflectiveLaserSceneTest, ZigZagsBetweenTheSidesAndPutsItsSparkOnTheLastPointWhenTheSegmentsRunOut) {
  ReflectiveLaser::bottomLeft = {-1, -10};
  ReflectiveLaser::topRight = {1, 10};
  const Ref<Object> laser = Spawn(R"(
    position: [0, -5]
    rotation: 45
    ReflectiveLaser: {lines: Lines/*, hitFx: Spark}
    children:
      Lines: {children: {A: {LineRenderer: {}}, B: {LineRenderer: {}}}}
      Spark: {})");
  Step();
  const Ref<ReflectiveLaser> beam = laser->GetComponent<ReflectiveLaser>();
  EXPECT_EQ(beam->EndPointIndex(), 3);
  ASSERT_EQ(beam->Positions().size(), 3u);
  EXPECT_NEAR(beam->Positions()[1].x, 1, 1e-4);
  EXPECT_NEAR(beam->Positions()[1].y, -4, 1e-4);
  EXPECT_NEAR(beam->Positions()[2].x, -1, 1e-4);
  EXPECT_NEAR(beam->Positions()[2].y, -2, 1e-4);
  const Vec3 spark = laser->Find("Spark")->Position();
  EXPECT_NEAR(spark.x, -1, 1e-4);
  EXPECT_NEAR(spark.y, -2, 1e-4);
  ReflectiveLaser::bottomLeft = ReflectiveLaser::topRight = Vec2{0};
}

// Within 15 degrees of the horizontal the beam is off, the bounds themselves allowed; an enemy in its way
// is reported from the second frame of contact on, once a frame, and the beam ends on it.
TEST_F(ReflectiveLaserSceneTest, IsOffNearTheHorizontalAndReportsAContactFromItsSecondFrame) {
  ReflectiveLaser::bottomLeft = {-3, -6};
  ReflectiveLaser::topRight = {3, 6};
  const Ref<Object> laser = Spawn(R"(
    position: [0, -5]
    ReflectiveLaser: {layerMask: [Enemy], lines: Lines/*}
    children:
      Lines: {children: {A: {LineRenderer: {}}, B: {LineRenderer: {}}}})");
  const Ref<ReflectiveLaser> beam = laser->GetComponent<ReflectiveLaser>();
  const Ref<LineRenderer> first = laser->Find("Lines/A")->GetComponent<LineRenderer>();
  for (auto [angle, drawn] : {std::pair{14.9f, false},
                              {15.f, true},
                              {165.f, true},
                              {180.f, false},
                              {195.f, true},
                              {345.f, true},
                              {345.1f, false}}) {
    laser->SetAngle(angle);
    Step();
    EXPECT_EQ(!first->points.empty(), drawn) << angle;
  }

  laser->SetAngle(90);
  Spawn("{layer: Enemy, position: [0, 2], BoxCollider: {size: [1, 1]}}");
  std::vector<float> reports;
  beam->onHit.Add(beam, [&](const LaserHitInfo& info) { reports.push_back(info.point.y); });
  Step(3);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NEAR(reports.front(), 1.5f, 1e-3);
  EXPECT_EQ(beam->EndPointIndex(), 1);
  ReflectiveLaser::bottomLeft = ReflectiveLaser::topRight = Vec2{0};
}

}  // namespace
}  // namespace korvane
