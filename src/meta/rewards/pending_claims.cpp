#include "meta/rewards/pending_claims.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/popups/popup_manager.h"
#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/stored_value.h"
#include "core/source_sink.h"
#include "engine/base/number_text.h"
#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/scene/timers.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/unheld_pays.h"
#include "online/cache_pvp.h"
#include "online/protocol/sync_messages.h"
#include "online/state/online_state.h"

namespace korvane::PendingClaims {
namespace {

constexpr float kLeftOverSeconds = 1;

bool offeredLeftOver = false;
bool followingKept = false;
RUN_WIDE(offeredLeftOver, followingKept);

// "PAY CLAIM ACCOUNT SEQUENCE WHY WHERE KEY:VALUE...": the marks of the pay and of its claim, and the
// sequence that the saved game had reached as it paid.
save::StoredText KeptPaid() {
  return save::GuardedText("ClaimPaidKept");
}
constexpr size_t kKeptPaidSequence = 3;

// The run that paid follows its copies itself (UnheldPays); a later one pays into the first copy of the
// pay's own account that its login took, where that copy holds the claim and lacks the pay.
bool PayKept(const std::vector<std::string>& words) {
  if (words.size() < 6 || !HoldsMark(words[1]) || HoldsMark(words[0])) return false;
  const auto why = static_cast<Why_SourceSink>(ParseInt64(words[4]).value_or(0));
  const auto where = static_cast<Where_SourceSink>(ParseInt64(words[5]).value_or(0));
  for (size_t each = 6; each < words.size(); ++each) {
    const std::vector<std::string> item = Split(words[each], ':');
    if (item.size() != 2) continue;
    const std::int64_t key = ParseInt64(item[0]).value_or(0);
    const std::int64_t value = ParseInt64(item[1]).value_or(0);
    if (key > 0 && key <= 1'000'000 && value > 0 && value <= 100'000'000)
      RewardCatalog::Grant({static_cast<int>(key), static_cast<int>(value)}, why, where);
  }
  kMarkedClaims.Add(words[0]);
  return true;
}

// Whether the claim of these rewards is still to be granted, which then comes with it: takes them from the
// `pending`, so that one claim that waits holds one letter's rewards, however many letters are alike.
bool TakePending(const std::vector<ItemVolumeKorvaneMail>& items,
                 std::vector<ItemVolumeKorvaneMail>& pending) {
  std::vector<ItemVolumeKorvaneMail> left = pending;
  for (const ItemVolumeKorvaneMail& item : items) {
    const auto found = std::ranges::find_if(left, [&item](const ItemVolumeKorvaneMail& one) {
      return one.key == item.key && one.value == item.value;
    });
    if (found == left.end()) return false;
    left.erase(found);
  }
  pending = std::move(left);
  return true;
}

}  // namespace

void Add(const ItemVolumeKorvaneMail& item) {
  if (item.key <= 0 || item.value <= 0) return;
  std::vector<int> stored = SornCacheGame::GetVideoGiftsPending();
  stored.push_back(item.key);
  stored.push_back(item.value);
  SornCacheGame::SetVideoGiftsPending(stored);
}

void Granted(const std::vector<ItemVolumeKorvaneMail>& items) {
  std::vector<int> stored = SornCacheGame::GetVideoGiftsPending();
  for (const ItemVolumeKorvaneMail& item : items) {
    for (size_t at = 0; at + 1 < stored.size(); at += 2) {
      if (stored[at] != item.key || stored[at + 1] != item.value) continue;
      stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(at),
                   stored.begin() + static_cast<std::ptrdiff_t>(at + 2));
      break;
    }
  }
  SornCacheGame::SetVideoGiftsPending(stored);
  if (stored.empty()) SornCacheGame::SetVideoGiftPendingTake("");
}

std::vector<ItemVolumeKorvaneMail> Pending() {
  const std::vector<int> stored = SornCacheGame::GetVideoGiftsPending();
  std::vector<ItemVolumeKorvaneMail> items;
  for (size_t at = 0; at + 1 < stored.size(); at += 2)
    if (stored[at] > 0 && stored[at + 1] > 0) items.push_back({stored[at], stored[at + 1]});
  return items;
}

void OfferLeftOver(Owner owner, const ClaimMark& mark) {
  if (std::exchange(offeredLeftOver, true)) return;
  const std::vector<ItemVolumeKorvaneMail> items = Pending();
  if (items.empty()) return;
  // After the popups that a start opens by itself, so that it shows above them. Takes of this game are not
  // among these, which their own claims offer.
  AfterSeconds(
      owner, kLeftOverSeconds,
      [items, mark] {
        PopupManager::ShowClaimPopup(items, Why_SourceSink::Video, Where_SourceSink::Home, ClaimFrom::Pending,
                                     mark);
      },
      TimeKind::Real);
}

void SettleDroppedLetters() {
  const std::vector<std::string> dropped = ClaimedLetters::TakeDropped();
  if (dropped.empty()) return;
  DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
  std::vector<ItemVolumeKorvaneMail> pending = Pending();
  for (KorvaneMail& mail : mailbox.listKorvaneMail) {
    if (mail.hasClaimed == 0 || std::ranges::find(dropped, mail.id) == dropped.end()) continue;
    // Its claim grants it into this copy, which is then to name it, or a later copy lacking it again
    // would leave it claimed.
    if (TakePending(mail.items, pending)) {
      ClaimedLetters::Add(mail.id);
      continue;
    }
    mail.hasClaimed = 0;
    if (mail.action == KorvaneMail::ACTION_CLAIMED) mail.action = KorvaneMail::ACTION_CLAIM;
  }
  CachePvp::SetKorvaneMailJson(mailbox.ToJson());
}

void KeepPaid(const std::string& claim, const std::vector<ItemVolumeKorvaneMail>& items, Why_SourceSink why,
              Where_SourceSink where) {
  std::string kept = NewMark() + " " + claim + " " + CachePvp::Code() + " " +
                     std::to_string(CachePvp::sequence()) + " " + std::to_string(static_cast<int>(why)) +
                     " " + std::to_string(static_cast<int>(where));
  for (const ItemVolumeKorvaneMail& item : items)
    kept += " " + std::to_string(item.key) + ":" + std::to_string(item.value);
  UnheldPays::Keep(KeptPaid, kept);
  FollowKeptPaid();
}

void FollowKeptPaid() {
  if (!std::exchange(followingKept, true)) UnheldPays::FollowKept(KeptPaid, kKeptPaidSequence, PayKept);
}

}  // namespace korvane::PendingClaims
