/*
 * Checks the skill texts of ships, drones and wings, first by form across the ranks of each kind,
 * then by exact wording for a few devices, including the answers for a rank or device that has no
 * text.
 */
#include "meta/hangar/skills/skill_info_description.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class SkillTextsTest : public support::EngineTest {};

TEST_F(SkillTextsTest, EveryRankOfEveryDeviceIsToldWithoutGaps) {
  for (const DeviceKind kind : {DeviceKind::Aircraft, DeviceKind::Wingman, DeviceKind::Wing}) {
    for (const Device device : Device::All(kind)) {
      const bool isShip = kind == DeviceKind::Aircraft;
      // Ships that cannot be flown are left out of the sweep.
      if (isShip && !IsFlyable(static_cast<AircraftTypeEnum>(device.type))) continue;
      // Ships are read up to X6, drones and wings up to X.
      for (int rank = 1; rank <= engine::ToInt(isShip ? Rank::X6 : Rank::X); ++rank) {
        const std::string text = SkillInfoDescription::Of(device, static_cast<Rank>(rank));
        // A leftover "%{" is a placeholder that was not filled. The fallback texts, such as
        // "GetWingSkillDes unknown", end without a full stop and so fail here too.
        EXPECT_TRUE(text.ends_with('.') && text.find("%{") == std::string::npos) << text;
      }
    }
  }
}

TEST_F(SkillTextsTest, NumbersAndSkillNamesAreFilledIn) {
  using Text = SkillInfoDescription;
  EXPECT_EQ(Text::Of(WingTypeEnum::WingOfGrace, Rank::SS), "Enemies stay slowed for 2.5 s longer.");
  EXPECT_EQ(Text::Of(AircraftTypeEnum::TwilightX, Rank::SS), "X Gatling deals 15% more damage.");
  EXPECT_EQ(Text::Of(WingmanTypeEnum::Lazer, Rank::SSS),
            "For 5 s after you lose a life, the drone fires 20% faster.");
  EXPECT_EQ(Text::Of(WingmanTypeEnum::None, Rank::C), "None");
  EXPECT_EQ(Text::Of(WingTypeEnum::WingOfGrace, Rank::X1), "GetWingSkillDes unknown");
  EXPECT_EQ(Text::Of(AircraftTypeEnum::CandyPine, Rank::C), "GetAircraftSkillDes unknown");
}

}  // namespace
}  // namespace korvane
