/*
 * Shows how an attempt ended, then hands over its rewards. OnStarted puts the mode's thresholds in
 * force through the sheet, counts those that the progress reached, records the rewards drawn for
 * them as pending, and opens the claim popup after a delay. While that delay or the popup lasts,
 * ButtonBack does nothing; otherwise it loads the map scene.
 */
#include "meta/extra_modes/popup_complete_extra.h"

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "core/save/hask_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/scene_names.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "meta/rewards/pending_claims.h"

namespace korvane {
namespace {

constexpr float kClaimDelay = 1;

}  // namespace

void PopupCompleteExtra::Describe(Schema<PopupCompleteExtra>& s) {
  s.Base<Component>().Fields(FIELD(sheet).Required(), FIELD(lProgress).Required());
  s.Operations(OP(ButtonBack));
}
REGISTER_COMPONENT(PopupCompleteExtra);

void PopupCompleteExtra::OnStarted() {
  Time::SetScale(1);
  UploadProfileAfterMode(Why_SourceSink::ExtraMode);
  GameContext::levelCampaignMode = GameContext::LevelCampaignMode::Normal;
  // Comes before the count, because it may replace the list that `thresholds` refers to.
  sheet->Show();

  const int progress = HaskCacheGame::GetProcessGameNewModeExtra();
  const std::vector<int>& thresholds = VellCacheGame::listRewardValue;
  // Counts the thresholds at or below the progress: with {1, 2, 4, 6, 8, 10} and a progress of 5
  // it is 3, so the draw below gets 2, the index of the last one reached. A progress of 0 gives it
  // -1.
  const int reached = std::ranges::upper_bound(thresholds, progress) - thresholds.begin();
  lProgress->SetText(fmt::format("{}/{}", std::min(progress, thresholds.back()), thresholds.back()));

  const std::vector<ItemVolumeKorvaneMail> won = VellCacheGame::GetRewardResultModeExtra(reached - 1);
  sheet->ShowResult(won);
  if (won.empty()) return;
  // In the frame in which they are drawn: a game that ends before the claim shows offers them at its next
  // start.
  for (const ItemVolumeKorvaneMail& item : won)
    PendingClaims::Add(item);
  pendingClaim = Delay(this, kClaimDelay, [won] {
    PopupManager::ShowClaimPopup(won, Why_SourceSink::ExtraMode, Where_SourceSink::EndGame,
                                 ClaimFrom::Pending);
  });
}

void PopupCompleteExtra::OnFrame() {
  if (!backKey.Accept() || CloseWhatCoversModeScreen(backKey)) return;
  backKey.Walk({{BackKey::Otherwise, [this] { ButtonBack(); }}});
}

void PopupCompleteExtra::ButtonBack() {
  // The delay is tested as well, since the claim popup is not active yet while it runs.
  if (pendingClaim.IsPending() || PopupManager::IsClaimPopupActive()) return;
  PopupManager::Instance()->goToModeExtra = true;
  LoadingSceneManager::LoadSceneHomeUI(SceneNames::kMap);
}

}  // namespace korvane
