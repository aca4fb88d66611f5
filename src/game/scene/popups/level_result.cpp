/*
 * Gives the win and loss popups their titles, log entries, bonuses, running counts and video
 * offer. Nothing is kept here between calls: the answers come from the saved game, the scene and
 * the HUD as they stand at that moment. The popups must therefore mind their order, since raising
 * the highest level changes both the frontier test and the logged maximum, and the gold bonus has
 * to be granted before the HUD's figure for it is passed to a count.
 */
#include "game/scene/popups/level_result.h"

#include <fmt/core.h>

#include <cmath>

#include "core/adverts/video_offer.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/util/count_up.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"

namespace korvane::LevelResult {
namespace {

constexpr int kLevelUnlockVideoButton = 3;
constexpr int kCountdownStart = 10;

int HighestLevel() {
  return CacheGame::GetMaxLevel(CacheGame::GetDifficultCampaign());
}

}  // namespace

USES_ASSETS("term", "level_extra_name", "level_upgrade");

bool IsExtraCampaign() {
  return GameContext::levelCampaignMode == GameContext::LevelCampaignMode::Extra;
}

std::string Title() {
  const int level = CacheGame::GetCurrentLevel();
  if (IsExtraCampaign()) return Localize("level_extra_name", {{"number", level}});
  return fmt::format("{} {}", Localize("level_upgrade"), level);
}

// A name that is neither Hell's nor Hard's counts as Normal.
LevelDifficulty Difficulty() {
  const std::string name = CacheGame::GetDifficultCampaign();
  if (name == GameContext::DIFFICULT_HELL) return LevelDifficulty::Hell;
  return name == GameContext::DIFFICULT_HARD ? LevelDifficulty::Hard : LevelDifficulty::Normal;
}

bool IsAtFrontier() {
  const int level = CacheGame::GetCurrentLevel();
  // Winning the last level stores TOTAL_LEVEL + 1 as the highest, so the second test keeps a
  // number past the end from counting as a frontier.
  return level == HighestLevel() && level <= GameContext::TOTAL_LEVEL;
}

void LogLevel(PassLevelStatus status, std::string where) {
  LogServerManager::LogLevel(CacheGame::GetCurrentLevel(), HighestLevel(), Difficulty(),
                             MainScene::Instance()->timePlayLevel, status, std::move(where));
}

void LogEndLevel(bool won, std::string_view stars) {
  CachePvp::LogEndLevel(CacheGame::GetCurrentLevel(), won, MainScene::Instance()->timePlayLevel,
                        ToInt(Difficulty()), stars);
}

float ScorePercentBonus() {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  return player ? std::max(player->ScorePercentBonus(), 0.f) : 0;
}

// Rounds up, so even a small percentage of one coin pays 1: a bonus of 0.05 on 130 gold is 6.5 and
// pays 7. Every call that gets past the checks adds to the wallet again, so a result must call
// this once. When a check fails, coinBonus keeps the value it had.
void GrantCoinBonus() {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  if (!player || player->CoinPercentBonus() <= 0 || hud->curCoin < 1) return;
  hud->coinBonus = TruncateToInt(std::ceil(player->CoinPercentBonus() * hud->curCoin));
  Wallet::Add(BuyType::Gold, hud->coinBonus, Why_SourceSink::DropInGameBonus, Where_SourceSink::EndGame);
}

std::string WithBonus(int amount, int bonus) {
  const std::string plain = GameContext::FormatNumber(amount);
  return bonus > 0 ? fmt::format("{} [5FF2FF](+{})[-]", plain, GameContext::FormatNumber(bonus)) : plain;
}

// The bonus waits for the final number: with 200 gold and a bonus of 10, the label passes 150
// without brackets and gains the +10 on reaching 200. Setting 0 first covers the time until the
// delay is over.
Tween CountUp(Ref<Label> label, int amount, int bonus, CountTiming timing) {
  label->SetNumber(0);
  const auto text = [=](int64_t shown) { return WithBonus(shown, shown == amount ? bonus : 0); };
  return DOUILabelInt(label, 0, amount, timing.seconds, text).SetDelay(timing.delay).InRealTime();
}

Tween CountDown(Ref<Label> label, CountTiming timing) {
  label->SetNumber(kCountdownStart);
  // Linear easing keeps the steps even: over 15 seconds, each of the ten lasts about 1.5.
  return DOUILabelInt(label, kCountdownStart, 0, timing.seconds)
      .SetDelay(timing.delay)
      .SetEase(Ease::Linear)
      .InRealTime();
}

void ShowMedals(Ref<Object> row, Ref<Label> count, GameContext::RotateEventEnum kind) {
  row->SetActive(SornCacheGame::IsInRotateEvent() && GameContext::RotateEventType() == kind);
  count->SetNumber(PanelUITop::Instance()->numResourcesBonusEventRotate);
}

void ShowTopBars() {
  if (CacheGame::GetMaxLevel3Difficult() >= kLevelUnlockVideoButton)
    PopupsByName::Show(NamedPopups::PanelBtnVideoTop);
  PopupsByName::Show(NamedPopups::PanelCoinGemTop);
  PopupsByName::Prepare(NamedPopups::Shop);
  // The bars take the HUD's place.
  PanelUITop::Instance()->Hide();
}

void OpenUpgradeShop() {
  SoundManager::PlayClickButton();
  PopupsByName::OpenShop(TypePanelShowInShop::Upgrade);
  PopupsByName::Show(NamedPopups::PanelCoinGemTop);
}

bool HasEndGameVideosLeft() {
  return CacheGame::GetNumUseVideoEndGameOneDay() < CachePvp::sCClientConfig().videoEndGameMaxShownADay;
}

bool OfferEndGameVideo() {
  const bool isOffered = CachePvp::sCClientConfig().turnOnVideoEndGame == 1 && VideoOffer::IsAvailable() &&
                         HasEndGameVideosLeft();
  // Showing the popup does not use up one of the day's offers; the popup raises that count itself
  // when it pays the gifts.
  if (isOffered) PopupsByName::Show(NamedPopups::VideoEndgame);
  return isOffered;
}

}  // namespace korvane::LevelResult
