#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "app/popups/popup_manager.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/vell_cache_game.h"
#include "core/tables/level_sheets.h"
#include "core/tables/reward_sheets.h"
#include "engine/content/scenes.h"
#include "engine/content/template.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/endless/endless_quest_row.h"
#include "meta/endless/popup_select_level_endless.h"
#include "meta/endless/quest_board.h"
#include "meta/endless/talents.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Saved = VellCacheGame;
using QuestBoardTest = support::EngineTest;
using TalentTest = PlayerFixture;

TEST_F(QuestBoardTest, TheTablesCoverEveryQuestAndEveryDrawOfTheChest) {
  for (const EndlessTier& tier : EndlessTier::All()) {
    for (const std::string_view quest : tier.quests) {
      EXPECT_GT(Saved::GetMaxCurrentQuest(quest), 0) << quest;
      EXPECT_NE(Saved::GetEndlessQuestName(quest) + Saved::GetEndlessQuestDescription(quest), "") << quest;
    }
  }
  float total = 0;
  for (int index = 1; index <= static_cast<int>(LuckyBoxGemSheet::GetDictionary().size()); ++index) {
    const LuckyBoxRow& row = LuckyBoxGemSheet::Get(index);
    EXPECT_TRUE(KorvaneMail::ItemIndex.contains(row.name)) << row.name;
    EXPECT_FLOAT_EQ(row.total_percent, total += row.percent);
  }
  EXPECT_FLOAT_EQ(total, 100);
}

TEST_F(QuestBoardTest, TheSlotsDifferAndAtMostOneAsksForADevice) {
  QuestBoard::Prepare();
  for (int draw = 0; draw < 300; ++draw) {
    const int slot = 1 + draw % 3;
    const std::string old = Saved::GetEndlessQuest(slot);
    QuestBoard::SkipWait(slot);
    const std::set<std::string> held = {Saved::GetEndlessQuest(1), Saved::GetEndlessQuest(2),
                                        Saved::GetEndlessQuest(3)};
    ASSERT_EQ(held.size(), 3u);
    ASSERT_FALSE(held.contains(old));
    ASSERT_LE(std::ranges::count_if(held, [](const std::string& quest) { return quest.starts_with("use_"); }),
              1);
  }
}

TEST_F(QuestBoardTest, PointsBeyondAChestCarryOverToOneOfTheCurrentTier) {
  QuestBoard::Prepare();
  Saved::SetPointEndless(230);
  QuestBoard::Claim(1);
  ASSERT_TRUE(QuestBoard::IsChestFull());
  CacheGame::SetMaxLevel("Normal", 21);
  EXPECT_EQ(QuestBoard::OpenChest().size(), 1u);
  EXPECT_EQ(QuestBoard::Points(), 10);
  EXPECT_EQ(Saved::GetMaxPointEndless(), 360);
}

// The saved game, from a file or the server's copy, may hold any number for the chest: one that asks for no
// points or more than any tier's, or holds more draws than any tier's, is set up again from the tier, and the
// points collected add up without wrapping round.
TEST_F(QuestBoardTest, AChestOfNumbersThatNoTierGivesIsSetUpAgain) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  const struct {
    int points, needed, draws;
    int neededAfter, drawsAfter;
  } cases[] = {
      {100, 240, 1, 240, 1},   {100, 840, 7, 840, 7},     {100, kLeast, 1, 240, 1}, {100, -5, 1, 240, 1},
      {100, kMost, 1, 240, 1}, {100, 240, kMost, 240, 1}, {100, 240, -3, 240, 1},   {kMost, 240, 1, 240, 1},
  };
  for (const auto& c : cases) {
    Saved::SetPointEndless(c.points);
    Saved::SetMaxPointEndless(c.needed);
    Saved::SetQuantityChest(c.draws);
    QuestBoard::Claim(1);
    const bool isFull = QuestBoard::IsChestFull();
    EXPECT_EQ(Saved::GetMaxPointEndless(), c.neededAfter) << c.needed;
    EXPECT_EQ(Saved::GetQuantityChest(), c.drawsAfter) << c.draws;
    EXPECT_GE(QuestBoard::Points(), c.points == kMost ? kMost : c.points) << c.points;
    if (isFull) EXPECT_EQ(QuestBoard::OpenChest().size(), static_cast<size_t>(c.drawsAfter)) << c.draws;
  }
}

// A quest that the saved game names, from a file or the server's copy, and that no tier holds has no target
// to reach: it is drawn again, as an empty slot is, where it stood done at once and paid its reward.
TEST_F(QuestBoardTest, AQuestThatNoTierHoldsIsDrawnAgain) {
  ServerClock::Set(Calendar::Now().Format());
  QuestBoard::Prepare();
  for (const std::string unknown : {"kill_nobody", "use_"}) {
    Saved::SetEndlessQuest(1, unknown);
    Saved::SetStatusQuest(1, Status_Quest_Endless::Can_do_quest);
    Saved::SetNextTimeQuest(1, Calendar::Now());
    QuestBoard::Prepare();
    QuestBoard::Advance(1);
    EXPECT_NE(Saved::GetEndlessQuest(1), unknown);
    EXPECT_EQ(Saved::GetStatusQuest(1), Status_Quest_Endless::Can_do_quest) << unknown;
  }
}

TEST_F(QuestBoardTest, PlayingPastMidnightKeepsTheQuestsAndMakesNoReplacementFree) {
  ServerClock::Set(Calendar::Now().Format());
  QuestBoard::Prepare();
  const std::string quest = Saved::GetEndlessQuest(1);
  Calendar::Move(TimeSpan::FromHours(13));
  QuestBoard::Advance(1);
  EXPECT_EQ(Saved::GetEndlessQuest(1), quest);
  EXPECT_FALSE(QuestBoard::IsReplacementFree(1));
}

// The hub's claim buttons name their slot in its content: a slot that it lacks, or a quest not done, pays
// nothing, where it added the points and the reward of whatever its saved keys held.
TEST_F(QuestBoardTest, TheHubClaimsOnlyADoneQuestOfItsSlots) {
  LoadScene("Home");
  QuestBoard::Prepare();
  const Ref<Object> hub = Instantiate(Template::Named("popups/main_endless"));
  const auto found = std::ranges::find(hub->ComponentList(), "PopupMainEndless",
                                       [](const auto& component) { return component->Class().name; });
  ASSERT_NE(found, hub->ComponentList().end());
  Component& popup = **found;
  const OperationInfo* claim = popup.Class().FindOperation("ClaimQuest");
  ASSERT_TRUE(claim);
  Saved::SetStatusQuest(1, Status_Quest_Endless::Can_claim);
  Saved::SetStatusQuest(2, Status_Quest_Endless::Can_do_quest);
  const int before = QuestBoard::Points();
  for (const int slot : {0, 2, Saved::kQuestSlots + 1, -7}) {
    claim->call(popup, {.value = slot}, claim->name);
    EXPECT_EQ(QuestBoard::Points(), before) << slot;
  }
  claim->call(popup, {.value = 1}, claim->name);
  EXPECT_GT(QuestBoard::Points(), before);
}

using EndlessShipsTest = support::EngineTest;

// The equipped ship's rest, ending between two seconds of the device's clock, shows the seconds truly left at
// each second and is over at its end: the strip ticked a second at a time from when it opened and rounded
// down, a second short for part of each second, and let the ship fly up to a second late.
TEST_F(EndlessShipsTest, AShipsRestShowsTheSecondsTrulyLeftAndEndsAtItsTime) {
  LoadScene("Home");
  StepSeconds(1);
  const int ship = CacheGame::GetSpaceShipUserSelected();
  VellCacheGame::SetNextTimeAircraft(ship, Calendar::Now().AddSeconds(3.4));
  const DateTime end = VellCacheGame::GetNextTimeAircraft(ship);
  PopupManager::ShowSelectLevelEndlessPopup();
  StepSeconds(0.3f);
  Ref<Object> clock;
  for (const Ref<ItemAircraftEndless>& item : Scenes::FindAllByType<ItemAircraftEndless>())
    if (item->object->FindDescendant("clock")->IsActiveSelf()) clock = item->object->FindDescendant("clock");
  ASSERT_TRUE(clock);
  const Ref<Label> time = clock->FindDescendant("lTime")->GetComponent<Label>();
  std::vector<std::string> wrong;
  // A frame's routines run on the calendar's time before the frame moves it on.
  for (int frame = 0; frame < 4 * 60 && wrong.size() < 8; ++frame) {
    const DateTime at = Calendar::Now();
    Step();
    const double left = std::ceil((end - at).TotalSeconds() - 1e-3);
    const bool resting = left > 0;
    if (clock->IsActiveSelf() != resting ||
        (resting && time->Text() != TimeSpan::FromSeconds(left).ClockText()))
      wrong.push_back(
          fmt::format("frame {}: {} shown {} for {}", frame, time->Text(), clock->IsActiveSelf(), left));
  }
  EXPECT_THAT(wrong, testing::IsEmpty());
  PopupManager::HideSelectLevelEndlessPopup();
}

// A quest's wait, ending between two seconds of the device's clock, shows the seconds truly left at each
// second and brings the next quest at its end: the board ticked a second at a time from when it opened and
// rounded down, a second short for part of each second, and brought the quest up to a second late.
TEST_F(EndlessShipsTest, AQuestsWaitShowsTheSecondsTrulyLeftAndEndsAtItsTime) {
  LoadScene("Home");
  StepSeconds(1);
  QuestBoard::Prepare();
  VellCacheGame::SetStatusQuest(1, Status_Quest_Endless::Wait);
  VellCacheGame::SetNextTimeQuest(1, Calendar::Now().AddSeconds(3.4));
  const DateTime end = VellCacheGame::GetNextTimeQuest(1);
  PopupManager::ShowMainEndlessPopup();
  StepSeconds(0.3f);
  std::vector<Ref<Label>> descriptions;
  for (const Ref<EndlessQuestRow>& row : Scenes::FindAllByType<EndlessQuestRow>())
    descriptions.push_back(row->object->FindDescendant("lDescription")->GetComponent<Label>());
  std::vector<std::string> wrong;
  // A frame's routines run on the calendar's time before the frame moves it on.
  for (int frame = 0; frame < 4 * 60 && wrong.size() < 8; ++frame) {
    const DateTime at = Calendar::Now();
    Step();
    const double left = std::ceil((end - at).TotalSeconds() - 1e-3);
    const bool waiting = left > 0;
    const std::string shown = Localize("ready_in", {{"time", TimeSpan::FromSeconds(left).ClockText()}});
    const bool shows = std::any_of(descriptions.begin(), descriptions.end(),
                                   [&](const Ref<Label>& label) { return label->Text() == shown; });
    if ((VellCacheGame::GetStatusQuest(1) == Status_Quest_Endless::Wait) != waiting || (waiting && !shows))
      wrong.push_back(fmt::format("frame {}: {} waiting for {}", frame,
                                  VellCacheGame::GetStatusQuest(1) == Status_Quest_Endless::Wait, left));
  }
  EXPECT_THAT(wrong, testing::IsEmpty());
  PopupManager::HideMainEndlessPopup();
}

TEST_F(TalentTest, LevelsComeInOrderAndTheOfferShrinksToWhatIsLeft) {
  constexpr int kLife = 3, kSkill = 5, kFirstLaser = 11;
  Fly();
  Hub().ChangeNumberLife(1 - Hub().Life());
  TalentsTaken taken;
  EXPECT_FALSE(taken.MayOffer(kFirstLaser + 1));
  ASSERT_EQ(Talent::All().size(), 25u);
  for (int talent = 0; talent < 25; ++talent) {
    while (Talent::All()[talent].limit && taken.MayOffer(talent))
      taken.Take(talent);
  }
  EXPECT_EQ(MainScene::Instance()->timeLaser, 60);
  EXPECT_EQ(Talent::All()[22].Toast(), "\n10 % chance slow enemy");
  const std::vector<int> offer = taken.Draw(3);
  EXPECT_EQ(std::set(offer.begin(), offer.end()), std::set({kLife, kSkill}));
}

}  // namespace
}  // namespace korvane
