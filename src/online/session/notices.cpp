#include "online/session/notices.h"

#include <optional>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/scene_names.h"
#include "engine/base/run_wide.h"
#include "engine/scene/messages.h"
#include "engine/scene/scenes.h"
#include "online/protocol/notice_messages.h"

namespace korvane {
namespace {

// One accepted while the server was down is neither paid unconfirmed nor lost.
std::optional<SCRatingApp> unansweredLinkOffer;
RUN_WIDE(unansweredLinkOffer);

void ShowLinkOffer(const SCRatingApp& offer) {
  PopupManagerOrlen::ShowPopupOpenURL(offer.url, offer.type, offer.amount, offer.message);
}

}  // namespace

void Notices::OfferUnansweredLinkAgain() {
  if (unansweredLinkOffer && !PopupManagerOrlen::IsActivePopupOpenUrl()) ShowLinkOffer(*unansweredLinkOffer);
}

void SCToastMessage::OnData() {
  PopupManager::ShowToast(message);
}

void SCSpeaker::OnData() {
  constexpr float kRightEdge = 360;
  if (status == SUCCESS) PopupManager::ShowTextRunningPopup(message, kRightEdge, 0, "");
}

void SCNotifyMessage::OnData() {
  const std::string& scene = Scenes::Current();
  if (scene == SceneNames::kHome || scene == SceneNames::kMap || scene == SceneNames::kPvpMain) {
    PopupManager::ShowNotifyPopup(id, url, message, urlImage, type, promotionItems);
  }
}

void SCNewFeatureNotify::OnData() {
  if (status == SUCCESS && Scenes::Current() == SceneNames::kHome)
    PopupManager::ShowNotifyFeaturePopup(action, message);
}

void SCRatingApp::OnData() {
  if (status != SUCCESS) return;
  unansweredLinkOffer = *this;
  ShowLinkOffer(*this);
}

void SCRatingAppOk::OnData() {
  unansweredLinkOffer.reset();
  Messages::Send(EventName::PopupRatingApp::RatingAppOK, type);
}

}  // namespace korvane
