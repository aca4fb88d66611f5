#include "meta/rewards/pending_claims.h"

#include <algorithm>

#include "app/popups/popup_manager.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "core/source_sink.h"
#include "engine/base/run_wide.h"
#include "engine/scene/timers.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"

namespace korvane::PendingClaims {
namespace {

constexpr float kLeftOverSeconds = 1;

bool offeredLeftOver = false;
RUN_WIDE(offeredLeftOver);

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

}  // namespace korvane::PendingClaims
