// The claim of a tournament step grants what its answer names, a card box opened on the spot.
#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "app/popups/popup_manager_orlen.h"
#include "core/reward_item.h"
#include "core/rewards/claimed_rewards.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "meta/rewards/get_card_in_box.h"
#include "online/protocol/tournament_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// By reward-popup item type, from unknown (0) to Aircraft12Card (33).
constexpr std::array<int, 34> kMailKeyOfPopupType = {0,  1,  2,  3,  31, 5,  9,  10, 11, 12, 13, 14,
                                                     24, 25, 15, 16, 17, 18, 19, 20, 32, 28, 29, 30,
                                                     37, 31, 38, 39, 44, 48, 49, 50, 51, 52};
constexpr int kFirstCardBoxKey = 33;
constexpr int kLastCardBoxKey = 36;

// The step is marked claimed in the player's own list.
void MarkClaimed(MegaTournamentInfo& info, int key, bool bonus) {
  std::vector<MegaTournamentReward>& claimed = info.rewards;
  const auto found = std::ranges::find(claimed, key, &MegaTournamentReward::win);
  MegaTournamentReward& step =
      found != claimed.end()
          ? *found
          : claimed.emplace_back(MegaTournamentReward{
                .win = key, .free = MegaTournamentItem{.key = key}, .bonus = MegaTournamentItem{.key = key}});
  (bonus ? step.bonusRewarded : step.rewarded) = true;
}

}  // namespace

int SCMegaTournamentClaim::ChangeTypeToKorvaneMail(int popupItemType) {
  if (popupItemType < 0 || popupItemType >= static_cast<int>(kMailKeyOfPopupType.size())) return 0;
  return kMailKeyOfPopupType[popupItemType];
}

void SCMegaTournamentClaim::OnData() {
  const std::shared_ptr<SCMegaTournamentInfo> state = Online().tournament.megaTournamentInfo;
  MegaTournamentInfo* standing = state && state->info ? &*state->info : nullptr;
  // A claim of another tournament, asked for again once the next is open, grants its item but marks nothing
  // of this one's standing nor its screens.
  const bool isOfAnother = standing && !standing->IsOf(id);
  // A refusal is told by the action that asked, once.
  if (status == SUCCESS && isAnswer) {
    // The step's item comes with the answer, which grants it also when it arrives after a restart, before
    // any standing is held.
    ItemVolumeKorvaneMail kept = {.key = item ? item->key : 0, .value = item ? item->value : 0};
    if (kept.key >= kFirstCardBoxKey && kept.key <= kLastCardBoxKey) {
      const std::string box = fmt::format("BoxCard{}", kept.key - kFirstCardBoxKey + 1);
      GetCardInBox::GetCardInBoxByRate(Why_SourceSink::MegaTournament, Where_SourceSink::Unknown, box, 1,
                                       false);
      kept = {.key = ChangeTypeToKorvaneMail(static_cast<int>(GetCardInBox::typeItemPopupItemReward)),
              .value = GetCardInBox::numItemPopupItemReward};
    }
    if (kept.key != 0)
      ClaimedRewards::Grant({kept}, Why_SourceSink::MegaTournament, Where_SourceSink::Unknown, isSentAgain);
    if (standing && !isOfAnother) MarkClaimed(*standing, key, bonus);
  }
  if (!isOfAnother) Online().tournament.megaClaimed.Raise(*this);
}

}  // namespace korvane
