/*
 * Plays the chest reward popup in a loaded scene and reads the rotating event's saved progress
 * after each confirm, so the counting is checked through the panel itself.
 */
#include "meta/lucky_box/panel_reward.h"

#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using BoxReveal = support::EngineTest;

TEST_F(BoxReveal, AChestCountsForTheRotatingEventUpToItsTarget) {
  constexpr auto kMission = RotateEventMissionType::Open_Chest;
  LoadScene("SelectLevel");
  const auto panel =
      Spawn("extends: rewards/box_reveal")->GetComponentInChildren<PanelReward>(Inactive::Include);
  const auto progressAfter = [&](PanelReward::ChestType chest) {
    panel->ShowPopupListReward(chest);
    StepSeconds(3);
    panel->OnClickBtnConfirm();
    return SornCacheGame::GetRotateEventMissionProgress(kMission);
  };
  // No event type has been set at this point, so a confirmed chest must leave the mission at 0.
  EXPECT_EQ(progressAfter(PanelReward::ChestType::GemChest), 0);

  GameContext::SetRotateEventType(GameContext::RotateEventEnum::Drone);
  EXPECT_EQ(progressAfter(PanelReward::ChestType::GoldChest), 5);
  // Equality also bounds the count from above: progress past the maximum would fail here.
  EXPECT_EQ(progressAfter(PanelReward::ChestType::GemChest),
            SornCacheGame::GetRotateEventMissionMaxProgress(kMission));
}

}  // namespace
}  // namespace korvane
