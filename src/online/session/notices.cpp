#include "online/session/notices.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/scene_names.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/text/markup.h"
#include "online/protocol/notice_messages.h"
#include "online/session/session_popups.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// More than an operator puts up at once.
constexpr int kMostHeldNotices = 8;

void ShowLinkOffer(const SCRatingApp& offer) {
  PopupsByName::Show(NamedPopups::OpenUrl, offer.url, offer.type, offer.amount, offer.message);
}

void Show(const SCNotifyMessage& notice) {
  PopupsByName::Show(NamedPopups::Notify, notice.id, notice.url, notice.message, notice.urlImage, notice.type,
                     notice.promotionItems);
}

void Show(const SCNewFeatureNotify& feature) {
  PopupsByName::Show(NamedPopups::NotifyFeature, feature.action, feature.message);
}

template <class Notice>
void Hold(std::vector<std::shared_ptr<Notice>>& held, std::shared_ptr<Notice> notice) {
  held.push_back(std::move(notice));
  if (std::ssize(held) > kMostHeldNotices) held.erase(held.begin());
}

}  // namespace

void Notices::ShowHeld() {
  for (const auto& notice : std::exchange(Online::Edit().account.heldNotices, {}))
    Show(*notice);
  if (Scenes::Current() != SceneNames::kHome) return;
  for (const auto& feature : std::exchange(Online::Edit().account.heldFeatures, {}))
    Show(*feature);
}

void Notices::OfferUnansweredLinkAgain() {
  const auto& offer = Online().account.unansweredLinkOffer;
  if (offer && !PopupsByName::IsActive(NamedPopups::OpenUrl)) ShowLinkOffer(*offer);
}

void SCToastMessage::OnData() {
  Toast::Show(EscapeMarkup(message));
}

void SCSpeaker::OnData() {
  if (status == SUCCESS) PopupsByName::RunText(message);
}

// The server tells each notice once, so one that comes in a fight waits for the menus rather than go.
void SCNotifyMessage::OnData() {
  const std::string& scene = Scenes::Current();
  if (scene == SceneNames::kHome || scene == SceneNames::kMap || scene == SceneNames::kPvpMain)
    return Show(*this);
  auto& held = Online::Edit().account.heldNotices;
  std::erase_if(held, [this](const auto& notice) { return notice->id == id; });
  Hold(held, Shared(this));
}

void SCNewFeatureNotify::OnData() {
  if (status != SUCCESS) return;
  if (Scenes::Current() == SceneNames::kHome) return Show(*this);
  Hold(Online::Edit().account.heldFeatures, Shared(this));
}

// An amount below nothing would take from the player what the offer pays: it is no offer.
void SCRatingApp::OnData() {
  if (status != SUCCESS) return;
  if (amount < 0) {
    Log::Warning("SCRatingApp: a link offer of {} dropped", amount);
    return;
  }
  Online::Edit().account.unansweredLinkOffer = Shared(this);
  ShowLinkOffer(*this);
}

void SCRatingAppOk::OnData() {
  Online::Edit().account.unansweredLinkOffer.reset();
  Online().account.session.linkOfferAnswered.Raise(*this);
}

}  // namespace korvane
