#include "online/session/notices.h"

#include <optional>

#include "core/event_name.h"
#include "core/popups_by_name.h"
#include "core/scene_names.h"
#include "core/toast.h"
#include "engine/base/run_wide.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "online/protocol/notice_messages.h"

namespace korvane {
namespace {

// One accepted while the server was down is neither paid unconfirmed nor lost.
std::optional<SCRatingApp> unansweredLinkOffer;
RUN_WIDE(unansweredLinkOffer);

void ShowLinkOffer(const SCRatingApp& offer) {
  PopupsByName::Show(PopupsByName::Of::Scene, "open_url", offer.url, offer.type, offer.amount, offer.message);
}

}  // namespace

void Notices::OfferUnansweredLinkAgain() {
  if (unansweredLinkOffer && !PopupsByName::IsActive(PopupsByName::Of::Scene, "open_url"))
    ShowLinkOffer(*unansweredLinkOffer);
}

void SCToastMessage::OnData() {
  Toast::Show(message);
}

void SCSpeaker::OnData() {
  if (status == SUCCESS) PopupsByName::RunText(message);
}

void SCNotifyMessage::OnData() {
  const std::string& scene = Scenes::Current();
  if (scene == SceneNames::kHome || scene == SceneNames::kMap || scene == SceneNames::kPvpMain) {
    PopupsByName::Show(PopupsByName::Of::Run, "notify", id, url, message, urlImage, type, promotionItems);
  }
}

void SCNewFeatureNotify::OnData() {
  if (status == SUCCESS && Scenes::Current() == SceneNames::kHome)
    PopupsByName::Show(PopupsByName::Of::Run, "notify_feature", action, message);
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
