#include "meta/events/event_rewards.h"

#include <string>
#include <utility>

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn/event_progress.h"
#include "core/save/stored_value.h"
#include "core/tables/event_sheets.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/rewards/unheld_pays.h"
#include "online/cache_pvp.h"
#include "online/protocol/sync_messages.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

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

// The box's gifts that the server may not hold yet: "MARK ACCOUNT SEQUENCE NAME:AMOUNT...", the sequence that
// the saved game had reached as it opened.
save::StoredText KeptBox() {
  return save::GuardedText("eventMissionBoxKept");
}
constexpr size_t kKeptBoxSequence = 2;
bool followingKept = false;
RUN_WIDE(followingKept);

// The run that kept the box follows its copies itself (UnheldPays); a later one pays into the first copy of
// the box's own account that its login took, where that copy lacks the mark.
bool PayKeptBox(const std::vector<std::string>& words) {
  if (HoldsMark(words[0])) return false;
  for (size_t each = kKeptBoxSequence + 1; each < words.size(); ++each) {
    const std::vector<std::string> gift = Split(words[each], ':');
    const int amount = gift.size() == 2 ? static_cast<int>(ParseInt64(gift[1]).value_or(0)) : 0;
    if (amount > 0 && amount <= 1'000'000)
      Give({gift[0], amount}, Where_SourceSink::Accumulated_10_2019, false);
  }
  kMarkedClaims.Add(words[0]);
  return true;
}

}  // namespace

void EventRewards::GrantBox(const std::vector<EventGift>& gifts, Where_SourceSink where) {
  std::string id = NewMark();
  std::string kept = id + " " + CachePvp::Code() + " " + std::to_string(CachePvp::sequence());
  for (const EventGift& gift : gifts)
    kept += " " + gift.name + ":" + std::to_string(gift.amount);
  UnheldPays::Keep(KeptBox, kept);
  FollowKeptBox();
  // The copy that answers the upload holds the bells' spend, kept on this device alone.
  Grant(gifts, where, std::function<bool()>([] { return true; }));
}

void EventRewards::FollowKeptBox() {
  if (!std::exchange(followingKept, true)) UnheldPays::FollowKept(KeptBox, kKeptBoxSequence, PayKeptBox);
}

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
  UnheldPays::Add([gifts, where, again = std::move(again)] {
    if (!again()) return false;
    for (const EventGift& gift : gifts)
      Give(gift, where, false);
    return true;
  });
  Grant(gifts, where);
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
