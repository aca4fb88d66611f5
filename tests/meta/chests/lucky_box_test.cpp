#include <memory>

#include "core/adverts/video_offer.h"
#include "core/event_name.h"
#include "core/save/sorn_cache_game.h"
#include "engine/scene/messages.h"
#include "engine/scene/scenes.h"
#include "meta/lucky_box/lucky_box.h"
#include "online/protocol/service_messages.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using LuckyBoxTest = support::EngineTest;

// Two answers of the server in one opening run one countdown, at the clock's own pace.
TEST_F(LuckyBoxTest, TheFreeChestCountsDownOnceHoweverManyTimesTheServerAnswers) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<PopupLuckyBox> box = Scenes::FindByType<PopupLuckyBox>();
  ASSERT_TRUE(box);
  box->ShowPopup();
  Step();
  ASSERT_TRUE(VideoOffer::IsAvailable());
  const DateTime opened{2030, 3, 1, 10, 0, 0};
  SornCacheGame::SetLuckyBoxFreeVideoDate(opened);
  const DateTime now = opened.AddHours(23).AddMinutes(59);
  for (int answer = 0; answer < 2; ++answer) {
    auto date = std::make_shared<SCGetSystemDate>();
    date->timeServer = now.EpochMilliseconds();
    Messages::Send(EventName::ChangeProperties::GetSystemDate, date);
    Step();
  }
  StepSeconds(30.05f);
  EXPECT_FALSE(box->hasFreeGoldChest);
  StepSeconds(31);
  EXPECT_TRUE(box->hasFreeGoldChest);
  EXPECT_EQ(TakeFaults(), "");
}

}  // namespace
}  // namespace korvane
