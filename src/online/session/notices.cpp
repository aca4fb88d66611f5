#include "online/session/notices.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/settled_purchases.h"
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
// shows and pays none of them there, and they wait for their own account's return. The rewarded notices that
// this device paid stay too, with the account that they paid into, for a copy taken since that lacks one
// (PaidNotices), into which it pays again.
struct HeldNotices {
  std::vector<SCNotifyMessage> notices;  // Oldest first.
  // The code of the account signed in as each came. A list from before names none: the account's now.
  std::vector<std::string> accounts;
  std::vector<SCNotifyMessage> paid;  // Oldest first, at most kMostHeldNotices.
  std::vector<std::string> paidTo;

  static void Describe(Schema<HeldNotices>& s) {
    s.Fields(FIELD(notices), FIELD(accounts), FIELD(paid), FIELD(paidTo));
  }
};

struct Held {
  SCNotifyMessage notice;
  std::string account;
};

const save::StoredText kHeldNotices = save::Text(CachePvp::kHeldNoticesKey);

std::vector<Held> Paired(std::vector<SCNotifyMessage>& notices, std::vector<std::string>& accounts) {
  std::vector<Held> all;
  for (size_t i = 0; i < notices.size(); ++i)
    all.push_back({std::move(notices[i]), i < accounts.size() ? std::move(accounts[i]) : CachePvp::Code()});
  return all;
}

struct Stored {
  std::vector<Held> held;
  std::vector<Held> paid;
};

Stored AllStored() {
  const std::string stored = kHeldNotices.Get();
  if (stored.empty()) return {};
  std::optional<HeldNotices> held = engine::FromJson<HeldNotices>(stored);
  if (!held) Log::Warning("The held notices are unreadable");
  if (!held) return {};
  return {Paired(held->notices, held->accounts), Paired(held->paid, held->paidTo)};
}

std::vector<Held> AllHeld() {
  return AllStored().held;
}

void KeepAll(Stored all) {
  if (all.held.empty() && all.paid.empty()) return kHeldNotices.Delete();
  if (std::ssize(all.paid) > kMostHeldNotices)
    all.paid.erase(all.paid.begin(), all.paid.end() - kMostHeldNotices);
  HeldNotices held;
  for (Held& each : all.held) {
    held.notices.push_back(std::move(each.notice));
    held.accounts.push_back(std::move(each.account));
  }
  for (Held& each : all.paid) {
    held.paid.push_back(std::move(each.notice));
    held.paidTo.push_back(std::move(each.account));
  }
  kHeldNotices.Set(engine::ToJson(held));
}

void Keep(std::vector<Held> held) {
  Stored all = AllStored();
  all.held = std::move(held);
  KeepAll(std::move(all));
}

// The link offer held until the server has heard its answer, with the account that was told it, which the
// device keeps across a quit, as it keeps the notices: one that showed as the game ended, or whose yes went
// and whose confirmation had not come, shows again at the next start, where it was lost with the game. Its
// pay and its end as held are one frame's.
struct HeldLinkOffer {
  SCRatingApp offer;
  std::string account;
  // Whether the yes to it went: the server took it, and the offer waits for its confirmation or its account's
  // next login, beside a newer offer to that account.
  bool yesSent = false;

  static void Describe(Schema<HeldLinkOffer>& s) { s.Fields(FIELD(offer), FIELD(account), FIELD(yesSent)); }
};

const save::StoredText kHeldLinkOffer = save::Text(CachePvp::kHeldLinkOfferKey);

// The offers held for other accounts than the held one's, one each, the oldest first: an offer told to an
// account signed in to since takes the held one's place, and that one waits here for its own account's
// return, where it was lost. Far more accounts than play on one device.
struct OthersLinkOffers {
  std::vector<HeldLinkOffer> held;

  static void Describe(Schema<OthersLinkOffers>& s) { s.Fields(FIELD(held)); }
};

constexpr int kMostOthersLinkOffers = 8;

const save::StoredText kOthersLinkOffers = save::Text(CachePvp::kOthersLinkOffersKey);

std::vector<HeldLinkOffer> OthersLinkOffersHeld() {
  const std::string stored = kOthersLinkOffers.Get();
  if (stored.empty()) return {};
  std::optional<OthersLinkOffers> others = engine::FromJson<OthersLinkOffers>(stored);
  if (!others) Log::Warning("The link offers held for other accounts are unreadable");
  return others ? std::move(others->held) : std::vector<HeldLinkOffer>{};
}

void KeepOthersLinkOffers(std::vector<HeldLinkOffer> held) {
  if (held.empty()) return kOthersLinkOffers.Delete();
  if (std::ssize(held) > kMostOthersLinkOffers) held.erase(held.begin(), held.end() - kMostOthersLinkOffers);
  kOthersLinkOffers.Set(engine::ToJson(OthersLinkOffers{std::move(held)}));
}

// The offer that a run before this one held, taken once as this run's.
void TakeStoredLinkOffer() {
  auto& account = Online::Edit().account;
  if (account.unansweredLinkOffer) return;
  const std::string stored = kHeldLinkOffer.Get();
  if (stored.empty()) return;
  std::optional<HeldLinkOffer> held = engine::FromJson<HeldLinkOffer>(stored);
  if (!held) {
    Log::Warning("The held link offer is unreadable");
    return kHeldLinkOffer.Delete();
  }
  account.unansweredLinkOffer = std::make_shared<SCRatingApp>(std::move(held->offer));
  account.linkOfferTo = std::move(held->account);
}

// `others` with the offer held now among them where it is another account's than `account`, and with none of
// `account`'s.
// `account`'s whose yes went stay, as a newer offer does not answer them.
std::vector<HeldLinkOffer> WithHeldSetAside(std::vector<HeldLinkOffer> others, const std::string& account) {
  const auto unansweredOf = [](const std::string& to) {
    return [&to](const HeldLinkOffer& each) { return each.account == to && !each.yesSent; };
  };
  std::erase_if(others, unansweredOf(account));
  const auto& held = Online().account;
  if (held.unansweredLinkOffer && held.linkOfferTo != account) {
    const std::string& to = held.linkOfferTo;
    std::erase_if(others, unansweredOf(to));
    others.push_back({*held.unansweredLinkOffer, to});
  }
  return others;
}

// Whether the held offer's yes went, on this connection or in a run before, and awaits its confirmation.
bool IsHeldYesAwaited() {
  const auto& held = Online().account.unansweredLinkOffer;
  if (!held || held->id == 0) return false;
  const std::optional<HeldLinkOffer> stored = engine::FromJson<HeldLinkOffer>(kHeldLinkOffer.Get());
  if (stored && stored->yesSent && stored->offer.id == held->id) return true;
  return std::ranges::any_of(Online::Picks().linkOfferAnswers, [&held](const auto& sent) {
    return sent.type == CSRatingApp::OK && sent.offer.id == held->id;
  });
}

void HoldLinkOffer(std::shared_ptr<SCRatingApp> offer, std::string account) {
  TakeStoredLinkOffer();
  auto& held = Online::Edit().account;
  if (offer) {
    std::vector<HeldLinkOffer> others = WithHeldSetAside(OthersLinkOffersHeld(), account);
    // A newer offer to the same account takes the place of one whose yes the server took: that one waits
    // beside it, where a kill before its confirmation lost it.
    if (held.linkOfferTo == account && IsHeldYesAwaited() && held.unansweredLinkOffer->id != offer->id)
      others.push_back({*held.unansweredLinkOffer, account, true});
    KeepOthersLinkOffers(std::move(others));
    kHeldLinkOffer.Set(engine::ToJson(HeldLinkOffer{*offer, account}));
  } else {
    kHeldLinkOffer.Delete();
  }
  held.unansweredLinkOffer = std::move(offer);
  held.linkOfferTo = std::move(account);
}

// The offer set aside for the account signed in to now, where the held one is not its own: it is held again,
// and the one held before waits in its place. Whether one was taken.
bool TakeOwnLinkOffer() {
  TakeStoredLinkOffer();
  const std::string own = CachePvp::Code();
  if (Online().account.unansweredLinkOffer && Online().account.linkOfferTo == own) return false;
  std::vector<HeldLinkOffer> others = OthersLinkOffersHeld();
  const auto mine = std::ranges::find(others, own, &HeldLinkOffer::account);
  if (mine == others.end()) return false;
  HeldLinkOffer taken = std::move(*mine);
  others.erase(mine);
  KeepOthersLinkOffers(WithHeldSetAside(std::move(others), own));
  kHeldLinkOffer.Set(engine::ToJson(taken));
  auto& held = Online::Edit().account;
  held.unansweredLinkOffer = std::make_shared<SCRatingApp>(std::move(taken.offer));
  held.linkOfferTo = std::move(taken.account);
  return true;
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
  // Paid already, into this saved game or a copy of another device's that it took.
  if (!notice.promotionItems.empty() && PaidNotices::Holds(notice.id)) return;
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
  FollowCopy();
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

void Notices::LinkOfferYesSent(int64_t id) {
  std::optional<HeldLinkOffer> stored = engine::FromJson<HeldLinkOffer>(kHeldLinkOffer.Get());
  if (id == 0 || !stored || stored->offer.id != id || stored->yesSent) return;
  stored->yesSent = true;
  kHeldLinkOffer.Set(engine::ToJson(*stored));
}

void Notices::Answered(int64_t id) {
  std::vector<Held> held = AllHeld();
  if (std::erase_if(held, [id](const Held& each) { return each.notice.id == id; }) > 0) Keep(std::move(held));
}

void Notices::Paid(int64_t id) {
  if (id == 0) return;
  PaidNotices::Add(id);
  Stored all = AllStored();
  const auto paid = std::ranges::find(all.held, id, [](const Held& each) { return each.notice.id; });
  if (paid == all.held.end()) return;
  std::erase_if(all.paid, [id](const Held& each) { return each.notice.id == id; });
  all.paid.push_back(std::move(*paid));
  all.held.erase(paid);
  KeepAll(std::move(all));
}

bool Notices::IsPaid(int64_t id) {
  return id != 0 && PaidNotices::Holds(id);
}

// A copy that names a held notice holds its rewards, paid on another device: it goes unpaid. One that lacks a
// notice that this device paid lacks its rewards, and the notice is held again to pay them into it.
void Notices::FollowCopy() {
  const std::vector<std::string> dropped = PaidNotices::TakeDropped();
  Stored all = AllStored();
  bool changed = false;
  for (auto each = all.paid.begin(); each != all.paid.end();) {
    if (std::ranges::count(dropped, std::to_string(each->notice.id)) == 0) {
      ++each;
      continue;
    }
    std::erase_if(all.held, [id = each->notice.id](const Held& held) { return held.notice.id == id; });
    all.held.insert(all.held.begin(), std::move(*each));
    each = all.paid.erase(each);
    changed = true;
  }
  changed |= std::erase_if(all.held, [](const Held& each) {
               return !each.notice.promotionItems.empty() && PaidNotices::Holds(each.notice.id);
             }) > 0;
  if (changed) KeepAll(std::move(all));
}

bool Notices::IsOfAnotherAccount(int64_t id) {
  const std::vector<Held> held = AllHeld();
  const auto notice = std::ranges::find(held, id, [](const Held& each) { return each.notice.id; });
  return notice != held.end() && !IsOwn(*notice);
}

void Notices::OfferUnansweredLinkAgain() {
  // The popup that shows another account's offer shows this one's instead.
  const bool isOwnTaken = TakeOwnLinkOffer();
  const auto& offer = Online().account.unansweredLinkOffer;
  // A copy taken since holds it, paid on another device. Another account's copy says nothing of it: an offer
  // told to everyone has one id for all.
  if (offer && !IsLinkOfferOfAnotherAccount() && IsPaid(offer->id)) HoldLinkOffer(nullptr, "");
  if (offer && !IsLinkOfferOfAnotherAccount() &&
      (isOwnTaken || !PopupsByName::IsActive(NamedPopups::OpenUrl)))
    ShowLinkOffer(*offer);
}

bool Notices::IsLinkOfferOfAnotherAccount() {
  TakeStoredLinkOffer();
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
  if (Notices::IsPaid(id)) return;
  HoldLinkOffer(Shared(this), ToldTo());
  ShowLinkOffer(*this);
}

// A yes sent before a sign-in to another account took its saved game is confirmed for the account that was
// told the offer: it pays nothing into this one, whose own offer may be held since, and the offer stays held
// for its own account's next login.
// That answer awaits nothing more: an older server's next confirmation, of an offer told to this account
// since, is of the next answer, and a yes to the offer once its own account is back sends one anew. An offer
// told after the answer was sent stays held; an older server's confirmation, which names none, ends the offer
// of the answer that it confirms.
void SCRatingAppOk::OnData() {
  std::vector<LinkOfferAnswer>& answers = Online::Picks().linkOfferAnswers;
  const auto answer = std::ranges::find_if(
      answers, [this](const LinkOfferAnswer& sent) { return sent.IsConfirmedBy(type, id); });
  if (Notices::IsLinkOfferOfAnotherAccount() ||
      (answer != answers.end() && answer->offer.account != CachePvp::Code())) {
    if (answer != answers.end()) answers.erase(answer);
    return;
  }
  const auto& offer = Online().account.unansweredLinkOffer;
  if (offer && (id != 0 ? offer->id == id : answer != answers.end() && answer->offer.told == offer))
    HoldLinkOffer(nullptr, "");
  if (id != 0) {
    std::vector<HeldLinkOffer> others = OthersLinkOffersHeld();
    const std::string own = CachePvp::Code();
    if (std::erase_if(others, [this, &own](const HeldLinkOffer& each) {
          return each.yesSent && each.account == own && each.offer.id == id;
        }) > 0)
      KeepOthersLinkOffers(std::move(others));
  }
  Online().account.session.linkOfferAnswered.Raise(*this);
}

}  // namespace korvane
