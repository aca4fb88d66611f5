/*
 * Records a won campaign level and plays its result on screen. OnStarted runs the whole sequence,
 * and its order matters: the first-clear test comes before the progress is saved, while the choice
 * of further popups and the log of the stars come after it. Score and gold are read from the HUD,
 * and the score bonus is written back to it. The buttons change no progress; they finish the
 * animations, open the shop or leave for the map with a hint of what to show there.
 */
#include "game/scene/popups/popup_game_complete.h"

#include <cmath>

#include "core/adverts/video_offer.h"
#include "core/analytics/firebase_logger.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/first_rewards.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/main_scene.h"
#include "game/scene/popups/gold_offer.h"
#include "game/scene/popups/level_result.h"
#include "game/scene/popups/result_stars.h"

namespace korvane {
namespace {

using Next = GameContext::TypeLoadPopupSelectCampaign;

constexpr LevelResult::CountTiming kScoreCount{.delay = 0.3f, .seconds = 2};
constexpr LevelResult::CountTiming kGoldCount{.delay = 0.5f, .seconds = 1};
constexpr int kReportedLevel = 10;
constexpr int kLevelUnlockVideoOffer = 7;
constexpr int kLeastSecondsForVideoOffer = 51;
// On reaching it in the first session, the player is shown the map and not the next level.
constexpr int kLevelOfFirstBreak = 4;

void Leave(Next next) {
  SoundManager::PlayClickButton();
  MainScene::Instance()->LeaveForMap(next);
}

}  // namespace

void PopupGameComplete::Describe(Schema<PopupGameComplete>& s) {
  s.Base<Component>().Fields(FIELD(panelFirstRewardsLevel).Required(), FIELD(panelRewardsEvent).Required(),
                             FIELD(lNumRewardsEvent).Required(), FIELD(lNumLevel).Required(),
                             FIELD(lNumScore).Required(), FIELD(lNumCoin).Required(),
                             FIELD(objBtnNext).Required(), FIELD(stars).Required(),
                             FIELD(goldOffer).Required());
  s.Operations(OP(SkipAhead), OP(ButtonRetry), OP(ButtonNextLevel), OP(BackListLevel), OP(ButtonShop));
}
REGISTER_COMPONENT(PopupGameComplete);

void PopupGameComplete::OnStarted() {
  // Before the progress is recorded, after which the level no longer looks like a first clear.
  SetShowFirstRewards();
  RecordProgress();
  MainScene::Instance()->settlement.Settle({Haul::QuestProgress});
  LevelResult::ShowMedals(panelRewardsEvent, lNumRewardsEvent, GameContext::RotateEventEnum::Aircraft);
  LevelResult::ShowTopBars();
  AutoShowOtherPopup();
  ChangeUiCampaign();
  stars->ShowHeld();
  stars->AwardNew();
  // Follows AwardNew, so that the text includes the stars just won.
  if (!LevelResult::IsExtraCampaign()) LevelResult::LogEndLevel(true, ResultStars::HeldAsText());
}

// Activating the pane grants its gifts.
void PopupGameComplete::SetShowFirstRewards() {
  // A win on Hard or Hell does not activate the pane, even if the gifts are still unclaimed.
  panelFirstRewardsLevel->SetActive(!FirstRewards::AreReceived() &&
                                    LevelResult::Difficulty() == LevelDifficulty::Normal);
}

void PopupGameComplete::RecordProgress() {
  const int level = CacheGame::GetCurrentLevel();
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  // An extra level has no next one to go to and does not move the highest level; only its own pass
  // is saved.
  if (LevelResult::IsExtraCampaign()) {
    objBtnNext->SetActive(false);
    CacheGame::SetPassedLevelExtra(level, difficulty, 1);
    return;
  }

  // Kept in a constant because SetMaxLevel below changes the answer. Winning level 12 with 12 as
  // the highest logs Pass and stores 13; winning it again logs Repass, since 12 is no longer the
  // highest. The log also sends the highest level, so it has to go out before the raise to report
  // 12.
  const bool isFirstClear = LevelResult::IsAtFrontier();
  LevelResult::LogLevel(isFirstClear ? PassLevelStatus::Pass : PassLevelStatus::Repass);
  if (isFirstClear) {
    CacheGame::SetMaxLevel(difficulty, level + 1);
    KorvaneFirebaseLogger::FinishMaxLevel(level + 1);
  }
  if (level == kReportedLevel) KorvaneFirebaseLogger::FinishLevel10();
}

void PopupGameComplete::ChangeUiCampaign() {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  lNumLevel->SetText(LevelResult::Title());
  // Rounds up: a bonus of 0.1 on a score of 1005 is 100.5 and becomes 101.
  hud->scoreBonus = TruncateToInt(std::ceil(LevelResult::ScorePercentBonus() * hud->curScore));
  // Must come before the gold offer opens, which relies on the bonus being known.
  LevelResult::GrantCoinBonus();
  // Kept so that SkipAhead can finish both counts.
  counts = {LevelResult::CountUp(lNumScore, hud->curScore, hud->scoreBonus, kScoreCount),
            goldOffer->Open(/*afterWin=*/true, lNumCoin, kGoldCount)};
  SoundManager::PlayGameWinPopup();
}

// Shows one popup at most, with the rating request going first. Because the progress is already
// saved, a first win of level 6 can meet the video offer's level of 7 at once. Exactly 51 seconds
// of play is enough.
void PopupGameComplete::AutoShowOtherPopup() {
  const Ref<MainScene> scene = MainScene::Instance();
  if (scene->CanShowPopupRate()) {
    PopupsByName::Show(NamedPopups::Rate);
  } else if (scene->timePlayLevel >= kLeastSecondsForVideoOffer &&
             CacheGame::GetMaxLevel3Difficult() >= kLevelUnlockVideoOffer) {
    LevelResult::OfferEndGameVideo();
  }
}

// Moves only the display to its end; the gold bonus and the progress were saved when the popup
// opened.
void PopupGameComplete::SkipAhead() {
  for (const Tween& count : counts)
    count.Complete();
  stars->SkipAhead();
}

void PopupGameComplete::ButtonRetry() {
  Leave(Next::Main_Click_Retry);
  AdvertShows::ShowInterstitial(LocationClickInterstitial::Inter_Btn_RetryWin);
}

void PopupGameComplete::ButtonNextLevel() {
  // The highest level already includes this win, so it is the first win of level 3 that makes it 4
  // and leads to the bare map.
  const bool takesBreak =
      CacheGame::GetFirtSessionGame() != 1 && CacheGame::GetMaxLevel3Difficult() == kLevelOfFirstBreak;
  Leave(takesBreak ? Next::NotShow : Next::Main_Click_Next);
  AdvertShows::ShowInterstitial(LocationClickInterstitial::Inter_Btn_NextWin);
}

void PopupGameComplete::BackListLevel() {
  Leave(Next::NotShow);
}

void PopupGameComplete::ButtonShop() {
  LevelResult::OpenUpgradeShop();
}

}  // namespace korvane
