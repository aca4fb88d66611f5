/*
 * Prepares and sends the start of a clan war round. On enabling, the popup takes the cached state,
 * picks the view by phase (1 collection, 2 war day), fills the ship strip and the rune buttons,
 * and follows the hangar's ship changes until it is disabled. The equipped ship and the chosen
 * rune are kept in members, and ButtonStart turns them into one of two requests. Refusals are
 * shown through a table for each request. The methods that read the state rely on OnEnabled having
 * set it.
 */
#include "social/clan_war/popup_select_level_clan_war.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/frame_animation.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/level_start/start_item_toggles.h"
#include "online/cache_pvp.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/events.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kNoticeSeconds = 1.6f;
// Strip positions count from the first item: item 0 lies at x = -252, item 3 at -252 + 3 * 112 =
// 84.
constexpr float kFirstItemX = -252;
constexpr float kItemPitch = 112;
constexpr float kPictureScale = 0.6f;

// Ships of these two types get no place in the strip, whether unlocked or not.
bool InStrip(int type) {
  return type != ToInt(AircraftTypeEnum::CandyPine) && type != ToInt(AircraftTypeEnum::RadiantStar);
}

// The button of an item or a rune: chosen, out of stock, or offered (it pulses).
void DrawChoice(const Ref<Object>& button, int flag, int stock) {
  const Ref<FrameAnimation> pulse = button->GetComponent<FrameAnimation>();
  // The flag is 1 for a chosen button and 0 otherwise. An item counts as offered only while it is
  // not chosen and at least one is in stock.
  const bool isOffered = flag != 1 && stock >= 1;
  if (pulse) pulse->SetEnabled(isOffered);
  // An offered button gets no sprite here, as its look is left to the animation; the other two
  // states have a still sprite each.
  if (isOffered) {
    if (pulse) pulse->Restart();
  } else {
    button->GetComponent<Image>()->SetSprite(flag == 1 ? "Btn_powerup_Used" : "Btn_powerup_Use_0");
  }
  // Shows what is left after the start: with 3 in stock, a chosen button reads 3 - 1 = 2 and an
  // unchosen one 3.
  if (const Ref<Label> count = button->GetComponentInChildren<Label>(Inactive::Include))
    count->SetNumber(stock - flag);
}

using Collection = SCClanWarStartCollectionLevel;
using Boss = SCClanWarStartKillBoss;

// The answer codes belong to their message type, so each request has its own table, though both
// share several texts.
constexpr RefusalText kCollectionRefusals[] = {
    {Collection::SEASON_NOT_GOING_ON, "msg_error_season_not_going"},
    {Collection::CLAN_NOT_JOINED, "msg_error_clan_not_joined"},
    {Collection::WEEK_NOT_GOING_ON, "msg_error_week_not_going_on"},
    {Collection::PHASE_END, "msg_error_phase_end"},
    {Collection::MEMBER_NOT_JOINED, "msg_error_member_not_joined"},
    {Collection::MEMBER_LEAVE_OR_KICK_BY_MASTER, "msg_error_member_leave_or_kick"},
    {Collection::LEVEL_COMPLETE, "msg_error_level_complete"},
    {Collection::AIRCRAFT_USED, "msg_error_aircraft_used"},
};

constexpr RefusalText kBossRefusals[] = {
    {Boss::SEASON_NOT_GOING_ON, "msg_error_season_not_going"},
    {Boss::CLAN_NOT_JOINED, "msg_error_clan_not_joined"},
    {Boss::WEEK_NOT_GOING_ON, "msg_error_week_not_going_on"},
    {Boss::PHASE_NOT_GOING_ON, "msg_error_phase_not_going_on"},
    {Boss::MEMBER_NOT_JOINED, "msg_error_member_not_joined"},
    {Boss::MEMBER_LEAVE_OR_KICK_BY_MASTER, "msg_error_member_leave_or_kick"},
    {Boss::WAIT_FOR_NEXT_ROUND, "msg_error_wait_for_next_round"},
    {Boss::BOSS_DIED, "msg_error_boss_died"},
    {Boss::NOT_ENOUGH_RUNE, "msg_error_not_enough_rune"},
};

}  // namespace

USES_ASSETS("term", "msg_error_season_not_going", "msg_error_clan_not_joined", "msg_error_week_not_going_on",
            "msg_error_phase_end", "msg_error_phase_not_going_on", "msg_error_member_not_joined",
            "msg_error_member_leave_or_kick", "msg_error_level_complete", "msg_error_aircraft_used",
            "msg_error_wait_for_next_round", "msg_error_boss_died", "msg_error_not_enough_rune");
USES_ASSETS("term", "title_collection_day", "title_war_day", "notifi_not_enough_resources");
USES_ASSETS("sprite", "Btn_powerup_Used", "Btn_powerup_Use_0");

// Only the locked tint is optional, since the class gives it a default.
void ItemAircraftClanWar::Describe(Schema<ItemAircraftClanWar>& s) {
  s.Base<Component>().Fields(FIELD(picture).Required(), FIELD(usedMark).Required(), FIELD(alpha));
}
REGISTER_COMPONENT(ItemAircraftClanWar);

void ItemAircraftClanWar::SetData(int aircraftType, bool used, bool locked) {
  usedMark->SetActive(used);
  picture->SetColor(locked ? alpha : Color{1, 1, 1, 1});
  // The sprite depends on the ship's rank as well as its type. It is set before UseNativeSize,
  // which takes the size from the current sprite; the scale then shrinks the result to 0.6.
  picture->SetSprite(
      HangarValue::AircraftIconSpriteName(aircraftType, ToInt(CacheGame::GetSpaceShipRank(aircraftType))));
  picture->UseNativeSize();
  picture->object->SetLocalScale(Vec3(kPictureScale, kPictureScale, 1));
}

void PopupSelectLevel::Describe(Schema<PopupSelectLevel>& s) {
  s.Base<Component>().Fields(
      FIELD(lTitle).Required(), FIELD(gCollection).Required(), FIELD(gWarDay).Required(),
      FIELD(itemAircraftPrefab).Required(), FIELD(wrapContent).Required(), FIELD(runeButtons).Required(),
      FIELD(labelNotifiClickItem).Required(), FIELD(gButtonNext).Required(), FIELD(gLabelWarning).Required());
  s.Operations(OP(ButtonBack), OP(ButtonStart), OP(Button_Rune1), OP(Button_Rune2), OP(Button_Rune3),
               OP(Button_Rune4), OP(Button_Rune5), OP(Button_Rune6), OP(DisableRune), OP(SetDataItemStart));
}
REGISTER_COMPONENT(PopupSelectLevel);

std::string_view PopupSelectLevel::GetSpriteName(std::string_view rune) {
  return ClanWarTables::RuneButtonSprite(rune);
}

// An unknown rune gives empty text, and a known one without a configured value counts as 0. A
// value of 15 is inserted as "15%" for a percent rune and as "15" for any other.
std::string PopupSelectLevel::GetDescriptionFromRune(const ClanWarInfo& state, std::string_view rune) {
  const std::string_view term = ClanWarTables::RuneTerm(rune);
  if (term.empty()) return "";
  const std::string value =
      fmt::format("{}{}", state.RuneValue(rune).value_or(0), ClanWarTables::IsPercentRune(rune) ? "%" : "");
  return Localize(term, {{"value", value}});
}

void PopupSelectLevel::OnEnabled() {
  labelNotifiClickItem->SetText("");
  labelNotifiClickItem->object->SetActive(false);
  // Shares ownership of the cached message, so it cannot be freed while the popup holds it, even
  // if the online state moves on to a newer one. The raw info pointer is assigned only here, so a
  // replaced state is picked up at the next showing.
  held = Online().clanWar.clanwarInfo;
  info = CachedClanWarInfo();
  // Without a state nothing is subscribed or built, and ButtonStart does nothing because it checks
  // the same pointer.
  if (!info) return;
  if (info->phase == 1) {
    gCollection->SetActive(true);
    gWarDay->SetActive(false);
    lTitle->SetText(Localize("title_collection_day"));
  } else if (info->phase == 2) {
    gCollection->SetActive(false);
    gWarDay->SetActive(true);
    lTitle->SetText(Localize("title_war_day"));
  }
  // The carried items go into boss rounds too, so an item out of stock is cleared in both phases.
  StartItemToggles::DropChosenOutOfStock();
  // Needs a non-null info, which the check above ensures.
  BuildShipStrip();
  SetDataItemStart();
  // The hangar stores the ship that it equips before it tells.
  Messages::Subscribe(this, EventName::ClanWar::ClanWarChooseAirCraft,
                      [this] { OnChooseAirCraft(CacheGame::GetSpaceShipUserSelected()); });
  Messages::Subscribe(this, SelectDeviceHandler::kDevicesChangedMessage,
                      [this] { OnChooseAirCraft(CacheGame::GetSpaceShipUserSelected()); });
  // Takes over the ship that is already equipped, since the subscriptions report only later
  // changes. This also sets the start button and the warning for it.
  OnChooseAirCraft(CacheGame::GetSpaceShipUserSelected());
}

// Undoes what a showing set up: the awaited start is given up, the subscriptions end so that the
// next showing does not double them, and the notice timer stops. The rune choice is kept on
// purpose.
void PopupSelectLevel::OnDisabled() {
  Online::Picks().isClanWarStartAwaited = false;
  Messages::UnsubscribeAll(this);
  hidingNotice.Dispose();
}

// Lays the ships out in three groups: flown this week, ready to fly, locked; within a group they
// go by type number. With ships 1 to 4, where 3 has flown and 2 is locked, the order is 3, 1, 4,
// 2.
void PopupSelectLevel::BuildShipStrip() {
  std::vector<int> types;
  for (int type = 1; type <= GameContext::TOTAL_AIRCRAFT; ++type)
    if (InStrip(type)) types.push_back(type);
  // The items are created at the first showing only and keep their positions; later showings just
  // give them new data.
  if (items.empty()) {
    for (size_t k = 0; k < types.size(); ++k) {
      const Ref<Object> item = Instantiate(itemAircraftPrefab, wrapContent);
      item->SetLocalScale(Vec3{1});
      item->SetActive(true);
      item->SetLocalPosition2D({kFirstItemX + kItemPitch * k, 0});
      items.push_back(item->GetComponent<ItemAircraftClanWar>());
    }
  }
  const auto used = [this](int type) { return std::ranges::count(info->airCraftUsed, type) > 0; };
  const auto unlocked = [](int type) { return CacheGame::GetSpaceShipIsUnlocked(type) != 0; };
  // The next free item, shared by the three passes below. Their conditions exclude each other and
  // cover every case, so each ship is placed exactly once. A locked ship lands in the last group
  // without a used mark, even if it is listed as used.
  size_t next = 0;
  const auto place = [&](int type, bool isUsed, bool isLocked) {
    if (next < items.size()) items[next++]->SetData(type, isUsed, isLocked);
  };
  for (const int type : types)
    if (unlocked(type) && used(type)) place(type, true, false);
  for (const int type : types)
    if (unlocked(type) && !used(type)) place(type, false, false);
  for (const int type : types)
    if (!unlocked(type)) place(type, false, true);
}

// Keeps the ship twice: the member serves the used check and the collection request, the shared
// pick serves code outside this popup.
void PopupSelectLevel::OnChooseAirCraft(int type) {
  aircraft = type;
  Online::Picks().airCraftChoose = type;
  ApplyUsedShipRule();
}

// A ship that has flown cannot start again, so the warning takes the place of the start button.
// The rule is the same in both phases.
void PopupSelectLevel::ApplyUsedShipRule() {
  const bool used = info && std::ranges::count(info->airCraftUsed, aircraft) > 0;
  gButtonNext->SetActive(!used);
  gLabelWarning->SetActive(used);
}

// The pointer leads into the state's own list, so it must not be kept beyond the current info.
const RuneInfo* PopupSelectLevel::RuneAt(int slot) const {
  return info && slot < std::ssize(info->runes) ? &info->runes[slot] : nullptr;
}

// Redraws all rune slots, on war days only. A rune chosen at an earlier showing comes back as
// chosen if it is still in stock.
void PopupSelectLevel::SetDataItemStart() {
  if (!info || info->phase != 2) return;
  for (int slot = 0; slot < ClanWarTables::kRuneSlots && slot < std::ssize(runeButtons); ++slot) {
    const RuneInfo* rune = RuneAt(slot);
    const Ref<Object>& button = runeButtons[slot];
    if (const Ref<Object> icon = button->FindDescendant("Icon")) {
      icon->SetActive(rune != nullptr);
      if (rune) icon->GetComponent<Image>()->SetSprite(GetSpriteName(rune->name));
    }
    // Cleared before drawing: a chosen rune that has run out would otherwise still look chosen,
    // with a count of 0 - 1 = -1.
    if (!rune || rune->amount < 1) usedRune[slot] = 0;
    DrawRune(slot);
  }
}

void PopupSelectLevel::DrawRune(int slot) {
  const RuneInfo* rune = RuneAt(slot);
  DrawChoice(runeButtons.at(slot), usedRune[slot], rune ? rune->amount : 0);
}

// Keeps at most one rune chosen. With slot 1 chosen, a tap on slot 4 gives slot 1 its full count
// back and takes one off slot 4; a second tap on slot 4 leaves no rune chosen. An empty or used-up
// slot only brings up a notice.
void PopupSelectLevel::ToggleRune(int slot) {
  SoundManager::PlayClickButton();
  const RuneInfo* rune = RuneAt(slot);
  if (!rune || rune->amount < 1) return ShowNotifiClickUseItem(Localize("notifi_not_enough_resources"));
  if (usedRune[slot] == 1) {
    usedRune[slot] = 0;
    hidingNotice.Dispose();
  } else {
    // Has to come before the new flag is set, since it clears every chosen slot, this one
    // included.
    DisableRune();
    usedRune[slot] = 1;
    ShowNotifiClickUseItem(GetDescriptionFromRune(*info, rune->name));
  }
  DrawRune(slot);
}

void PopupSelectLevel::DisableRune() {
  for (int slot = 0; slot < std::ssize(usedRune); ++slot) {
    if (usedRune[slot] != 1) continue;
    // The flag goes first because DrawRune reads it. It is cleared even for a slot without a
    // button, so no hidden choice can reach the request.
    usedRune[slot] = 0;
    if (slot < std::ssize(runeButtons)) DrawRune(slot);
  }
}

void PopupSelectLevel::ShowNotifiClickUseItem(std::string_view text) {
  labelNotifiClickItem->SetText(text);
  labelNotifiClickItem->object->SetActive(true);
  // Stops the timer of an earlier notice. With notices at 0 and 1.0 seconds, the first timer would
  // hide the second text at 1.6 instead of 2.6.
  hidingNotice.Dispose();
  hidingNotice = Delay(this, kNoticeSeconds, [this] { labelNotifiClickItem->object->SetActive(false); });
}

// The level opens from the accepted answer's handler, also from one that comes after the wait has ended,
// while this popup is shown.
void PopupSelectLevel::ButtonStart() {
  if (!info || IsStarting()) return;
  // Checks the ship again at the moment of the start, apart from the button's visibility.
  if (std::ranges::count(info->airCraftUsed, aircraft) > 0) return;
  // Set before the request goes out, so the mark is in place whenever the answer arrives.
  Online::Picks().isClanWarStartAwaited = true;
  if (info->phase == 1) {
    Online::Act(this,
                CSClanWarStartCollectionLevel{.level = Online::Picks().levelChoose, .airCraft = aircraft},
                {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kCollectionRefusals); }});
    return;
  }
  // Stays empty if no slot is chosen; the boss then starts without a rune.
  std::string rune;
  for (int slot = 0; slot < std::ssize(usedRune); ++slot) {
    const RuneInfo* entry = RuneAt(slot);
    if (usedRune[slot] == 1 && entry) {
      rune = entry->name;
      break;
    }
  }
  // Called without a chosen rune too, so that the rune of an earlier start is not carried into
  // this one.
  CachePvp::SetUseRune(rune);
  Online::Act(this, CSClanWarStartKillBoss::With(rune),
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kBossRefusals); }});
}

// Looks at both requests, so a pending start of either kind blocks the other, also after the popup
// was closed and opened again.
bool PopupSelectLevel::IsStarting() {
  return Online::IsWaiting(Events::CLAN_WAR_START_COLLECTION_LEVEL) ||
         Online::IsWaiting(Events::CLAN_WAR_START_KILL_BOSS);
}

void PopupSelectLevel::ButtonBack() {
  PopupManager::HideSelectLevelClanWarPopup();
}

}  // namespace korvane
