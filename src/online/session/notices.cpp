#include "online/session/notices.h"

#include <algorithm>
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

template <class Notice>
std::shared_ptr<Notice> TakeFirst(std::vector<std::shared_ptr<Notice>>& held) {
  std::shared_ptr<Notice> first = std::move(held.front());
  held.erase(held.begin());
  return first;
}

}  // namespace

// One at a time: each shows in the same popup, where the next would replace it, its rewards and the answer
// that the server hears lost. A notice stays held as it shows, until it is answered: one whose popup goes
// with its scene (the back key leaving the map) shows again in the next menu.
void Notices::ShowHeld() {
  auto& account = Online::Edit().account;
  const std::string& scene = Scenes::Current();
  const bool inMenus =
      scene == SceneNames::kHome || scene == SceneNames::kMap || scene == SceneNames::kPvpMain;
  if (inMenus && !account.heldNotices.empty() && !PopupsByName::IsActive(NamedPopups::Notify))
    Show(*account.heldNotices.front());
  if (scene == SceneNames::kHome && !account.heldFeatures.empty() &&
      !PopupsByName::IsActive(NamedPopups::NotifyFeature))
    Show(*TakeFirst(account.heldFeatures));
}

void Notices::Answered(int64_t id) {
  auto& held = Online::Edit().account.heldNotices;
  const auto answered = std::ranges::find(held, id, [](const auto& notice) { return notice->id; });
  if (answered != held.end()) held.erase(answered);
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

// The server tells each notice once, so one that comes in a fight waits for the menus rather than go, and
// one that comes as another shows waits for it to close.
void SCNotifyMessage::OnData() {
  auto& held = Online::Edit().account.heldNotices;
  std::erase_if(held, [this](const auto& notice) { return notice->id == id; });
  Hold(held, Shared(this));
  Notices::ShowHeld();
}

void SCNewFeatureNotify::OnData() {
  if (status != SUCCESS) return;
  Hold(Online::Edit().account.heldFeatures, Shared(this));
  Notices::ShowHeld();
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
