/*
 * Shows the result of a lost or ended run, in one of three panes chosen by the mode. The pane
 * takes score, gold and medals from the HUD, stores the bonuses there and starts its counts. A
 * campaign loss is also recorded and may bring up a video or a pack, while an endless run can set
 * a new wave record and advances quests. Quest progress is settled after the pane is filled, and
 * the top bars replace the HUD after a delay.
 */
#include "game/scene/popups/popup_game_lose.h"

#include <fmt/core.h>

#include <cmath>

#include "core/adverts/video_offer.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "game/fight/battle.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/quest_progress.h"
#include "game/scene/popups/gold_offer.h"
#include "game/scene/popups/level_result.h"
#include "game/scene/popups/result_stars.h"
#include "kit/delay.h"
#include "online/session/pvp_util.h"

namespace korvane {
namespace {

constexpr LevelResult::CountTiming kScoreCount{.delay = 1.2f, .seconds = 2};
constexpr LevelResult::CountTiming kGoldCount{.delay = 1, .seconds = 1};
constexpr float kTopBarsDelay = 1.8f;
constexpr int kLevelUnlockOffers = 6;
constexpr int kLeastSecondsForOffers = 37;

// The starter pack, or to its owner the VIP pack.
bool OfferPack() {
  const bool hasStarterPack = CacheGame::GetPurchasedStarterPack() == 1;
  // Owning the VIP pack alone does not end the offers: such a player still gets the starter pack.
  if (hasStarterPack && CacheGame::GetPurchasedVIPPack() == 1) return false;
  PopupsByName::OpenPack(hasStarterPack ? TypePackShowInPopup3Pack::VipPack
                                        : TypePackShowInPopup3Pack::StarterPack);
  // Answers whether the pack is really on screen, so that on false the caller can turn to the
  // video.
  return PopupsByName::IsActive(NamedPopups::ThreePack);
}

}  // namespace

USES_ASSETS("term", "mission_endless_{wavereached,bonusgold,playtime}");

void PopupGameLose::Describe(Schema<PopupGameLose>& s) {
  s.Base<Component>().Fields(
      FIELD(panelCampaignMode).Required(), FIELD(lNumLevel).Required(), FIELD(lNumScore).Required(),
      FIELD(lNumCoin).Required(), FIELD(sNumEventResource_Campaing).Required(),
      FIELD(lNumEventResource_Campaing).Required(), FIELD(stars).Required(), FIELD(goldOffer).Required(),
      FIELD(panelEndLessMode).Required(), FIELD(lNumWave).Required(), FIELD(lGoldBonusEndLess).Required(),
      FIELD(lPlaytime).Required(), FIELD(lNumCoinEndLess).Required(),
      FIELD(sNumEventResource_Endless).Required(), FIELD(lNumEventResource_Endless).Required(),
      FIELD(panelEventsMode).Required(), FIELD(lNumScoreEvents).Required(),
      FIELD(lNumResourcesEvents).Required());
  s.Operations(OP(ButtonRetry), OP(BackListLevel), OP(ButtonShop));
}
REGISTER_COMPONENT(PopupGameLose);

void PopupGameLose::OnStarted() {
  // Goes before the settlement, because ShowEndless adds quest progress that has to be part of it.
  ChangeUiMode();
  SoundManager::SoundGameLose();
  MainScene::Instance()->settlement.Settle({Haul::QuestProgress});
  // Real time lets the bars appear even if the game's own time stands still.
  Delay(this, kTopBarsDelay, LevelResult::ShowTopBars, TimeKind::Real);
}

void PopupGameLose::ChangeUiMode() {
  if (IsMode(Mode::EndLess)) {
    ShowEndless();
  } else if (IsMode(Mode::Events)) {
    ShowEvent();
  } else {
    // Takes any mode that is neither EndLess nor Events, not just Campaign.
    ShowCampaign();
  }
}

void PopupGameLose::ShowCampaign() {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  panelCampaignMode->SetActive(true);
  LevelResult::ShowMedals(sNumEventResource_Campaing, lNumEventResource_Campaing,
                          GameContext::RotateEventEnum::Aircraft);
  lNumLevel->SetText(LevelResult::Title());
  hud->scoreBonus = TruncateToInt(std::ceil(LevelResult::ScorePercentBonus() * hud->curScore));
  LevelResult::CountUp(lNumScore, hud->curScore, hud->scoreBonus, kScoreCount);
  // Pays the gold bonus before the offer opens and counts it. The offer's own multiplied gold is a
  // separate matter.
  LevelResult::GrantCoinBonus();
  goldOffer->Open(/*afterWin=*/false, lNumCoin, kGoldCount);
  stars->ShowHeld();
  // Losses of extra levels are neither counted nor logged.
  if (!LevelResult::IsExtraCampaign()) RecordCampaignLoss();
  AutoShowOtherPopup();
}

void PopupGameLose::RecordCampaignLoss() {
  const int level = CacheGame::GetCurrentLevel();
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  CacheGame::SetNumLoseInOneLevel(level, difficulty,
                                  BoundedSum(CacheGame::GetNumLoseInOneLevel(level, difficulty), 1));
  // With 8 as the highest level, losing level 8 logs Fail, and losing level 5 logs
  // FailAfterPassed. The wave reached goes along as the place of the loss.
  LevelResult::LogLevel(
      LevelResult::IsAtFrontier() ? PassLevelStatus::Fail : PassLevelStatus::FailAfterPassed,
      std::to_string(LevelManager::Current()->currentWave));
}

void PopupGameLose::AutoShowOtherPopup() {
  // Both limits are inclusive: a highest level of 6 and 37 seconds of play are enough. A quick
  // loss brings up nothing more.
  if (CacheGame::GetMaxLevel3Difficult() < kLevelUnlockOffers ||
      MainScene::Instance()->timePlayLevel < kLeastSecondsForOffers)
    return;
  // The draw decides only which offer is tried first. Either one falls back to the other, so the
  // player sees one at most, and none only when neither can be shown.
  const bool triesVideoFirst = Random::Range(0, 3) == 0;
  if (triesVideoFirst) {
    if (!LevelResult::OfferEndGameVideo()) OfferPack();
  } else if (!OfferPack()) {
    LevelResult::OfferEndGameVideo();
  }
}

void PopupGameLose::ShowEndless() {
  using Quest = GameContext::TypeItemDailyQuest;
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  panelEndLessMode->SetActive(true);
  LevelResult::ShowMedals(sNumEventResource_Endless, lNumEventResource_Endless,
                          GameContext::RotateEventEnum::Drone);
  // The record only ever rises: 9 waves stay 9 after a run of 5, and an equal run writes nothing.
  if (CacheGame::GetMaxWavesEndlessReached() < hud->numWaveEndlessPassed)
    CacheGame::SetMaxWavesEndlessReached(hud->numWaveEndlessPassed);

  lNumWave->SetTerm("mission_endless_wavereached",
                    {{"number", fmt::format(" {}", CountText(hud->numWaveEndlessPassed))}});
  lGoldBonusEndLess->SetTerm("mission_endless_bonusgold",
                             {{"number", fmt::format(" {}", CountText(hud->numCoinBonusEndless))}});
  lPlaytime->SetTerm("mission_endless_playtime",
                     {{"number", fmt::format(" {} s", CountText(MainScene::Instance()->timePlayLevel))}});
  // Must come before the count below, which reads coinBonus from the HUD as a plain number and
  // would not notice a later change.
  LevelResult::GrantCoinBonus();
  LevelResult::CountUp(lNumCoinEndLess, hud->curCoin, hud->coinBonus, kGoldCount);
  // Both quests advance by one for each run, however many waves it passed.
  AddProgress({Quest::PlayEndlessEasy, Quest::PlayEndlessHard}, 1);
}

void PopupGameLose::ShowEvent() {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  panelEventsMode->SetActive(true);
  // Drops the fraction, unlike the campaign pane: a bonus of 0.05 on 1250 is 62.5, which gives 62
  // here and 63 there. Events grant no gold bonus in this popup.
  hud->scoreBonus = TruncateToInt(LevelResult::ScorePercentBonus() * hud->curScore);
  LevelResult::CountUp(lNumScoreEvents, hud->curScore, hud->scoreBonus, kScoreCount);
  lNumResourcesEvents->SetNumber(hud->numResourcesBonusEvent);
}

void PopupGameLose::ButtonRetry() {
  SoundManager::PlayClickButton();
  MainScene::Instance()->LeaveToRetry();
  AdvertShows::ShowInterstitial(LocationClickInterstitial::Inter_Btn_RetryPause);
}

void PopupGameLose::BackListLevel() {
  // Campaign and endless runs skip this. For other modes the flag is cleared first, so that it is
  // already down when the player's update is sent.
  if (!IsMode(Mode::Campaign) && !IsMode(Mode::EndLess)) {
    GameContext::isInGameCampaign = false;
    PvpUtil::SendUpdatePlayer();
  }
  MainScene::Instance()->BackOutOfResult();
}

void PopupGameLose::ButtonShop() {
  LevelResult::OpenUpgradeShop();
}

}  // namespace korvane
