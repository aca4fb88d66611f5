#include "online/session/notices.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/stored_value.h"
#include "core/scene_names.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/content/codec.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/text/markup.h"
#include "online/protocol/notice_messages.h"
#include "online/session/session_popups.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// Far more than an operator puts up at once. Past it a notice that pays nothing goes first, and never the one
// that shows.
constexpr int kMostHeldNotices = 32;

// The notices held until they are answered, which the saved game keeps on the device: the server tells each
// once, so one that waits or shows as the game quits shows at its next start, and the grant of its rewards
// and its end as held are one frame's, which the saved game writes whole. The list stays with this device,
// since a copy of the saved game on another would pay them again.
struct HeldNotices {
  std::vector<SCNotifyMessage> notices;  // Oldest first.

  static void Describe(Schema<HeldNotices>& s) { s.Fields(FIELD(notices)); }
};

const save::StoredText kHeldNotices = save::Text("NoticesHeld");

std::vector<SCNotifyMessage> HeldNow() {
  const std::string stored = kHeldNotices.Get();
  if (stored.empty()) return {};
  std::optional<HeldNotices> held = engine::FromJson<HeldNotices>(stored);
  if (!held) Log::Warning("The held notices are unreadable");
  return held ? std::move(held->notices) : std::vector<SCNotifyMessage>{};
}

void Keep(std::vector<SCNotifyMessage> notices) {
  if (notices.empty()) return kHeldNotices.Delete();
  kHeldNotices.Set(engine::ToJson(HeldNotices{std::move(notices)}));
}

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

void Hold(SCNotifyMessage notice) {
  std::vector<SCNotifyMessage> held = HeldNow();
  std::erase_if(held, [&notice](const SCNotifyMessage& each) { return each.id == notice.id; });
  held.push_back(std::move(notice));
  if (std::ssize(held) > kMostHeldNotices) {
    const auto first = held.begin() + (PopupsByName::IsActive(NamedPopups::Notify) ? 1 : 0);
    const auto paysNothing = std::find_if(
        first, held.end(), [](const SCNotifyMessage& each) { return each.promotionItems.empty(); });
    Log::Warning("A notice dropped past the {} held", kMostHeldNotices);
    held.erase(paysNothing != held.end() ? paysNothing : first);
  }
  Keep(std::move(held));
}

void Hold(std::vector<std::shared_ptr<SCNewFeatureNotify>>& held,
          std::shared_ptr<SCNewFeatureNotify> feature) {
  held.push_back(std::move(feature));
  if (std::ssize(held) > kMostHeldNotices) held.erase(held.begin());
}

std::shared_ptr<SCNewFeatureNotify> TakeFirst(std::vector<std::shared_ptr<SCNewFeatureNotify>>& held) {
  std::shared_ptr<SCNewFeatureNotify> first = std::move(held.front());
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
  if (inMenus && !PopupsByName::IsActive(NamedPopups::Notify)) {
    const std::vector<SCNotifyMessage> held = HeldNow();
    if (!held.empty()) Show(held.front());
  }
  if (scene == SceneNames::kHome && !account.heldFeatures.empty() &&
      !PopupsByName::IsActive(NamedPopups::NotifyFeature))
    Show(*TakeFirst(account.heldFeatures));
}

void Notices::Answered(int64_t id) {
  std::vector<SCNotifyMessage> held = HeldNow();
  if (std::erase_if(held, [id](const SCNotifyMessage& notice) { return notice.id == id; }) > 0)
    Keep(std::move(held));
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
  Hold(*this);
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
