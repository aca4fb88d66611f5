/*
 * Checks how the skill button, the number of uses and the cool-down depend on one another, by
 * pressing BtnUseSkill or sending a partner's message and reading the outcome. The two tests with
 * a button first wait out the cool-down that runs at the start.
 */
#include "core/event_name.h"
#include "engine/scene/messages.h"
#include "game/fight/engine_item.h"
#include "game/fight/skills/panel_skill_controller.h"
#include "game/fight/skills/skill_button.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using SkillPanelTest = PlayerFixture;

TEST_F(SkillPanelTest, AUseGainedAfterTheLastHasToCoolDownButASpareOneDoesNot) {
  Fly();
  const Ref<SkillButton> button = Scenes::FindByName("shipButton")->GetComponent<SkillButton>();
  ASSERT_TRUE(StepUntil([&] { return !button->IsCoolingDown(); }));
  Ship().ChangeUsingSkillNumber(1);
  EXPECT_FALSE(button->IsCoolingDown());

  // Taking the count from itself leaves exactly 0, so the use gained next follows the last one.
  Ship().ChangeUsingSkillNumber(-Ship().UsingSkillNumber());
  Ship().ChangeUsingSkillNumber(1);
  MainScene::Instance()->skillControllerScript->BtnUseSkill();
  EXPECT_TRUE(button->IsCoolingDown());
  // The press is refused during the cool-down, so the gained use is still there.
  EXPECT_EQ(Ship().UsingSkillNumber(), 1);
}

TEST_F(SkillPanelTest, AnEngineCanMakeAUseFree) {
  Fly();
  const Ref<SkillButton> button = Scenes::FindByName("shipButton")->GetComponent<SkillButton>();
  ASSERT_TRUE(StepUntil([&] { return !button->IsCoolingDown(); }));
  Hub().engineItem->isUseSkillAircraftOrWingFree = true;
  // At 100 percent the free use does not depend on chance.
  Hub().engineItem->percentUseSkillAircraftOrWingFree = 100;
  const int uses = Ship().UsingSkillNumber();
  MainScene::Instance()->skillControllerScript->BtnUseSkill();
  EXPECT_TRUE(MainScene::Instance()->activeSkillIsPlaying);
  EXPECT_EQ(Ship().UsingSkillNumber(), uses);
}

TEST_F(SkillPanelTest, ASkillOfAPartnerWhoHasNoSuchDeviceIsIgnored) {
  Fly();
  for (const int skill : {0, 1, 7})
    Messages::Send(EventName::UDP::ActiveSkill2v2, skill);
  EXPECT_FALSE(MainScene::Instance()->activeSkillIsPlaying);
}

}  // namespace
}  // namespace korvane
