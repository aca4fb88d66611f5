#include <set>

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/content/scenes.h"
#include "engine/time/calendar.h"
#include "meta/daily/quests.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using DailyQuestsTest = support::EngineTest;
using Quest = GameContext::TypeItemDailyQuest;

struct Player {
  int level;
  bool rated;
  // Below 0 for a share dated after now, by a clock since set back.
  int sharedDaysAgo;
};

std::vector<std::string> Drawn() {
  std::vector<std::string> drawn;
  for (const DailyQuestRow& row : DailyQuestSheet::GetDictionary()) {
    if (CacheGame::GetItemDailyQuestChooseShow(row.NAME_ID) == 1) drawn.push_back(row.NAME_ID);
  }
  return drawn;
}

// Whatever the player, every new day draws two hard and three easy quests of five groups; the share and
// rate quests come only to a player of level 14 or more who has not rated, or not shared within a day. A
// share dated after now tells nothing of how long ago it was, as after a clock set back: it does not hold the
// quest.
TEST_F(DailyQuestsTest, ADayDrawsTwoHardAndThreeEasyQuestsOfDistinctGroupsThatThePlayerMayDo) {
  LoadScene("Home");
  StepSeconds(1);
  PopupManagerOrlen::ShowQAPopup();
  StepSeconds(1);
  const Ref<PopupDailyQuest> quests = Scenes::FindByType<PopupDailyQuest>();
  ASSERT_TRUE(quests);
  const Player players[] = {{30, false, 2}, {13, false, 2}, {30, true, 2}, {30, false, 0}, {30, false, -2}};
  for (const Player& player : players) {
    CacheGame::SetMaxLevel("Normal", player.level);
    SornCacheGame::SetAlreadyRate(player.rated);
    SornCacheGame::SetFacebookShareDate(Calendar::Now() - TimeSpan::FromDays(player.sharedDaysAgo));
    std::set<std::string> seen;
    for (int day = 0; day < 200; ++day) {
      quests->ClearDataListItemRandom();
      quests->GetDataAllItem();
      quests->RandomItemShowDaily();
      int hard = 0;
      std::set<unsigned> groups;
      for (const std::string& name : Drawn()) {
        const DailyQuestRow& row = DailyQuestSheet::Get(name);
        hard += row.typeQuest == "Hard" ? 1 : 0;
        groups.insert(row.levelQuest);
        seen.insert(name);
      }
      ASSERT_EQ(Drawn().size(), 5u) << "level " << player.level;
      EXPECT_EQ(hard, 2);
      EXPECT_EQ(groups.size(), 5u);
    }
    const bool social = player.level >= 14;
    const bool mayRate = social && !player.rated;
    const bool mayShare = social && player.sharedDaysAgo != 0;
    EXPECT_EQ(seen.contains("RateGame"), mayRate) << "level " << player.level;
    EXPECT_EQ(seen.contains("ShareFacebook"), mayShare)
        << "level " << player.level << ", shared " << player.sharedDaysAgo << " days ago";
    // Every other quest comes up in 200 days.
    EXPECT_EQ(std::ssize(seen) + !mayRate + !mayShare, DailyQuestSheet::GetDictionary().size());
  }
  EXPECT_EQ(TakeFaults(), "");
}

}  // namespace
}  // namespace korvane
