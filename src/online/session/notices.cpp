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
#include "online/cache_pvp.h"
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
// since a copy of the saved game on another would pay them again, and so does each notice with the account
// that was told it: a sign-in to another account, which may keep this saved game or take that account's,
// shows and pays none of them there, and they wait for their own account's return.
struct HeldNotices {
  std::vector<SCNotifyMessage> notices;  // Oldest first.
  // The code of the account signed in as each came. A list from before names none: the account's now.
  std::vector<std::string> accounts;

  static void Describe(Schema<HeldNotices>& s) { s.Fields(FIELD(notices), FIELD(accounts)); }
};

struct Held {
  SCNotifyMessage notice;
  std::string account;
};

const save::StoredText kHeldNotices = save::Text(CachePvp::kHeldNoticesKey);

std::vector<Held> AllHeld() {
  const std::string stored = kHeldNotices.Get();
  if (stored.empty()) return {};
  std::optional<HeldNotices> held = engine::FromJson<HeldNotices>(stored);
  if (!held) Log::Warning("The held notices are unreadable");
  if (!held) return {};
  std::vector<Held> all;
  for (size_t i = 0; i < held->notices.size(); ++i) {
    all.push_back({std::move(held->notices[i]),
                   i < held->accounts.size() ? std::move(held->accounts[i]) : CachePvp::Code()});
  }
  return all;
}

void Keep(std::vector<Held> all) {
  if (all.empty()) return kHeldNotices.Delete();
  HeldNotices held;
  for (Held& each : all) {
    held.notices.push_back(std::move(each.notice));
    held.accounts.push_back(std::move(each.account));
  }
  kHeldNotices.Set(engine::ToJson(held));
}

bool IsOwn(const Held& held) {
  return held.account == CachePvp::Code();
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

// What the server tells goes to the account that the connection is logged in to, which a sign-in to another
// moves after the saved game; what comes with no login is the saved game's.
std::string ToldTo() {
  const std::string& told = Online().account.loggedInAs;
  return told.empty() ? CachePvp::Code() : told;
}

void Hold(SCNotifyMessage notice) {
  std::vector<Held> held = AllHeld();
  std::erase_if(held, [&notice](const Held& each) { return each.notice.id == notice.id; });
  held.push_back({std::move(notice), ToldTo()});
  if (std::ssize(held) > kMostHeldNotices) {
    // The one that shows is this account's first.
    const auto showing =
        PopupsByName::IsActive(NamedPopups::Notify) ? std::ranges::find_if(held, IsOwn) : held.end();
    auto dropped = held.begin() == showing ? held.begin() + 1 : held.begin();
    for (auto each = held.begin(); each != held.end(); ++each) {
      if (each != showing && each->notice.promotionItems.empty()) {
        dropped = each;
        break;
      }
    }
    Log::Warning("A notice dropped past the {} held", kMostHeldNotices);
    held.erase(dropped);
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
    const std::vector<Held> held = AllHeld();
    if (const auto own = std::ranges::find_if(held, IsOwn); own != held.end()) Show(own->notice);
  }
  if (scene == SceneNames::kHome && !account.heldFeatures.empty() &&
      !PopupsByName::IsActive(NamedPopups::NotifyFeature))
    Show(*TakeFirst(account.heldFeatures));
}

void Notices::Answered(int64_t id) {
  std::vector<Held> held = AllHeld();
  if (std::erase_if(held, [id](const Held& each) { return each.notice.id == id; }) > 0) Keep(std::move(held));
}

bool Notices::IsOfAnotherAccount(int64_t id) {
  const std::vector<Held> held = AllHeld();
  const auto notice = std::ranges::find(held, id, [](const Held& each) { return each.notice.id; });
  return notice != held.end() && !IsOwn(*notice);
}

void Notices::OfferUnansweredLinkAgain() {
  const auto& offer = Online().account.unansweredLinkOffer;
  if (offer && !IsLinkOfferOfAnotherAccount() && !PopupsByName::IsActive(NamedPopups::OpenUrl))
    ShowLinkOffer(*offer);
}

bool Notices::IsLinkOfferOfAnotherAccount() {
  return Online().account.unansweredLinkOffer && Online().account.linkOfferTo != CachePvp::Code();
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
  Online::Edit().account.linkOfferTo = ToldTo();
  ShowLinkOffer(*this);
}

void SCRatingAppOk::OnData() {
  Online::Edit().account.unansweredLinkOffer.reset();
  Online().account.session.linkOfferAnswered.Raise(*this);
}

}  // namespace korvane
