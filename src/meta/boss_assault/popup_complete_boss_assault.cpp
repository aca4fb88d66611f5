/*
 * Plays back what an attempt achieved: a tween runs the wave number from where the attempt began
 * to the wave now saved, and Advance draws a reward for each boss passed on the way. Finish then
 * opens the claim popup for what was drawn and shows the buttons. The starting wave comes from
 * Online::Picks().oldWave, which must be set before the attempt.
 */
#include "meta/boss_assault/popup_complete_boss_assault.h"

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/save/hask_cache_game.h"
#include "core/scene_names.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "meta/rewards/pending_claims.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kProgressDelay = 1;
constexpr float kProgressSeconds = 1.5f;

void GoToMap(bool reopensAssault) {
  PopupManager::Instance()->goToBossAssault = reopensAssault;
  LoadingSceneManager::LoadSceneHomeUI(SceneNames::kMap);
}

}  // namespace

void PopupCompleteBossAssault::Describe(Schema<PopupCompleteBossAssault>& s) {
  s.Base<Component>().Fields(FIELD(boss).Required(), FIELD(waves).Required(), FIELD(rewards).Required(),
                             FIELD(aircraft).Required(), FIELD(buttons).Required());
  s.Operations(OP(ButtonBack), OP(ButtonNext));
}
REGISTER_COMPONENT(PopupCompleteBossAssault);

void PopupCompleteBossAssault::OnStarted() {
  Time::SetScale(1);
  UploadProfileAfterMode(Why_SourceSink::BossAssault);
  boss->Show(AssaultRun::CurrentPage());
  waves->Show(AssaultRun::CurrentPage());
  aircraft->Show(AssaultRun::Aircraft());

  // From further back where an earlier attempt beat a boss and never came to this screen.
  rewardsWon = std::ssize(HaskCacheGame::GetListRewardResult().listRewards);
  // If the attempt began at wave 12 but only one reward is stored, this is min(12, 10) = 10, so
  // the run passes boss 10 again and draws its reward.
  const int from = std::min(Online::Picks().oldWave, AssaultRun::BossWaveOf(rewardsWon + 1));
  rewards->Show(from);
  // Without progress there is nothing to animate, and the buttons come at once.
  if (from == AssaultRun::CurrentWave()) return Finish();
  Tweens::Number(this, from, AssaultRun::CurrentWave(), kProgressSeconds,
                 [this](float wave) { Advance(wave); })
      .SetEase(Ease::Linear)
      .SetDelay(kProgressDelay)
      .InRealTime()
      .OnComplete(this, [this] { Finish(); });
}

void PopupCompleteBossAssault::OnFrame() {
  if (!backKey.Accept() || CloseWhatCoversModeScreen(backKey)) return;
  // The back key leaves only once the buttons are shown, which is after the last reward has been
  // drawn.
  backKey.Walk({{[this] { return buttons->IsActiveSelf(); }, [this] { ButtonBack(); }}});
}

void PopupCompleteBossAssault::Advance(float wave) {
  rewards->ShowProgress(wave);
  // A loop, since one frame can carry the number past more than one boss. The comparison is
  // strict: boss 10 counts as beaten only above 10, on the way to wave 11. The limit of five ends
  // the loop when each page's reward is drawn.
  while (rewardsWon < AssaultRun::kPages && wave > AssaultRun::BossWaveOf(rewardsWon + 1)) {
    toClaim.push_back(HaskCacheGame::GetNextRewardResult());
    // In the frame in which it is drawn: a game that ends before the claim offers it at its next start.
    PendingClaims::Add(toClaim.back());
    rewards->ShowWon(rewardsWon++, toClaim.back());
  }
}

void PopupCompleteBossAssault::Finish() {
  if (!toClaim.empty())
    PopupManager::ShowClaimPopup(toClaim, Why_SourceSink::BossAssault, Where_SourceSink::EndGame,
                                 ClaimFrom::Pending);
  buttons->SetActive(true);
}

void PopupCompleteBossAssault::ButtonBack() {
  GoToMap(/*reopensAssault=*/false);
}

void PopupCompleteBossAssault::ButtonNext() {
  GoToMap(/*reopensAssault=*/true);
}

}  // namespace korvane
