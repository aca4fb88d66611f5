#include "meta/events/event_rewards.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn/event_progress.h"
#include "core/tables/event_sheets.h"
#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/popup_item_reward.h"
#include "online/cache_pvp.h"
#include "online/protocol/sync_messages.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// A pay that the server may not hold yet, by its mark in the saved game and the sequence of its upload.
struct Unheld {
  std::string id;
  std::vector<EventGift> gifts;
  Where_SourceSink where;
  std::function<bool()> again;
  int sequence = 0;
};

// Each is held for a round trip or two; the saved game names more marks than this.
constexpr size_t kMostUnheld = 8;
std::vector<Unheld> unheld;
int followedRestores = 0;
bool isFollowing = false;
RUN_WIDE(unheld, followedRestores, isFollowing);

void Give(const EventGift& gift, Where_SourceSink where, bool shown) {
  GameContext::typeItemPopupItemReward = GameContext::TypeItemInPopupItemReward::unknown;
  GameContext::numItemPopupItemReward = gift.amount;
  if (Granters::Event().Knows(gift.name)) {
    GameContext::AddGiftToPlayer(gift.name == "EMP" ? "ActiveSkill" : gift.name, gift.amount, shown,
                                 Why_SourceSink::Event, where);
  } else {
    Log::Warning("the events grant no \"{}\"", gift.name);
  }
}

// Until the screens that show them listen, a copy may be taken with none of them open.
void Follow() {
  if (std::exchange(isFollowing, true)) return;
  const SessionTopics& session = Online().account.session;
  session.loadedProfile.Add(kNoOwner, [] { EventRewards::FollowCopy(); });
  // A whole upload that the server took names every mark of its sequence and before.
  session.playerUpdated.Add(kNoOwner, [](const SCUpdatePlayer& answer) {
    if (!answer.forceUpdate)
      std::erase_if(unheld, [&answer](const Unheld& each) { return each.sequence <= answer.sequence; });
  });
}

}  // namespace

void EventRewards::Grant(const std::vector<EventGift>& gifts, Where_SourceSink where, bool upload) {
  const Ref<PopupItemReward> shown = PopupItemReward::Open(static_cast<int>(gifts.size()));
  for (size_t slot = 0; slot < gifts.size(); ++slot) {
    Give(gifts[slot], where, true);
    if (shown) shown->ShowLastGift(static_cast<int>(slot) + 1);
  }
  if (upload) PvpUtil::SendUpdatePlayer("", "");
}

void EventRewards::Grant(const std::vector<EventGift>& gifts, Where_SourceSink where,
                         std::function<bool()> again) {
  std::string id = FreshId();
  kMarkedClaims.Add(id);
  Grant(gifts, where);
  Follow();
  followedRestores = PlayerDataUtil::Restores();
  if (unheld.size() == kMostUnheld) unheld.erase(unheld.begin());
  unheld.push_back({std::move(id), gifts, where, std::move(again), CachePvp::sequence()});
}

// A copy that names a pay's mark came from a saved game that held it; one that cannot pay it spent what it
// needs otherwise. Either way it is held no more.
void EventRewards::FollowCopy() {
  const int restores = PlayerDataUtil::Restores();
  if (restores == followedRestores) return;
  followedRestores = restores;
  std::erase_if(unheld, [](const Unheld& each) {
    if (kMarkedClaims.Holds(each.id) || !each.again()) return true;
    kMarkedClaims.Add(each.id);
    for (const EventGift& gift : each.gifts)
      Give(gift, each.where, false);
    return false;
  });
}

void EventRewards::Toast(std::string_view term, bool success, float seconds) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), success, seconds, 0.1f);
}

namespace {

template <class Sheet>
void RequireGifts() {
  for (const auto& row : Sheet::GetDictionary()) {
    if (!Granters::Event().Knows(row.name))
      Log::Fault("content/tables/{}Sheet.yaml: row {} names \"{}\", which the events do not grant",
                 Sheet::GetDictionary().Name(), row.Key(), row.name);
  }
}

// Rows count from 1 with no gap, as the screens walk them; the boxes' running share ends at 100, and the
// rotating event's smaller tables keep their claims within the aircraft table's, which the profile carries.
template <class Sheet>
void RequireRowsFromOne() {
  const auto& rows = Sheet::GetDictionary();
  for (int key = 1; key <= static_cast<int>(rows.size()); ++key) {
    if (!rows.Find(key)) Log::Fault("content/tables/{}Sheet.yaml: there is no row {}", rows.Name(), key);
  }
}

// A box's table may not be empty: its draw would give nothing for the price.
template <class Sheet>
void RequireBox() {
  RequireRowsFromOne<Sheet>();
  const auto& rows = Sheet::GetDictionary();
  if (rows.size() == 0) Log::Fault("content/tables/{}Sheet.yaml: the box holds nothing", rows.Name());
  float last = 0;
  for (int key = 1; key <= static_cast<int>(rows.size()); ++key) {
    const MissionBoxRow* row = rows.Find(key);
    if (!row) return;
    if (row->total_percent < last)
      Log::Fault("content/tables/{}Sheet.yaml: row {} lowers the running share", rows.Name(), key);
    last = row->total_percent;
  }
  if (rows.size() > 0 && last != 100)
    Log::Fault("content/tables/{}Sheet.yaml: the running share ends at {}, not 100", rows.Name(), last);
}

}  // namespace

CONTENT_CHECK {
  RequireGifts<EventAccumulatedSheet>();
  RequireGifts<EventAccumulatedExchangeSheet>();
  RequireGifts<MissionEvent_Box1Sheet>();
  RequireGifts<MissionEvent_Box2Sheet>();
  RequireGifts<MissionEvent_Box3Sheet>();
  RequireGifts<RE_Accumulated_ASheet>();
  RequireGifts<RE_Accumulated_DSheet>();
  RequireGifts<RE_Accumulated_WSheet>();
  RequireRowsFromOne<EventAccumulatedSheet>();
  RequireRowsFromOne<EventAccumulatedExchangeSheet>();
  RequireRowsFromOne<RE_Accumulated_ASheet>();
  RequireRowsFromOne<RE_Accumulated_DSheet>();
  RequireRowsFromOne<RE_Accumulated_WSheet>();
  RequireBox<MissionEvent_Box1Sheet>();
  RequireBox<MissionEvent_Box2Sheet>();
  RequireBox<MissionEvent_Box3Sheet>();
  const int claims = RE_Accumulated_ASheet::GetDictionary().size();
  if (RE_Accumulated_DSheet::GetDictionary().size() > claims ||
      RE_Accumulated_WSheet::GetDictionary().size() > claims)
    Log::Fault("content/tables: the drone and wing rotations have more rewards than the aircraft rotation");
}

}  // namespace korvane
