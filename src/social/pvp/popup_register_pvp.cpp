// Asks a player without an online name for one, or signs him in with the social network, then opens the
// screen that asked. Lives for the whole run once shown and remembers that screen between showings.
#include <optional>
#include <string>
#include <utility>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_key.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/persistent_singleton.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/login_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "services/social.h"
#include "social/social_manager.h"

namespace korvane {
namespace {
constexpr float kToastSeconds = 1.5f;
}  // namespace

USES_ASSETS("term", "notifi_pvp_character", "notifi_login_facebook_fail", "notifi_login_gamecenter_fail");

class PopupRegisterPvP : public PersistentSingleton<PopupRegisterPvP>, public OpensWith<std::string> {
 public:
  static void Describe(Schema<PopupRegisterPvP>& s) {
    s.Base<Component>().Fields(FIELD(inputName).Required(), FIELD(buttonLoginFacebook).Required(),
                               FIELD(buttonLoginGamecenter).Required());
    s.Operations(OP(OnClickBtnGo), OP(OnClickBtnLoginFacebook), OP(LoginGamecenter), OP(OnClickBtnClose));
  }

  void OpenWith(const std::string& target) override { SetTargetScreen(target); }
  void SetTargetScreen(const std::string& target) { targetScreen = target; }

  void OnCreated() override {
    PersistentSingleton::OnCreated();
    if (!IsInstance()) return;
    // Only a sign-in begun here opens the screen that asked: a link made later from a profile, or again at a
    // login, would otherwise take the pilot to that screen from wherever he is.
    Online().account.session.loggedFacebook.Add(this, [this] {
      if (std::exchange(isSigningIn, false)) ShowTargetScreen();
    });
  }

  void OnDestroyed() override { Messages::UnsubscribeAll(this); }

  void OnEnabled() override {
    const Ref<SocialManager> social = SocialManager::Instance();
    social->OnFacebookLoginSuccessed.Add(this, [this] { OnFacebookLoginSuccessed(); });
    social->OnFacebookLoginFail.Add(this, [] { OnFacebookLoginFailed(); });
    social->OnGCLoginSuccessed.Add(this, [] { OnGCLoginSuccessed(); });
    social->OnGCLoginFailed.Add(this, [] { OnGCLoginFailed(); });
    buttonLoginFacebook->SetActive(true);
    buttonLoginGamecenter->SetActive(false);
    isSigningIn = false;
    inputName->Clear();
    inputName->Unfocus();
  }

  void OnDisabled() override {
    const Ref<SocialManager> social = SocialManager::Existing();
    if (!social) return;
    social->OnFacebookLoginSuccessed.Remove(this);
    social->OnFacebookLoginFail.Remove(this);
    social->OnGCLoginSuccessed.Remove(this);
    social->OnGCLoginFailed.Remove(this);
  }

  void OnClickBtnGo() {
    SoundManager::PlayClickButton();
    // Only an empty name is refused: blanks are a name.
    if (inputName->Text().empty()) {
      return PopupManager::ShowToast(Localize("notifi_pvp_character", {{"number_character", 1}}));
    }
    CachePvp::SetName(CachePvp::Output(inputName->Text()));
    PvpUtil::SendUpdatePlayer("PopupRegisterPvP", "");
    Online().account.session.loadedProfile.Raise();
    PopupManager::HideRegisterPopup();
    ShowTargetScreen();
  }

  void OnClickBtnLoginFacebook() {
    SoundManager::PlayClickButton();
    SocialManager::Instance()->FBLogIn();
  }

  void LoginGamecenter() {
    SoundManager::PlayClickButton();
    SocialManager::Instance()->LoginGameCenter();
  }

  void OnClickBtnClose() {
    SoundManager::PlayClickButton();
    PopupManager::HideRegisterPopup();
  }

 private:
  void OnFacebookLoginSuccessed() {
    PopupManager::HideRegisterPopup();
    if (!CachePvp::FacebookId().empty()) return;
    isSigningIn = true;
    SocialManager::BindToServer();
  }

  static void OnFacebookLoginFailed() {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_fail"), false, kToastSeconds);
  }

  static void OnGCLoginSuccessed() {
    PopupManager::HideRegisterPopup();
    // A platform that signed in without a user has nothing to bind.
    const std::optional<services::SocialUser> user = services::Social::Get().GameServiceUser();
    if (user)
      Online::Act(kNoOwner, CSValidateAppCenterId{.appCenterId = user->id}, {.failed = ShowUnanswered});
  }

  static void OnGCLoginFailed() {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_gamecenter_fail"), false, kToastSeconds);
  }

  void ShowTargetScreen() {
    if (targetScreen == "pvp") return LoadingSceneManager::LoadSceneHomeUI(SceneNames::kPvpMain);
    if (targetScreen == "2vs2") return PopupManager::ShowPVP2V2Popup();
    if (targetScreen == "tournament") return PopupManager::ShowTournamentPopup();
    if (targetScreen == "chatworld") return PopupManager::ShowChatWorld();
    if (targetScreen == "clan") return PopupManager::ShowClanPopup();
    if (targetScreen != "ranking") return;
    const SCVersionConfig config = CachePvp::sCVersionConfig();
    if (!config.canRank) return PopupManager::ShowForceUpdatePopup(config.isMaintainRank);
    targetScreen.clear();
    PopupManager::ShowRanking(false, false);
  }

  Ref<TextInput> inputName;
  Ref<Object> buttonLoginFacebook;
  Ref<Object> buttonLoginGamecenter;
  std::string targetScreen;
  // A social sign-in of this popup waits for the server to accept it.
  bool isSigningIn = false;
};
REGISTER_COMPONENT(PopupRegisterPvP);

}  // namespace korvane
