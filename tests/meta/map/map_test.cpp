/*
 * Checks the campaign map and the popups and counters around it: scrolling, friends, the plain
 * level list, retries, the assault boss, rewards, the countdown and evolving. Most tests save the
 * player's state and then call OpenAt, which loads the scene and finds the map. What the map acts
 * on while opening, such as a pending popup or the boss data, has to be written before that call.
 * Later changes are made on the open scene and followed by a step where the result takes a frame.
 */
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/render/texture.h"
#include "engine/scene/messages.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/level_start/popup_select_lv_campaign.h"
#include "meta/map/get_list_level.h"
#include "meta/map/level_item_obj.h"
#include "meta/map/level_pos_manager.h"
#include "meta/map/map_friends_panel.h"
#include "meta/rewards/popup_item_reward.h"
#include "online/protocol/leaderboard_messages.h"
#include "social/avatars/cache_avatar_manager.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class MapTest : public support::EngineTest {
 protected:
  void OpenAt(int level) {
    // The level is saved before the scene loads, so that the map opens with it.
    CacheGame::SetMaxLevel("Normal", level);
    LoadScene("SelectLevel");
    Step(2);
    map = Scenes::FindByType<LevelPosManager>();
  }

  Ref<LevelPosManager> map;
};

TEST_F(MapTest, ScrollingShowsEveryLevelAndAnnouncesEachWorldOnce) {
  OpenAt(1);
  std::vector<int> worlds;
  // The subscription starts once the map is open, and the list begins with world 2. Comparing the
  // whole list also catches a world announced twice or out of order.
  Messages::Subscribe(map, LevelPosManager::kWorldMessage,
                      [&](const Message& message) { worlds.push_back(message.Data<int>()); });
  std::set<std::string> seen;
  const Ref<ScrollView> view = map->GetComponent<ScrollView>();
  while (view->Offset() > 1) {
    view->SetOffset(view->Offset() - 300);
    // The step lets the map follow the new offset before positions are read. A level in view at
    // two offsets counts once, because the names go into a set.
    Step();
    for (const Ref<LevelItemObj>& item : Scenes::FindAllByType<LevelItemObj>()) {
      if (std::abs(item->object->Position().y) < 6.4f) seen.insert(item->object->name);
    }
  }
  EXPECT_EQ(seen.size(), 126u);
  EXPECT_EQ(worlds, (std::vector{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(MapTest, FriendsStandAtTheLastLevelThatTheyPassed) {
  OpenAt(5);
  SCLeaderboard answer;
  answer.leaderboard = Pvp::Leaderboard{.type = CSLeaderboard::kFriendsCampaign};
  // Six friends share one value, so they all gather at the same level.
  for (int i = 0; i < 6; ++i) {
    answer.leaderboard->topRanking.push_back(std::make_shared<Pvp::Player>());
    answer.leaderboard->topRanking.back()->levelValue = 4'009'001'000'001'000;
  }
  // The answer is handled first and the scroll reloaded after it, so that the items are filled
  // with the friends.
  answer.OnData();
  map->ReloadScroll();
  EXPECT_FALSE(map->object->FindDescendant("Level4")->Find("gameObjectAvatar1")->IsActiveSelf());
  const Ref<Object> item = map->object->FindDescendant("Level3");
  EXPECT_TRUE(item->FindDescendant("gameObjectAvatar2")->IsActiveInScene());

  // A click on the avatars opens the panel of friends, and moving the map, even by 10, closes it
  // again.
  item->GetComponent<LevelItemObj>()->OnClickAvatar();
  EXPECT_TRUE(map->object->FindDescendant("Friend4")->IsActiveInScene());
  map->GetComponent<ScrollView>()->Shift(10);
  Step();
  EXPECT_FALSE(map->backgroundFriends->object->IsActiveSelf());
}

TEST_F(MapTest, EveryFriendInThePanelGetsThePictureThatArrives) {
  OpenAt(5);
  MapFriendsPanel::Players friends;
  for (const char* id : {"1", "2"}) {
    friends.push_back(std::make_shared<Pvp::Player>());
    // The picture is matched to its friend by this id, which is the second argument of the
    // download calls below.
    friends.back()->appCenterId = id;
  }
  map->backgroundFriends->ShowFriends(friends, 3);
  const std::array pictures = {std::make_shared<Texture>(1, 1), std::make_shared<Texture>(1, 1)};
  CacheAvatarManager::Instance()->DownloadImageFormUrl("", "1", pictures[0]);
  CacheAvatarManager::Instance()->DownloadImageFormUrl("", "2", pictures[1]);
  // The counts are read after the steps; a picture that had not reached its slot would have one
  // holder fewer.
  Step(2);
  // Held by this test, the cache and the slot.
  EXPECT_EQ(pictures[0].use_count(), 3);
  EXPECT_EQ(pictures[1].use_count(), 3);
}

TEST_F(MapTest, ThePlainListNumbersItsSlotsAndOpensNearThePlayersLevel) {
  OpenAt(30);
  const Ref<Object> list = Instantiate(Template::Named("map/level_list"), Scenes::FindByName("UI Root"));
  Step(2);
  EXPECT_TRUE(list->FindDescendant("Level49"));
  // The same 6.4 limit as in the scrolling test: level 30 must lie within view without any
  // scrolling.
  EXPECT_LT(std::abs(list->FindDescendant("Level30")->Position().y), 6.4f);
}

TEST_F(MapTest, NextAfterTheLastLevelStaysThere) {
  // The map has 126 levels, so there is none to move on to. The popup must still open, with 126
  // kept as the current level.
  CacheGame::SetCurrentLevel(126);
  GameContext::typeLoadPopupSelectCampaign = GameContext::TypeLoadPopupSelectCampaign::Main_Click_Next;
  OpenAt(127);
  EXPECT_TRUE(PopupManagerOrlen::IsActiveSelectLevelPopup());
  EXPECT_EQ(CacheGame::GetCurrentLevel(), 126);
}

TEST_F(MapTest, AnEndlessRetrySpendsOneOfTheDaysRuns) {
  CacheGame::SetTotalPlayEndless(1);
  GameContext::modeGamePlay = GameContext::ModeGamePlay::EndLess;
  GameContext::typeLoadPopupSelectEndless = GameContext::TypeLoadPopupSelectEndless::Main_Click_Retry;
  OpenAt(8);
  const Ref<PopupSelectLvCampaign> popup = Scenes::FindByType<PopupSelectLvCampaign>();
  popup->Button_Play();
  // One run is left and the button is pressed twice: the count must end at 0 and not at -1.
  popup->Button_Play();
  EXPECT_EQ(CacheGame::GetTotalPlayEndless(), 0);
}

TEST_F(MapTest, ADueAssaultBossWithoutSavedHitPointsStartsWhole) {
  HaskCacheGame::SetDataWaveBossAssault("drawn");
  HaskCacheGame::SetDataBossAssault(DataBossAssault{{{0, 5, 100}, {1, 5, 200}, {2, 5, 300}}}.ToString());
  HaskCacheGame::SetCurrentWaveBossAssault(10);
  OpenAt(14);
  // Opening the map rewrites the middle numbers, which were all 5: the first entry gets 0, the
  // others their own third number, 200 and 300. The wave stays at 10.
  const DataBossAssault expected{{{0, 0, 100}, {1, 200, 200}, {2, 300, 300}}};
  EXPECT_EQ(HaskCacheGame::GetDataBossAssault(), expected.ToString());
  EXPECT_EQ(HaskCacheGame::GetCurrentWaveBossAssault(), 10);
}

TEST_F(MapTest, TheRewardDisplayHidesTheSlotsOfAnEarlierFill) {
  OpenAt(5);
  PopupItemReward::Open(4);
  // Four slots were asked for before and one now, so the search below must find one slot and not
  // four. The amount 1500 is shown grouped, as "1.500".
  PopupItemReward::Open(1)->ShowOneItem(1, PopupItemReward::Kind::Gold, 1500);
  const auto slots = Scenes::FindAllByType<ItemRewardShow>();
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0]->lNumItem->Text(), "1.500");
  EXPECT_EQ(slots[0]->sItem->Sprite(), "icon_coin");
}

TEST_F(MapTest, ACountdownRunsToMidnight) {
  // From 22:30 to midnight is an hour and a half, hence 01:30:00.
  Calendar::Set(DateTime(2026, 3, 10, 22, 30));
  const Ref<Label> label = Spawn("extends: ui/countdown")->GetComponent<Label>();
  EXPECT_EQ(label->PlainText(), "Resets in 01:30:00");
  StepSeconds(2.5f);
  // After 2.5 s about 01:29:57 is left. The last digit is left open, since it depends on rounding
  // and on the length of the steps.
  EXPECT_TRUE(label->PlainText().starts_with("Resets in 01:29:5"));
}

TEST_F(MapTest, EvolvingCountsGeneralCardsAndEndsAtTheKindsTopRank) {
  const AircraftId ship = 1;
  const WingmanId wingman = 1;
  CacheGame::SetTotalGemVellQO(100'000);
  // Four cards of its own are too few for the ship, and no general cards have been set yet.
  SornCacheGame::SetDeviceCardsVellQO(ship, 4);
  EXPECT_FALSE(DeviceUpgrade::CanEvolve(ship));
  for (const Device device : {Device(ship), Device(wingman)}) {
    // General cards are kept for each kind, so the ship and the drone both get 1000. With cards
    // and gems alike, the rank decides: X is the top for a drone, while a ship can go further.
    SornCacheGame::SetGeneralCardsVellQO(device.kind, 1000);
    CacheGame::SetDeviceRankVellQO(device, Rank::X);
  }
  EXPECT_TRUE(DeviceUpgrade::CanEvolve(ship));
  EXPECT_FALSE(DeviceUpgrade::CanEvolve(wingman));
}

}  // namespace
}  // namespace korvane
