#include <gmock/gmock.h>

#include "app/adverts/advert_card.h"
#include "app/home/home_scene.h"
#include "app/popups/popup_cache.h"
#include "core/adverts/video_offer.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/scenes.h"
#include "engine/text/localization.h"
#include "meta/lucky_box/lucky_box.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

using UnreadyVideoTest = support::EngineTest;

struct Case {
  std::string_view placement;
  std::function<void()> press;
};

// The video buttons of the lucky wheel, the thirty-day login and the free lucky box ask for a video even when
// none is ready, so that the advert log counts the attempt, and then tell the player; nothing is paid.
TEST_F(UnreadyVideoTest, TheVideoIsAskedForAllTheSameAndThePlayerTold) {
  LoadScene("Home");
  StepSeconds(1);
  CachePvp::SetCode("100001");
  Online::Edit().account.isConnectServer = true;
  SornCacheGame::SetAlreadyPurchasePremiumPack(false);
  std::vector<std::string> asked;
  NetManager::Instance().onRequest = [&](const CSMessage& request) {
    if (request.event == "ad_log") asked.push_back(request.fields["adWhere"].AsText());
  };
  const Ref<HomeScene> home = HomeScene::Instance();
  const Ref<PopupLuckyBox> box = Scenes::FindByType<PopupLuckyBox>();
  ASSERT_TRUE(box);
  const Case cases[] = {
      {"Video_LuckyWheel",
       [&] {
         CallPopup(home->popupLuckyWheel, "ShowPopupLuckyWheel");
         Step();
         CallPopup(home->popupLuckyWheel, "OnClickButtonVideoSpin");
       }},
      {"Video_30DaysLogin",
       [&] {
         SornCacheGame::SetLastDayOf30DaysForServer(-1);
         home->popupThirtyDaysLogin->SetActive(true);
         Step();
         CallPopup(home->popupThirtyDaysLogin, "OnClickBtnVideoX2");
       }},
      {"Video_LuckyBox",
       [&] {
         box->ShowPopup();
         Step();
         box->hasFreeGoldChest = true;
         box->OnClickBtnSmallGold();
       }},
  };
  for (const Case& test : cases) {
    StepSeconds(2);
    // No second video is ready while one is on the screen.
    ASSERT_TRUE(VideoOffer{}.TryShow());
    Step();
    asked.clear();
    test.press();
    StepSeconds(0.3f);
    Scenes::FindByType<AdvertCard>()->Skip();
    EXPECT_EQ(asked, std::vector<std::string>{std::string(test.placement)});
    EXPECT_THAT(support::ToastsOnScreen(), testing::HasSubstr(Localize("notifi_ads_not_available")))
        << test.placement;
  }
  EXPECT_EQ(SornCacheGame::GetRewardIndexOf30Days(), 1);
  EXPECT_TRUE(box->hasFreeGoldChest);
  NetManager::Instance().onRequest = {};
}

}  // namespace
}  // namespace korvane
