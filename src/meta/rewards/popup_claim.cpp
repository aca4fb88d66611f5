// Shows rewards that arrive as reward items (mail, gift codes, quests, seasons) and grants them when the
// player confirms. A PvP season's rewards wait for the server's word as well.
#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "kit/delay.h"
#include "meta/rewards/claim_popup_base.h"
#include "meta/videos/video_gift_claims.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

class PopupClaim : public ClaimPopupBase,
                   public OpensWith<ClaimPopupBase::Items, Why_SourceSink, Where_SourceSink, bool, bool> {
 public:
  static void Describe(Schema<PopupClaim>& s) {
    s.Base<ClaimPopupBase>().Fields(FIELD(btnLeave).Required());
    s.Operations(OP(GetRewardConfirm), OP(ButtonLeave));
  }

  void OpenWith(const Items& items, const Why_SourceSink& newWhy, const Where_SourceSink& newWhere,
                const bool& fromPVP, const bool& fromPVP2v2) override {
    SettleEarlierClaim();
    rewardFromPVP = fromPVP;
    rewardFromPVP2v2 = fromPVP2v2;
    hasAsked = false;
    Offer(items, newWhy, newWhere);
    if (items.empty()) PopupManager::HideClaimPopup();
  }

  // A season's claim waits for the server; one that could not reach it or was not answered can be sent
  // again, or left.
  void GetRewardConfirm() {
    if (!Confirm()) return;
    if (!NeedsServer()) return Grant();
    const auto failed = [this](const ActionFailure& failure) { OnFailure(failure); };
    const ActionStart start = rewardFromPVP
                                  ? Online::Act(this, CSPvPSessionRewardedClaim{}, {.failed = failed})
                                  : Online::Act(this, CSCoopPvPSeasonRewardedClaim{}, {.failed = failed});
    if (start == ActionStart::Started) hasAsked = true;
  }

  void ButtonLeave() { PopupManager::HideClaimPopup(); }

  void OnEnabled() override {
    Online().tournament.seasonClaimed.Add(
        this, [this](const SCPvPSessionRewardedClaim& answer) { OnAnswer(answer, rewardFromPVP); });
    Online().tournament.coopSeasonClaimed.Add(
        this, [this](const SCCoopPvPSeasonRewardedClaim& answer) { OnAnswer(answer, rewardFromPVP2v2); });
  }

  void OnDisabled() override {
    Online().tournament.seasonClaimed.Remove(this);
    Online().tournament.coopSeasonClaimed.Remove(this);
    promotions.clear();
  }

 private:
  bool NeedsServer() const { return rewardFromPVP || rewardFromPVP2v2; }

  // Its caller has marked the earlier claim as taken, so it must not be lost to this one.
  void SettleEarlierClaim() {
    StopWaitingForServer();
    if (!promotions.empty() && !NeedsServer()) GetRewardConfirm();
    if (!closing.IsPending()) return;
    closing.Dispose();
    Upload();
  }

  void StopWaitingForServer() { btnLeave->SetActive(false); }

  // A refusal (the reward was taken) closes the claim; otherwise the player may try again or leave, and a
  // late answer still grants the reward.
  void OnFailure(const ActionFailure& failure) {
    if (!NeedsServer()) return;
    ShowFailure(failure);
    if (failure.kind == ActionFailure::Kind::Refused) return PopupManager::HideClaimPopup();
    OfferAgain();
    btnLeave->SetActive(true);
  }

  // The reward is granted once, by the first answer to a claim sent that says it is the player's, a late one
  // too.
  void OnAnswer(const SCMessage& answer, bool& isAwaited) {
    if (!isAwaited || !hasAsked || !answer.isAnswer || answer.status != SCMessage::SUCCESS) return;
    StopWaitingForServer();
    isAwaited = false;
    clickConfirm = false;
    GetRewardConfirm();
  }

  // The two flags silence each setter's own report: the claim reaches the server as one upload.
  void Grant() {
    const bool wasInCampaign = std::exchange(GameContext::isInGameCampaign, true);
    Online::Picks().isForceUpdate = true;
    GrantAll();
    // In the same frame, so the saved game holds either the stored take or its payment.
    if (why == Why_SourceSink::Video && where == Where_SourceSink::Home) VideoGiftClaims::Granted(promotions);
    Online::Picks().isForceUpdate = false;
    GameContext::isInGameCampaign = wasInCampaign;
    closing = Delay(this, kClosingSeconds, [this] { Close(); }, TimeKind::Real);
  }

  void Close() {
    Upload();
    PopupManager::HideClaimPopup();
  }

  void Upload() const {
    Online::Picks().isForceUpdate = false;
    GameContext::isInGameCampaign = false;
    PvpUtil::SendUpdatePlayer(EnumName(why), EnumName(where));
    if (why == Why_SourceSink::Clanwar && where == Where_SourceSink::SeasonReward)
      Online::Act(this, CSClanWarInfo{}, {});
  }

  // The way out when the server does not answer.
  Ref<Object> btnLeave;
  bool rewardFromPVP = false;
  bool rewardFromPVP2v2 = false;
  // A claim of this offer has gone to the server, whose answer may still come.
  bool hasAsked = false;
  DisposableCoroutine closing;
};
REGISTER_COMPONENT(PopupClaim);

}  // namespace
}  // namespace korvane
