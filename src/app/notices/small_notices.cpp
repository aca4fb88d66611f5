// Notices that only tell the player something: a new feature, cards from the clan, a feature that is closed.
#include "app/popups/popup_manager.h"
#include "app/store_page.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "online/protocol/notice_messages.h"
#include "online/session/notices.h"

namespace korvane {
namespace {

class PopupNotifyFeature : public Component, public OpensWith<std::string, std::string> {
 public:
  static void Describe(Schema<PopupNotifyFeature>& s) {
    s.Base<Component>().Fields(FIELD(textNotifi).Required());
    s.Operations(OP(StartButton), OP(CancelButton));
  }

  void OpenWith(const std::string& newAction, const std::string& message) override {
    action = newAction;
    textNotifi->SetForeignText(message);
  }

  void StartButton() {
    SoundManager::PlayClickButton();
    if (action == SCNewFeatureNotify::ACTION_GO_TO_CLAN_WAR) PopupManager::ShowWardayPopup();
    CSNewFeatureClickYes{action}.Send();
    Close();
  }

  void CancelButton() {
    SoundManager::PlayClickButton();
    Close();
  }

 private:
  // The news that came while this showed shows next.
  static void Close() {
    PopupManager::HideNotifyFeaturePopup();
    Notices::ShowHeld();
  }

  Ref<Label> textNotifi;
  std::string action;
};
REGISTER_COMPONENT(PopupNotifyFeature);

// The cards that clan mates gave for the player's request.
class PopupReceiveRequest : public Component, public OpensWith<int, int> {
 public:
  static void Describe(Schema<PopupReceiveRequest>& s) {
    s.Base<Component>().Fields(FIELD(sCardType).Required(), FIELD(lCardAmount).Required());
    s.Operations(OP(OnClickClosePopup));
  }

  void OpenWith(const int& cardType, const int& cardAmount) override {
    sCardType->SetForeignSprite(KorvaneMail::GetSpriteName(cardType, 1).Sprite());
    lCardAmount->SetNumber(cardAmount);
  }

  void OnClickClosePopup() { PopupManager::HideReceiveRequestPopup(); }

 private:
  Ref<Image> sCardType;
  Ref<Label> lCardAmount;
};
REGISTER_COMPONENT(PopupReceiveRequest);

// The server has closed a feature: to this version of the game, or to everybody for maintenance.
class PopupForceUpdateVersion : public Component, public OpensWith<bool> {
 public:
  static void Describe(Schema<PopupForceUpdateVersion>& s) {
    s.Base<Component>().Fields(FIELD(gUpdate).Required(), FIELD(gMaintain).Required());
    s.Operations(OP(ButtonYes), OP(ButtonNo));
  }

  void OpenWith(const bool& isMaintain) override {
    gUpdate->SetActive(!isMaintain);
    gMaintain->SetActive(isMaintain);
  }

  void ButtonYes() { OpenOwnStorePage(); }
  void ButtonNo() { PopupManager::HideForceUpdatePopup(); }

 private:
  // Each form with its picture, text and buttons.
  Ref<Object> gUpdate;
  Ref<Object> gMaintain;
};
REGISTER_COMPONENT(PopupForceUpdateVersion);

}  // namespace
}  // namespace korvane
