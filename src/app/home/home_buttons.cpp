// What the home screen's buttons do. Nothing but content knows these components.
#include "app/analytics/firebase_log_tessar.h"
#include "app/home/home_scene.h"
#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/scene_names.h"
#include "app/sound/sound_manager.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "meta/shop/popup_shop.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/session/net_manager.h"

namespace korvane {
namespace {

using Popups = PopupManager;
using ScenePopups = PopupManagerOrlen;

void ShowSettings() {
  SoundManager::PlayShowPopup();
  ScenePopups::ShowSettingPopup();
  FirebaseLogTessar::LogClickButton("Setting");
}

bool IsOnlineOrExplain() {
  if (NetManager::Instance().IsOnline()) return true;
  Popups::ShowToast(Localize("notifi_pvp_disconnect_server"));
  return false;
}

class HomeButton : public Component {
 public:
  static void Describe(Schema<HomeButton>& s) {
    s.Base<Component>().Operations(OP(ButtonPlay), OP(ButtonHangar), OP(OnClickButtonExtra), OP(ButtonSetup),
                                   OP(ButtonShop), OP(Button_DailyLogin), OP(Button_ShowVip),
                                   OP(OnClickBtnPromoteEvent));
  }

  void ButtonPlay() {
    SoundManager::PlayClickButton();
    const SCVersionConfig config = CachePvp::sCVersionConfig();
    if (!config.canStart) return Popups::ShowForceUpdatePopup(config.isMaintainStart);
    FirebaseLogTessar::LogClickButton("StartHome");
    LoadingSceneManager::LoadSceneHomeUI(SceneNames::kMap);
  }

  void ButtonHangar() {
    SoundManager::PlayShowPopup();
    ScenePopups::ShowSelectAircraftPopup(OpenSelectFromType::FromHome);
  }

  void OnClickButtonExtra() {
    SoundManager::PlayClickButton();
    const SCVersionConfig config = CachePvp::sCVersionConfig();
    if (!config.canExtra) return Popups::ShowForceUpdatePopup(config.isMaintainExtra);
    HomeScene::Instance()->ShowModesHub();
    FirebaseLogTessar::LogClickButton("ExtraHome");
  }

  void ButtonSetup() { ShowSettings(); }

  void ButtonShop() {
    if (!GameContext::readyClickShowPopup) return;
    SoundManager::PlayShowPopup();
    PopupShop::Open(TypePanelShowInShop::Upgrade);
  }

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
    Popups::HideChatWorldPopup();
  }

  void ButtonShop() {
    const SCVersionConfig config = CachePvp::sCVersionConfig();
    if (!config.canRandomCardShop) return Popups::ShowForceUpdatePopup(config.isMaintainRandomCardShop);
    if (!GameContext::readyClickShowPopup) return;
    SoundManager::PlayShowPopup();
    if (!IsOnlineOrExplain()) return;
    PopupShop::Open(TypePanelShowInShop::CardRandom);
  }
};
REGISTER_COMPONENT(ButtonDontDestroy);

class UIButtonVellqo : public Component {
 public:
  static void Describe(Schema<UIButtonVellqo>& s) { s.Base<Component>().Operations(OP(ButtonRanking)); }

  void ButtonRanking() {
    constexpr int kLevelToWin = 2;
    if (CacheGame::GetMaxLevel(GameContext::DIFFICULT_NOMAL) <= kLevelToWin)
      return Popups::ShowToast(Localize("msg_unlock_by_level", {{"level_number", kLevelToWin}}));
    if (!IsOnlineOrExplain()) return;
    if (CachePvp::Name().empty()) {
      Log::Debug("Show Register");
      Popups::ShowRegisterPopup("ranking");
    } else {
      Log::Debug("Show Ranking");
      const SCVersionConfig config = CachePvp::sCVersionConfig();
      if (!config.canRank) return Popups::ShowForceUpdatePopup(config.isMaintainRank);
      Popups::ShowRanking(/*isMega=*/false, /*is2v2=*/false);
    }
    FirebaseLogTessar::LogClickButton("Ranking");
  }
};
REGISTER_COMPONENT(UIButtonVellqo);

// The community's button, which shows only while the server has clans switched off.
class ButtonBottomLeftHomeCommunity : public Component {
 public:
  void OnCreated() override {
    Messages::Subscribe(this, EventName::UIHome::SetTurnOnTeamSCClientConfig, [this] { RefreshUI(); });
    RefreshUI();
  }

 private:
  void RefreshUI() { object->SetActive(CachePvp::sCClientConfig().turnOnTeam == 0); }
};
REGISTER_COMPONENT(ButtonBottomLeftHomeCommunity);

}  // namespace
}  // namespace korvane
