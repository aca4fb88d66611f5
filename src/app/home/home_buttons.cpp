// What the home screen's buttons do. Nothing but content knows these components.
#include "app/feature_gates.h"
#include "app/home/home_scene.h"
#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Popups = PopupManager;
using ScenePopups = PopupManagerOrlen;

// Shared by the two components with a settings button, so that both log the same click.
void ShowSettings() {
  SoundManager::PlayShowPopup();
  ScenePopups::ShowSettingPopup();
  FirebaseLogTessar::LogClickButton("Setting");
}

// Operations offers the methods to content, so a new button needs an entry in Describe as well as
// a method.
class HomeButton : public Component {
 public:
  static void Describe(Schema<HomeButton>& s) {
    s.Base<Component>().Operations(OP(ButtonPlay), OP(ButtonHangar), OP(OnClickButtonExtra), OP(ButtonSetup),
                                   OP(ButtonShop), OP(Button_DailyLogin), OP(Button_ShowVip),
                                   OP(OnClickBtnPromoteEvent), OP(ButtonFriends));
  }

  void ButtonPlay() {
    SoundManager::PlayClickButton();
    // The gate comes before the log, so a press that it turns away is not counted as a start.
    if (!Gate::IsSwitchedOn(&SCVersionConfig::canStart, &SCVersionConfig::isMaintainStart)) return;
    FirebaseLogTessar::LogClickButton("StartHome");
    LoadingSceneManager::LoadSceneHomeUI(SceneNames::kMap);
  }

  void ButtonHangar() {
    SoundManager::PlayShowPopup();
    ScenePopups::ShowSelectAircraftPopup(OpenSelectFromType::FromHome);
  }

  void OnClickButtonExtra() {
    SoundManager::PlayClickButton();
    // As with play, a press counts in the log only once the gate has let it through.
    if (!Gate::IsSwitchedOn(&SCVersionConfig::canExtra, &SCVersionConfig::isMaintainExtra)) return;
    HomeScene::Instance()->ShowModesHub();
    FirebaseLogTessar::LogClickButton("ExtraHome");
  }

  void ButtonSetup() { ShowSettings(); }

  void ButtonShop() {
    // The home scene holds this flag false for its first 0.68 seconds; a press in that time is
    // dropped without a sound.
    if (!GameContext::readyClickShowPopup) return;
    SoundManager::PlayShowPopup();
    PopupsByName::OpenShop(TypePanelShowInShop::Upgrade);
  }

  // Unlike the shop, this logs the click even when it comes too early to open anything.
  void Button_DailyLogin() {
    if (GameContext::readyClickShowPopup) {
      SoundManager::PlayShowPopup();
      HomeScene::Instance()->ShowDailyLogin();
    }
    FirebaseLogTessar::LogClickButton("DailyLogin");
  }

  void Button_ShowVip() {
    Popups::ShowVipPopup(/*openFromHome=*/true);
    FirebaseLogTessar::LogClickButton("Vip");
  }

  void OnClickBtnPromoteEvent() {
    SoundManager::PlayClickButton();
    ScenePopups::ShowRankRewardsEventPopup();
  }

  void ButtonFriends() {
    SoundManager::PlayShowPopup();
    // The sound has played by now, so an offline player hears it and then sees the gate's toast.
    if (Gate::IsOnline()) Popups::ShowFriendsRequest();
  }
};
REGISTER_COMPONENT(HomeButton);

// The settings, and the shop's random cards, which the server deals.
class ButtonDontDestroy : public Component {
 public:
  static void Describe(Schema<ButtonDontDestroy>& s) {
    s.Base<Component>().Operations(OP(ButtonSetup), OP(ButtonShop));
  }

  void ButtonSetup() {
    ShowSettings();
    // HomeButton's settings leave the world chat as it is; these hide it once the settings are
    // open.
    Popups::HideChatWorldPopup();
  }

  void ButtonShop() {
    // This gate is asked before the ready flag, so its popup can appear even while the shop itself
    // is held back. The online gate comes last, after the sound, so its toast is shown only for a
    // press that was otherwise good.
    if (!Gate::IsSwitchedOn(&SCVersionConfig::canRandomCardShop, &SCVersionConfig::isMaintainRandomCardShop))
      return;
    if (!GameContext::readyClickShowPopup) return;
    SoundManager::PlayShowPopup();
    if (!Gate::IsOnline()) return;
    PopupsByName::OpenShop(TypePanelShowInShop::CardRandom);
  }
};
REGISTER_COMPONENT(ButtonDontDestroy);

class UIButtonVellqo : public Component {
 public:
  static void Describe(Schema<UIButtonVellqo>& s) { s.Base<Component>().Operations(OP(ButtonRanking)); }

  void ButtonRanking() {
    constexpr int kLevelToWin = 2;
    // The test stops at the first shut gate, so a player who lacks the level is told of that
    // alone, online or not. With 2 as the level, the stored maximum must be 3 or more.
    if (!Gate::HasWonNormalLevel(kLevelToWin) || !Gate::IsOnline()) return;
    // What a report of a button that opened no boards needs: whether it asked for a name first.
    const bool hasName = !CachePvp::Name().empty();
    Log::Debug("{}", hasName ? "Show Ranking" : "Show Register");
    // HasName opens the registration itself when there is no name, and the click is still logged
    // below. From here on only a switched-off ranking returns before the log.
    if (Gate::HasName("ranking")) {
      if (!Gate::IsSwitchedOn(&SCVersionConfig::canRank, &SCVersionConfig::isMaintainRank)) return;
      Popups::ShowRanking(/*isMega=*/false, /*is2v2=*/false);
    }
    FirebaseLogTessar::LogClickButton("Ranking");
  }
};
REGISTER_COMPONENT(UIButtonVellqo);

// The community's button, which shows only while the server has clans switched off.
class ButtonBottomLeftHomeCommunity : public Component {
 public:
  // Subscribes and then refreshes once by hand, because the config may have come before this
  // button was created. Later configs reach it through the subscription.
  void OnCreated() override {
    Online().config.clientConfig.Add(this, [this](const SCClientConfig&) { RefreshUI(); });
    RefreshUI();
  }

 private:
  void RefreshUI() { object->SetActive(CachePvp::sCClientConfig().turnOnTeam == 0); }
};
REGISTER_COMPONENT(ButtonBottomLeftHomeCommunity);

}  // namespace
}  // namespace korvane
