#include <gmock/gmock.h>

#include <memory>

#include "app/adverts/advert_card.h"
#include "core/adverts/video_offer.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "meta/lucky_box/lucky_box.h"
#include "meta/rewards/element_item_info.h"
#include "online/cache_pvp.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"
#include "tests/support/sent_requests.h"

namespace korvane {
namespace {

class LuckyBoxTest : public support::EngineTest {
 protected:
  // The lucky box shown at home, where a video can be offered.
  Ref<PopupLuckyBox> ShownBox() {
    LoadScene("Home");
    StepSeconds(1);
    const Ref<PopupLuckyBox> box = Scenes::FindByType<PopupLuckyBox>();
    if (!box) return box;
    box->ShowPopup();
    Step();
    return box;
  }
};

// Two answers of the server in one opening run one countdown, at the clock's own pace.
TEST_F(LuckyBoxTest, TheFreeChestCountsDownOnceHoweverManyTimesTheServerAnswers) {
  const Ref<PopupLuckyBox> box = ShownBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(VideoOffer::IsAvailable());
  const DateTime opened{2030, 3, 1, 10, 0, 0};
  SornCacheGame::SetLuckyBoxFreeVideoDate(opened);
  const DateTime now = opened.AddHours(23).AddMinutes(59);
  for (int answer = 0; answer < 2; ++answer) {
    SCGetSystemDate date;
    date.timeServer = now.EpochMilliseconds();
    Online().account.session.systemDate.Raise(date);
    Step();
  }
  StepSeconds(30.05f);
  EXPECT_FALSE(box->hasFreeGoldChest);
  StepSeconds(31);
  EXPECT_TRUE(box->hasFreeGoldChest);
  EXPECT_EQ(TakeFaults(), "");
}

// The button names the time left in its largest whole unit, in green: hours, else minutes, else seconds.
TEST_F(LuckyBoxTest, TheCountdownNamesTheTimeLeftInItsLargestWholeUnit) {
  const Ref<PopupLuckyBox> box = ShownBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(VideoOffer::IsAvailable());
  const Ref<Label> freeIn = box->object->FindDescendant("lFreeIn")->GetComponent<Label>();
  const DateTime opened{2030, 3, 1, 10, 0, 0};
  const struct {
    TimeSpan left;
    std::string shown;
  } cases[] = {{TimeSpan::FromSeconds(30), "30s"},
               {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(10), "5h"},
               {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "59m"}};
  for (const auto& [left, shown] : cases) {
    SCOPED_TRACE(shown);
    SornCacheGame::SetLuckyBoxFreeVideoDate(opened);
    SCGetSystemDate date;
    date.timeServer = (opened.AddDays(1) - left).EpochMilliseconds();
    Online().account.session.systemDate.Raise(date);
    Step();
    EXPECT_FALSE(box->hasFreeGoldChest);
    EXPECT_EQ(freeIn->Text(), Localize("title_free_in", {{"time", "[00FF00]" + shown + "[-]"}}));
  }
  EXPECT_EQ(TakeFaults(), "");
}

// The server's time arrives between two of its seconds: the box counted it on in whole seconds and named
// the seconds left rounded down, a second short, and opened the chest up to a second after its time.
TEST_F(LuckyBoxTest, TheFreeChestShowsTheSecondsTrulyLeftAndOpensAtItsTime) {
  const Ref<PopupLuckyBox> box = ShownBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(VideoOffer::IsAvailable());
  const Ref<Label> freeIn = box->object->FindDescendant("lFreeIn")->GetComponent<Label>();
  const auto reads = [](std::string_view shown) {
    return Localize("title_free_in", {{"time", "[00FF00]" + std::string(shown) + "[-]"}});
  };
  const DateTime opened{2030, 3, 1, 10, 0, 0};
  SornCacheGame::SetLuckyBoxFreeVideoDate(opened);
  SCGetSystemDate date;
  date.timeServer = (opened.AddDays(1) - TimeSpan::FromSeconds(10.6)).EpochMilliseconds();
  Online().account.session.systemDate.Raise(date);
  Step();
  EXPECT_EQ(freeIn->Text(), reads("11s"));
  StepSeconds(0.75f);
  EXPECT_EQ(freeIn->Text(), reads("10s"));
  StepSeconds(9.7f);
  EXPECT_EQ(freeIn->Text(), reads("1s"));
  EXPECT_FALSE(box->hasFreeGoldChest);
  StepSeconds(0.25f);
  EXPECT_TRUE(box->hasFreeGoldChest) << "at its time";
  EXPECT_EQ(TakeFaults(), "");
}

// The free chest's video opens the chest unless a copy of the saved game taken meanwhile, another device's,
// has opened the day's free chest: it opened a second one.
TEST_F(LuckyBoxTest, AFreeChestThatACopyTakenDuringItsVideoHasOpenedIsNotOpenedAgain) {
  for (const bool copyOpened : {false, true}) {
    SCOPED_TRACE(copyOpened);
    const Ref<PopupLuckyBox> box = ShownBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(VideoOffer::IsAvailable());
    SornCacheGame::SetAlreadyPurchasePremiumPack(false);
    const DateTime now{2030, 3, 2, 12, 0, 0};
    SornCacheGame::SetLuckyBoxFreeVideoDate(now.AddDays(-2));
    SCGetSystemDate date;
    date.timeServer = now.EpochMilliseconds();
    Online().account.session.systemDate.Raise(date);
    Step();
    ASSERT_TRUE(box->hasFreeGoldChest);
    box->OnClickBtnSmallGold();
    Step();
    ASSERT_TRUE(AdvertCard::IsShowing());
    const DateTime copys = now.AddMinutes(-10);
    if (copyOpened) {
      SornCacheGame::SetLuckyBoxFreeVideoDate(copys);
      Online().account.session.loadedProfile.Raise();
    }
    StepSeconds(12);
    EXPECT_EQ(box->object->FindDescendant("Reveal")->IsActiveInScene(), !copyOpened);
    EXPECT_FALSE(box->hasFreeGoldChest);
    if (copyOpened) EXPECT_EQ(SornCacheGame::GetLuckyBoxFreeVideoDate(), copys);
  }
  EXPECT_EQ(TakeFaults(), "");
}

// Six columns from the top left, 104 by 110 apart: the eighth cell starts the second row, one column in.
TEST_F(LuckyBoxTest, TheContentsPanelListsEveryRowOfTheLargestTableInRowsOfSix) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<PopupLuckyBox> box = Scenes::FindByType<PopupLuckyBox>();
  ASSERT_TRUE(box);
  box->ShowPopup();
  box->ShowGemPanelRewardsInfo();
  Step();
  const Ref<Object> panel = box->object->FindDescendant("panelRewardsInfo");
  ASSERT_TRUE(panel && panel->IsActiveSelf());
  const Ref<Object> cells = panel->FindDescendant("Cells");
  ASSERT_TRUE(cells);
  const std::vector<Ref<ElementItemInfo>> shown = cells->GetComponentsInChildren<ElementItemInfo>();
  ASSERT_EQ(shown.size(), LuckyBoxGemSheet::GetDictionary().size());
  ASSERT_GT(shown.size(), 7u);
  const Vec3 eighth = shown[7]->object->LocalPosition();
  EXPECT_FLOAT_EQ(eighth.x, -156);
  EXPECT_FLOAT_EQ(eighth.y, 55);
  EXPECT_FLOAT_EQ(shown[0]->object->LocalPosition().x, -260);
  EXPECT_FLOAT_EQ(shown[5]->object->LocalPosition().x, 260);

  box->ShowEnginePanelRewardsInfo();
  Step();
  EXPECT_EQ(cells->GetComponentsInChildren<ElementItemInfo>().size(),
            LuckyBoxEngineSheet::GetDictionary().size())
      << "the cells beyond the engine chest's rows are hidden";
  EXPECT_EQ(TakeFaults(), "");
}

// A chest's price and its draws go to the server in the opening's upload alone, which names its mark: a
// report of either on its own came to the stored save first, so that another device's login between it and
// the upload took a copy that held them and lacked the mark, and the copy that answered the upload then
// charged the price again and paid the draws again. The ten golden chests' price is reported before, as the
// clan counts it.
TEST_F(LuckyBoxTest, AnOpeningGoesToTheServerInItsUploadAlone) {
  struct Case {
    const char* what;
    void (PopupLuckyBox::*open)();
  };
  for (const auto& [what, open] : {
           Case{"a gem chest", &PopupLuckyBox::OnClickBtnSmallGem},
           Case{"ten gem chests", &PopupLuckyBox::OnClickBtnBigGem},
           Case{"an engine chest", &PopupLuckyBox::OnClickBtnSmallEngine},
           Case{"ten engine chests", &PopupLuckyBox::OnClickBtnBigEngine},
       }) {
    SCOPED_TRACE(what);
    Restart();
    const Ref<PopupLuckyBox> box = ShownBox();
    ASSERT_TRUE(box);
    const support::SentRequests sent;
    CacheGame::SetTotalCoinVellQO(500'000);
    CacheGame::SetTotalGemVellQO(5'000);
    ((*box).*open)();
    Step();
    EXPECT_THAT(sent.Events(), testing::Contains("update_player"));
    for (const char* report : {"update_resources", "update_plane", "update_engine"})
      EXPECT_THAT(sent.Events(), testing::Not(testing::Contains(report)));
  }
}

}  // namespace
}  // namespace korvane
