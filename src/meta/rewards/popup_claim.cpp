// Shows rewards that arrive as reward items (mail, gift codes, quests, seasons) and grants them when the
// player confirms, unless a server's answer has granted them already. A PvP season's rewards are claimed
// from the server when the player confirms, and its answer grants them.
#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "core/named_popups.h"
#include "core/save/claim_mark.h"
#include "engine/content/schema.h"
#include "kit/delay.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/claim_popup_base.h"
#include "meta/rewards/pending_claims.h"
#include "meta/rewards/unheld_pays.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

class PopupClaim
    : public ClaimPopupBase,
      public OpensWith<ClaimPopupBase::Items, Why_SourceSink, Where_SourceSink, ClaimFrom>,
      public OpensWith<ClaimPopupBase::Items, Why_SourceSink, Where_SourceSink, ClaimFrom, ClaimMark> {
 public:
  static void Describe(Schema<PopupClaim>& s) {
    s.Base<ClaimPopupBase>().Fields(FIELD(btnLeave).Required());
    s.Operations(OP(GetRewardConfirm), OP(ButtonLeave));
  }

  void OpenWith(const Items& items, const Why_SourceSink& newWhy, const Where_SourceSink& newWhere,
                const ClaimFrom& newFrom) override {
    OpenWith(items, newWhy, newWhere, newFrom, ClaimMark());
  }

  void OpenWith(const Items& items, const Why_SourceSink& newWhy, const Where_SourceSink& newWhere,
                const ClaimFrom& newFrom, const ClaimMark& newMark) override {
    // The answer to the season's claim that this popup sent has granted it: the rewards fly at once.
    const bool answersOwnClaim = newFrom == ClaimFrom::Server && hasAsked;
    SettleEarlierClaim();
    from = newFrom;
    mark = newMark;
    hasAsked = false;
    Offer(items, newWhy, newWhere);
    if (items.empty()) return PopupManager::HideClaimPopup();
    // In the frame in which its caller marked it as taken: a game that ends before the confirmation offers it
    // again at its next start.
    if (from == ClaimFrom::Game)
      for (const ItemVolumeKorvaneMail& item : items)
        PendingClaims::Add(item);
    if (answersOwnClaim) GetRewardConfirm();
  }

  // A season's claim waits for the server, whose answer grants it (ClaimedRewards); one that could not
  // reach it or was not answered can be sent again, or left.
  void GetRewardConfirm() {
    if (!Confirm()) return;
    if (GrantsHere()) return Grant();
    if (from == ClaimFrom::Server) return Show();
    const auto failed = [this](const ActionFailure& failure) { OnFailure(failure); };
    const ActionStart start = from == ClaimFrom::PvpSeason
                                  ? Online::Act(this, CSPvPSessionRewardedClaim{}, {.failed = failed})
                                  : Online::Act(this, CSCoopPvPSeasonRewardedClaim{}, {.failed = failed});
    if (start == ActionStart::Started) hasAsked = true;
  }

  void ButtonLeave() { PopupManager::HideClaimPopup(); }

  void OnDisabled() override { promotions.clear(); }

 private:
  bool NeedsServer() const { return from == ClaimFrom::PvpSeason || from == ClaimFrom::CoopSeason; }
  bool GrantsHere() const { return from == ClaimFrom::Game || from == ClaimFrom::Pending; }

  // Its caller has marked the earlier claim as taken, so it must not be lost to this one.
  void SettleEarlierClaim() {
    StopWaitingForServer();
    if (!promotions.empty() && !NeedsServer()) GetRewardConfirm();
    closing.Dispose();
  }

  void StopWaitingForServer() { btnLeave->SetActive(false); }

  // A refusal (the reward was taken) closes the claim; otherwise the player may try again or leave, and a
  // late answer still grants the reward.
  void OnFailure(const ActionFailure& failure) {
    if (!NeedsServer()) return;
    ShowFailure(failure, {}, RefusalTime::Held);
    if (failure.kind == ActionFailure::Kind::Refused) return PopupManager::HideClaimPopup();
    OfferAgain();
    btnLeave->SetActive(true);
  }

  // The two flags silence each setter's own report: the claim reaches the server as one upload.
  void Grant() {
    // While what it grants is still stored as taken: a letter's claim that a copy taken since dropped.
    PendingClaims::SettleDroppedLetters();
    const bool wasInCampaign = std::exchange(GameContext::isInGameCampaign, true);
    Online::Picks().isForceUpdate = true;
    // A copy taken since the mark that holds the claim claimed has had it: the take goes, and nothing flies.
    if (!mark.Holds()) {
      PendingClaims::Granted(promotions);
      Online::Picks().isForceUpdate = false;
      GameContext::isInGameCampaign = wasInCampaign;
      return PopupManager::HideClaimPopup();
    }
    // The copy that answers the upload below, where another device's upload of the copy that its login took
    // tied it, holds the mark made before and not the pay: the pay is made there again.
    if (!mark.Id().empty())
      UnheldPays::Add([held = mark, items = promotions, why = why, where = where]() mutable {
        if (!held.Holds()) return false;
        for (const ItemVolumeKorvaneMail& item : items)
          RewardCatalog::Grant(item, why, where);
        return true;
      });
    if (!mark.Id().empty()) PendingClaims::KeepPaid(mark.Id(), promotions, why, where);
    GrantAll();
    // In the same frame, so the saved game holds either the stored take or its payment.
    PendingClaims::Granted(promotions);
    Online::Picks().isForceUpdate = false;
    GameContext::isInGameCampaign = wasInCampaign;
    // The pay goes to the server now, as its silenced reports did not send it: a game closed before the popup
    // came back at the server's sequence with the pay that the server's copy lacked; and the mark made again
    // in a copy taken since, which went back without it, goes with it, or another device that took that copy
    // would claim it again before this popup closes.
    Upload();
    closing = Delay(this, kClosingSeconds, [this] { Close(); }, TimeKind::Real);
  }

  // What the server's answer granted already only flies away.
  void Show() {
    PlayAll();
    closing = Delay(this, kClosingSeconds, [] { PopupManager::HideClaimPopup(); }, TimeKind::Real);
  }

  void Close() { PopupManager::HideClaimPopup(); }

  // Only what this popup granted: the answer that granted a server's reward uploaded it then.
  void Upload() const {
    if (!GrantsHere()) return;
    Online::Picks().isForceUpdate = false;
    GameContext::isInGameCampaign = false;
    // Offline the claim still counts, so that the next login uploads it.
    PvpUtil::UploadChange(EnumName(why), EnumName(where));
  }

  // The way out when the server does not answer.
  Ref<Object> btnLeave;
  ClaimFrom from = ClaimFrom::Game;
  ClaimMark mark;
  // A claim of this offer has gone to the server, whose answer may still come.
  bool hasAsked = false;
  DisposableCoroutine closing;
};
REGISTER_COMPONENT(PopupClaim);

}  // namespace
}  // namespace korvane
