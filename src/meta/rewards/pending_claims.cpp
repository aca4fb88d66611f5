#include "meta/rewards/pending_claims.h"

#include "app/popups/popup_manager.h"
#include "core/save/sorn_cache_game.h"
#include "core/source_sink.h"
#include "engine/base/run_wide.h"
#include "engine/scene/timers.h"

namespace korvane::PendingClaims {
namespace {

constexpr float kLeftOverSeconds = 1;

bool offeredLeftOver = false;
RUN_WIDE(offeredLeftOver);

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
}

std::vector<ItemVolumeKorvaneMail> Pending() {
  const std::vector<int> stored = SornCacheGame::GetVideoGiftsPending();
  std::vector<ItemVolumeKorvaneMail> items;
  for (size_t at = 0; at + 1 < stored.size(); at += 2)
    if (stored[at] > 0 && stored[at + 1] > 0) items.push_back({stored[at], stored[at + 1]});
  return items;
}

void OfferLeftOver(Owner owner) {
  if (std::exchange(offeredLeftOver, true)) return;
  const std::vector<ItemVolumeKorvaneMail> items = Pending();
  if (items.empty()) return;
  // After the popups that a start opens by itself, so that it shows above them. Takes of this game are not
  // among these, which their own claims offer.
  AfterSeconds(
      owner, kLeftOverSeconds,
      [items] {
        PopupManager::ShowClaimPopup(items, Why_SourceSink::Video, Where_SourceSink::Home,
                                     ClaimFrom::Pending);
      },
      TimeKind::Real);
}

}  // namespace korvane::PendingClaims
