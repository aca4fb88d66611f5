#include "kit/samples/reflective_laser.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

TEST(ReflectiveLaserTest, AnglesFoldIntoOneTurn) {
  for (auto [angle, folded] : {std::pair{30.f, 30.f}, {360.f, 0.f}, {-30.f, 330.f}, {725.f, 5.f}, {0.f, 0.f}})
    EXPECT_FLOAT_EQ(ReflectiveLaser::Clamp0360(angle), folded) << angle;
}

}  // namespace
}  // namespace korvane
