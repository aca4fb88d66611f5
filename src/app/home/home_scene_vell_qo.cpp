// The home screen's online side: it tells the server that the player has arrived, repeats a login that ended
// elsewhere, carries out the choice of saved game, and answers the buttons of the online features. Nothing
// but content knows it.
#include "app/feature_gates.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/popups/unlock_toast.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/save/wallet.h"
#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/render/view.h"
#include "engine/scene/messages.h"
#include "engine/text/utf8.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/protocol/login_messages.h"
#include "online/session/login.h"
#include "online/state/online_state.h"
#include "services/adverts.h"

namespace korvane {
namespace {

using Popups = PopupManager;

// The test against this is "at most", so a player whose highest normal level is 10 still gets the
// toast, and 11 is the first that passes.
constexpr int kLevelToWinForClans = 10;
constexpr float kToastSeconds = 1.5f;

void OfferwallAdCreditedEvent(int credits) {
  if (credits > 0)
    Wallet::Add(BuyType::Gold, credits, Why_SourceSink::Offerwall, Where_SourceSink::AdCreditedEvent);
}

// An error ends the matter with a log line. After a clean close the credits are asked for, and the
// gold is added in OfferwallAdCreditedEvent once they arrive, not here.
void OfferwallClosedEvent(const std::string& error) {
  if (!error.empty()) return Log::Debug("OfferwallShowFailedEvent : {}", error);
  Log::Debug("OfferwallClosedEvent");
  services::Adverts::Get().RequestOfferwallCredits(OfferwallAdCreditedEvent);
}

class HomeSceneVellQO : public Component {
 public:
  static void Describe(Schema<HomeSceneVellQO>& s) {
    s.Base<Component>().Fields(FIELD(debugKeyword));
    s.Operations(OP(Promotion), OP(ShowClan), OP(ShowGloryChest), OP(ShowLiveScore), OP(ShowTournament),
                 OP(ShowOfferwall));
  }

  // Subscribe comes first so that the handlers for both directions of a sync are in place before a
  // login can begin further down.
  void OnCreated() override {
    Subscribe();
    Login::NoteStartUp();
    Popups::ShowChatWorldPopup();
    if (Online().account.isConnectServer) {
      Login::ReportHomeOk();
      Login::ReportLoadingTime();
    }
    if (Login::TakeSyncRequest()) Login::BeginWithDeviceId();
    CachePvp::ReadWordFilter();
    // Nothing here marks the gift as claimed, so the popup comes back each time the screen is
    // created until the saved game says that it was.
    if (!VellCacheGame::IsClaimWelcomeGift())
      Popups::ShowWelcomeGiftPopup(Login::WelcomeGift(), Why_SourceSink::StartVip,
                                   Where_SourceSink::StartGame);
  }

  void OnDestroyed() override { Popups::HideChatWorldPopup(); }

  void Promotion() { Popups::ShowPromotionPopup(); }
  void ShowLiveScore() { Popups::ShowLiveScorePopup(); }
  void ShowTournament() { Popups::ShowTournamentPopup(); }
  void ShowOfferwall() { services::Adverts::Get().ShowOfferwall(OfferwallClosedEvent); }

  // The checks run in order and the first that fails ends the press. Of the refusals, the level
  // one shows its toast from here. The click is logged after the popup has been asked for, so a
  // refused press leaves no entry.
  void ShowClan() {
    if (!Gate::IsOnline()) return;
    if (CacheGame::GetMaxLevel(GameContext::DIFFICULT_NOMAL) <= kLevelToWinForClans)
      return ShowUnlockToast(kLevelToWinForClans, kToastSeconds);
    if (!Gate::IsSwitchedOn(&SCVersionConfig::canClan, &SCVersionConfig::isMaintainClan)) return;
    if (!Gate::HasName("clan")) return;
    Popups::ShowClanPopup();
    FirebaseLogTessar::LogClickButton("Clan");
  }

  void ShowGloryChest() {
    if (Online().clan.TypeMemberClan != CachePvp::HAS_NO_CLAN) return Popups::ShowGloryChestPopup();
    PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_join_team_to_open"), /*clickSuccess=*/false,
                                           kToastSeconds);
  }

 private:
  void Subscribe() {
    const SessionTopics& session = Online().account.session;
    session.syncFromClientToServer.Add(this, [](const DataSync&) { Login::KeepLocalSave(); });
    session.syncFromServerToClient.Add(this, Login::TakeServerSave);
    // The payload of the event is ignored, since LoadedMailBox reads the whole mailbox again from
    // the JSON that CachePvp holds.
    Online().mail.loaded.Add(this, [this](const DataJsonMail&) { LoadedMailBox(); });
  }

  void LoadedMailBox() const {
    const DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
    // The link has to equal the keyword exactly, and one such mail is enough. The keyword is a
    // described field, so content can replace the default.
    if (std::ranges::count(mailbox.listKorvaneMail, debugKeyword, &KorvaneMail::url) == 0) return;
    Login::SwitchDebugOn();
    Log::Debug("The screen is {} x {}, all of it safe", view::kWidth, view::kHeight);
  }

  // A mail with this for its link switches the debug log on.
  std::string debugKeyword = "debug";
};
REGISTER_COMPONENT(HomeSceneVellQO);
USES_ASSETS("term", "msg_join_team_to_open");

}  // namespace
}  // namespace korvane
