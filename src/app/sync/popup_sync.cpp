// The choice between the account on this device and one that the server has found. The popups only announce
// it: the scene that listens carries it out. Nothing but content and the registry knows them.
#include "app/popups/popup_manager.h"
#include "app/sync/account_card.h"
#include "core/save/social_flags.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/login_messages.h"
#include "online/session/login.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

enum class Decision { SyncFromClientToServer, SyncFromServerToClient };
using PlayerPtr = PopupManager::PlayerPtr;

// Both accounts on a first page, and a second page that asks once more.
class AccountChoice : public Component {
 public:
  static void Describe(Schema<AccountChoice>& s) {
    s.Base<Component>().Fields(FIELD(panelFirst).Required(), FIELD(panelConfirm).Required(),
                               FIELD(cardCurrent).Required(), FIELD(cardOld).Required());
  }

  // A copy of the saved game taken meanwhile, as after a login on another device, is the account on this
  // device now.
  void OnEnabled() override {
    Online().account.session.loadedProfile.Add(this, [this] { ShowCurrentAccount(); });
  }

  void OnDisabled() override { Online().account.session.loadedProfile.Remove(this); }

 protected:
  virtual void ShowCurrentAccount() { cardCurrent->Fill(CachePvp::MyInfoNow()); }

  void SetData(const PlayerPtr& player, const std::string& token) {
    data = {token, player};
    ShowConfirmation(false);
    cardCurrent->Fill(CachePvp::MyInfoNow());
    cardOld->Fill(*player);
  }

  void ShowConfirmation(bool on) {
    panelFirst->SetActive(!on);
    panelConfirm->SetActive(on);
  }

  void Announce(Decision decision) const {
    const SessionTopics& session = Online().account.session;
    const bool takesServers = decision == Decision::SyncFromServerToClient;
    (takesServers ? session.syncFromServerToClient : session.syncFromClientToServer).Raise(data);
  }

  DataSync data;

 private:
  Ref<Object> panelFirst;
  Ref<Object> panelConfirm;
  Ref<AccountCard> cardCurrent;
  Ref<AccountCard> cardOld;
};

class PopupSync : public AccountChoice, public OpensWith<PlayerPtr, std::string> {
 public:
  static void Describe(Schema<PopupSync>& s) {
    s.Base<AccountChoice>().Fields(FIELD(cardConfirm).Required(), FIELD(lTextStatusAccount).Required());
    s.Operations(OP(ButtonYes), OP(ButtonNo), OP(ButtonYesConfirm), OP(ButtonNoConfirm));
  }

  void OpenWith(const PlayerPtr& player, const std::string& token) override { SetData(player, token); }

  void ButtonYes() { SetDataConfirm(Decision::SyncFromServerToClient); }
  void ButtonNo() { SetDataConfirm(Decision::SyncFromClientToServer); }
  void ButtonNoConfirm() { ShowConfirmation(false); }

  void ButtonYesConfirm() {
    Announce(typeSync);
    PopupManager::HideSyncPopup();
  }

 private:
  void ShowCurrentAccount() override {
    AccountChoice::ShowCurrentAccount();
    if (typeSync == Decision::SyncFromClientToServer) cardConfirm->Fill(CachePvp::MyInfoNow());
  }

  void SetDataConfirm(Decision decision) {
    typeSync = decision;
    const bool takesServers = decision == Decision::SyncFromServerToClient;
    ShowConfirmation(true);
    cardConfirm->Fill(takesServers ? *data.player : CachePvp::MyInfoNow());
    lTextStatusAccount->SetTerm(takesServers ? "title_pvp_old_account" : "title_pvp_current_account");
  }

  Ref<AccountCard> cardConfirm;
  Ref<Label> lTextStatusAccount;
  Decision typeSync = Decision::SyncFromClientToServer;
};
REGISTER_COMPONENT(PopupSync);

// For a player who has changed devices. To stay with the current account is to sign out of the social
// network.
class PopupSyncNew : public AccountChoice, public OpensWith<PlayerPtr, int, std::string> {
 public:
  static void Describe(Schema<PopupSyncNew>& s) {
    s.Base<AccountChoice>().Fields(FIELD(lWarning).Required());
    s.Operations(OP(ButtonFacebook), OP(ButtonYesConfirm), OP(ButtonStayHere));
  }

  void OpenWith(const PlayerPtr& player, const int& count, const std::string& token) override {
    countSwitchDevice = count;
    SetData(player, token);
  }

  void ButtonFacebook() {
    constexpr int kSwitchesWorthAWarning = 3;
    ShowConfirmation(true);
    if (countSwitchDevice < kSwitchesWorthAWarning)
      return lWarning->SetTerm("msg_we_would_not_able_to_support");
    const int left = CachePvp::sCClientConfig().maxSwitchDevice - countSwitchDevice;
    lWarning->SetTerm("msg_you_have_switch_device", {{"value1", countSwitchDevice}, {"value2", left}});
  }

  void ButtonYesConfirm() {
    Announce(Decision::SyncFromServerToClient);
    PopupManager::HideSyncNewPopup();
  }

  void ButtonStayHere() {
    Login::LogOutSocial();
    save::SocialFlags::FBSetUserID("Unknown");
    PopupManager::HideSyncNewPopup();
  }

 private:
  Ref<Label> lWarning;
  int countSwitchDevice = 0;
};
REGISTER_COMPONENT(PopupSyncNew);

USES_ASSETS("term", "title_pvp_old_account", "title_pvp_current_account", "msg_we_would_not_able_to_support",
            "msg_you_have_switch_device");

}  // namespace
}  // namespace korvane
