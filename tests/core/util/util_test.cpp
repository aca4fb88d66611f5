/*
 * Checks the small helpers for directions, turning, list order and numbers that count on a label.
 * The counting tests start a count and then step the game frame by frame, 60 to a second, because
 * the label's text changes as time passes.
 */
#include "core/util/count_up.h"
#include "core/util/helper_hask.h"
#include "core/util/sorn_utils.h"
#include "engine/base/strings.h"
#include "engine/ui/label.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using UtilTest = support::EngineTest;

TEST_F(UtilTest, DirectionsTurnClockwiseWhateverTheSign) {
  // The sign is dropped, so -45 turns the same way as 45, and 300 stays a long clockwise turn.
  // DirectionOf counts the other way round, hence the minus below.
  const std::pair<float, float> cases[] = {{0, 0},     {30, 30},   {90, 90},  {135, 135},
                                           {180, 180}, {300, 300}, {-45, 45}, {400, 40}};
  for (const auto& [angle, clockwise] : cases) {
    const Vec2 turned = HelperHask::GetDirectionFromAngle_2({0, 1, 0}, angle);
    EXPECT_LT(glm::distance(turned, DirectionOf(-clockwise)), 1e-4) << angle;
  }
}

TEST_F(UtilTest, AnObjectTurnsItsUndersideToWhatItLooksAt) {
  const Ref<Object> gun = Object::Create("Gun");
  Step();
  // Pointing the underside to the right takes a turn of 90 degrees, and this one call gets as far
  // as 45. The clamped call then holds the gun at its limit of 20, although it had already turned
  // further.
  HelperHask::LookAtToPosition({5, 0}, gun, 30);
  EXPECT_NEAR(gun->Angle(), 45, 0.01);
  HelperHask::LookAtToDirectionClamp({1, 0}, gun, 20, 600);
  EXPECT_NEAR(gun->Angle(), 20, 0.01);
}

TEST_F(UtilTest, MovingAnItemKeepsTheOthersInOrder) {
  std::vector list{1, 2, 3, 4};
  // The numbers are positions, not values: {1, 2, 3, 4} becomes {3, 1, 2, 4}, and then position 1
  // goes to the end.
  SornUtils::MoveAnItemToFront(list, 2);
  SornUtils::MoveAnItemToEnd(list, 1);
  EXPECT_EQ(list, (std::vector{3, 2, 4, 1}));
}

TEST_F(UtilTest, ACountEndsExactlyOnALargeNumber) {
  const Ref<Label> label = Spawn("Label: {}")->GetComponent<Label>();
  // A float cannot hold this number exactly and would end on 123456792.
  DOUILabelInt(label, 0, 123456789, 0.5f);
  Step(30);
  EXPECT_EQ(label->Text(), "123.456.789");
}

// A count shows its start at once, before a frame has passed, and counts down as well as up.
TEST_F(UtilTest, ACountShowsItsStartAtOnceAndRunsEitherWay) {
  const Ref<Label> label = Spawn("Label: {text: old}")->GetComponent<Label>();
  for (const auto& [from, to, first, last] : {std::tuple{0, 1000, "0", "1.000"}, {1000, 0, "1.000", "0"}}) {
    DOUILabelInt(label, from, to, 1);
    EXPECT_EQ(label->Text(), first);
    Step(30);
    // The points must go first, since stoll stops at one and would read "1.000" as 1.
    const int64_t halfway = std::stoll(ReplaceAll(label->Text(), ".", ""));
    EXPECT_GT(halfway, std::min(from, to));
    EXPECT_LT(halfway, std::max(from, to));
    Step(60);
    EXPECT_EQ(label->Text(), last);
  }
}

TEST_F(UtilTest, AFractionalCountEndsOnItsNumberWritten) {
  const Ref<Label> label = Spawn("Label: {}")->GetComponent<Label>();
  // The end is written without grouping, exponent or trailing zeros, and a count may run below
  // zero.
  for (const auto& [end, text] : {std::pair{1234567.0, "1234567"}, {0.25, "0.25"}, {-3.0, "-3"}}) {
    DOTextDouble(label, 0, end, 0.5f);
    Step(30);
    EXPECT_EQ(label->Text(), text);
  }
}

}  // namespace
}  // namespace korvane
