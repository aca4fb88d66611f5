/*
 * Shows the live PvP matches of one kind, duels or 2v2 as picked in Online::Picks().LoadLiveScore,
 * and follows their scores. The popup remembers the kind so that it can leave its channel on
 * closing; the list joins that channel by asking for the rooms, and fills its recycled rows from
 * the answer. Later pushes each change a single room. The list, its id dictionary and the rows
 * share the same room records, so a change made through one is seen by the others. The flag
 * isRefreshing decides whether an arriving list rebuilds the table or just touches the first row
 * in view, and a rebuilt table starts the wait for the next request.
 */
#include "social/pvp/live_score.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/player_data_util.h"
#include "core/tables/device_sheets.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/widget.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/live_score_messages.h"
#include "online/protocol/service_messages.h"
#include "online/pvp_rank.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/in_game_pvp.h"

namespace korvane {
namespace {

USES_ASSETS("term", "game_match", "live_end", "id_key", "live_none", "notifi_pvp_disconnect_server",
            "msg_server_not_answering");
// The ranges have to cover the names that the code below builds with fmt::format. VIP levels 1 to
// 15 use icons 0 to 14, and the ship levels end at 7 as kTopShipLevel does.
USES_ASSETS("sprite", InfiniteItemLiveScore::HEALTH_BAR_BLUE_1, InfiniteItemLiveScore::HEALTH_BAR_BLUE_2,
            InfiniteItemLiveScore::HEALTH_BAR_RED_1, InfiniteItemLiveScore::HEALTH_BAR_RED_2,
            "Icon__VIP_{0..14}", "PVP_rank_{0..8}", "avatar_default", "unknown_flag",
            "aircraft{1..3}_e{1..7}_idle_0", "aircraft{6..12}_e{1..7}_idle_0");

constexpr int kTypePvp = CSLiveScoreJoin::TYPE_PVP;
constexpr int kType2v2 = CSLiveScoreJoin::TYPE_PVP_2VS2;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color colorLose{0.658f, 0.658f, 0.658f, 0.93f};
constexpr int kTopShipLevel = 7;
constexpr int kShipTypes = 12;
constexpr float kRowHeight = 124;
constexpr float kRowHeight2v2 = 198;

// A range check, so it holds only as long as no other kind has a value between the two constants.
bool IsKnownType(int type) {
  return type >= kTypePvp && type <= kType2v2;
}

// A league missing from the table shows as rank 0, "unknown".
int RankOf(const std::optional<Pvp::PlayerLevel>& level) {
  if (!level) return 0;
  const auto found = CachePvp::dictionaryRank.find(level->code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

// A ship type that no row describes counts as the first ship.
const AircraftRow& ShipRow(int& type) {
  // The type is corrected through the reference, so the caller names the sprite of the same ship
  // whose row it gets. A type of 0 or 13 becomes 1. Callers must therefore read the type again
  // after this call, before they index a level list with it.
  if (type < 1 || type > kShipTypes || !AircraftSheet::GetDictionary().contains(type)) type = 1;
  return AircraftSheet::Get(type);
}

// The default goes in first because a recycled row may still carry the picture of another player.
// Where the cache has no picture to give yet, the default stays until the RefreshAvatar message
// brings OnRefreshAvatar.
void ShowAvatar(const Ref<Image>& avatar, const std::string& facebookId) {
  avatar->SetSprite("avatar_default");
  if (facebookId.empty()) return;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->FindOrRequest(facebookId) : nullptr) avatar->SetPicture(picture);
}

// Accepts an empty reference, which matters for the entries of the scene's lists and for lEmpty,
// as these are not marked Required.
void SetVisible(const Ref<Object>& object, bool on) {
  if (object) object->SetActive(on);
}

// As every list shows a player: the name in capitals, or the code where there is none.
std::string ShownName(const std::string& name, const std::string& code) {
  // The search finds nothing in an empty name and nothing in one made of spaces and tabs, so both
  // fall back to the code.
  if (name.find_first_not_of(" \t") == std::string::npos) return Localize("id_key") + ": " + code;
  return Utf8Upper(name);
}

}  // namespace

// --- The popup ---

void PopupLiveScore::Describe(Schema<PopupLiveScore>& s) {
  s.Base<Component>();
  s.Operations(OP(ButtonClose));
}
REGISTER_COMPONENT(PopupLiveScore);

void PopupLiveScore::ButtonClose() {
  PopupManager::HideLiveScorePopup();
}

void PopupLiveScore::OnEnabled() {
  // The list asks for the rooms, which joins the channel.
  joinedType = Online::Picks().LoadLiveScore;
}

// The registry resets the kind only after the popup has gone, so this leaves the channel that it joined.
void PopupLiveScore::OnDisabled() {
  // The kind is the one noted on opening, not the current pick, and an unknown kind sends nothing,
  // just as Ask joins nothing for it.
  if (IsKnownType(joinedType)) CSLiveScoreLeave{.type = joinedType}.Send();
  joinedType = -1;
}

// --- A row ---

struct InfiniteItemLiveScore::Side {
  // One player's half of the 1v1 row. The widgets are references to scene objects, while the last
  // three fields are C++ references into the row itself: writing side.code changes codeP1 or
  // codeP2, even through a const Side. A Side must not outlive its row.
  Ref<Image> sHealthBar, sAvatar, sFlag, sVipIcon, sRank, sShip;
  Ref<Label> lName, lScore, lRank;
  Ref<Object> gWin, gQuit;
  std::string& facebookID;
  std::string& code;
  std::int64_t& score;
};

void InfiniteItemLiveScore::Describe(Schema<InfiniteItemLiveScore>& s) {
  // The 2v2 lists are the fields without Required, so their lengths are not taken for granted: the
  // code compares each slot with the length of the list it is about to use.
  s.Base<Component>().Fields(
      FIELD(pvp1v1).Required(), FIELD(sBackground).Required(), FIELD(lTimeRemaining).Required(),
      FIELD(sHealthBarP1).Required(), FIELD(sAvatarP1).Required(), FIELD(sFlagP1).Required(),
      FIELD(sVipIconP1).Required(), FIELD(lNameP1).Required(), FIELD(lScoreP1).Required(),
      FIELD(sRankP1).Required(), FIELD(lRankP1).Required(), FIELD(sShipP1).Required(),
      FIELD(gWinP1).Required(), FIELD(gQuitP1).Required(), FIELD(sHealthBarP2).Required(),
      FIELD(sAvatarP2).Required(), FIELD(sFlagP2).Required(), FIELD(sVipIconP2).Required(),
      FIELD(lNameP2).Required(), FIELD(lScoreP2).Required(), FIELD(sRankP2).Required(),
      FIELD(lRankP2).Required(), FIELD(sShipP2).Required(), FIELD(gWinP2).Required(),
      FIELD(gQuitP2).Required(), FIELD(gDraw).Required(), FIELD(pvp2v2).Required(),
      FIELD(sBackground2v2).Required(), FIELD(lTimeRemaining2v2).Required(),
      FIELD(sHealthBarTeam1).Required(), FIELD(sHealthBarTeam2).Required(), FIELD(lScoreTeam1).Required(),
      FIELD(lScoreTeam2).Required(), FIELD(listAvatar2v2), FIELD(listFlag2v2), FIELD(listVipIcon2v2),
      FIELD(listName2v2), FIELD(listShip2v2), FIELD(listQuit2v2), FIELD(gWinTeam1).Required(),
      FIELD(gWinTeam2).Required(), FIELD(gDraw2v2).Required());
  s.Operations(OP(ShowInfoP1), OP(ShowInfoP2), OP(showInfoP1Team1), OP(showInfoP2Team1), OP(showInfoP1Team2),
               OP(showInfoP2Team2));
}
REGISTER_COMPONENT(InfiniteItemLiveScore);

// The list places its rows by their heights.
void InfiniteItemLiveScore::SetRowHeight(float height) {
  if (const Ref<Widget> area = GetComponent<Widget>()) area->SetHeight(height);
}

void InfiniteItemLiveScore::OnCreated() {
  // Pictures arrive after the row was filled, so each row listens from its creation and puts them
  // in place of the defaults.
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
}

InfiniteItemLiveScore::Side InfiniteItemLiveScore::SideOf(int index) {
  // The values are matched to the fields of Side by position alone, so a field added or moved
  // there has to be added or moved in both lists here. An index other than 0 gives the second
  // player.
  if (index == 0)
    return {sHealthBarP1, sAvatarP1, sFlagP1, sVipIconP1, sRankP1,      sShipP1, lNameP1,
            lScoreP1,     lRankP1,   gWinP1,  gQuitP1,    facebookIDP1, codeP1,  scoreP1};
  return {sHealthBarP2, sAvatarP2, sFlagP2, sVipIconP2, sRankP2,      sShipP2, lNameP2,
          lScoreP2,     lRankP2,   gWinP2,  gQuitP2,    facebookIDP2, codeP2,  scoreP2};
}

std::string InfiniteItemLiveScore::TimeText(int64_t seconds) {
  // A negative rest counts as zero. The minutes are not cut at an hour: 125 seconds give "02:05"
  // and 6000 give "100:00".
  seconds = std::max<int64_t>(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// With the ships' levels the selected ship at its level (at most 7); without them the ship flown, at its
// first level. A profile is another player's upload, so every position is checked.
std::string InfiniteItemLiveScore::AircraftSprite(const PlayerResult& player) {
  const bool hasLevels = !player.listRankPlane.empty();
  int type = hasLevels ? player.selectedShip : player.spaceship;
  // This may turn the type into 1, so it has to come before the level list is indexed by type - 1.
  const AircraftRow& row = ShipRow(type);
  int level = row.begin_rank;
  // A list too short for the ship leaves the table's first level in place. With ship 3 in the
  // table and the levels {2, 5, 9}, the entry 9 is cut to 7 and the name is "aircraft3_e7_idle_0";
  // the clamp below lifts a level of 0 or less to 1.
  if (hasLevels && type - 1 < static_cast<int>(player.listRankPlane.size()))
    level = std::min(player.listRankPlane.at(type - 1), kTopShipLevel);
  return fmt::format("aircraft{}_e{}_idle_0", type, std::clamp(level, 1, kTopShipLevel));
}

// An unreadable profile shows the first ship at its first level; the level is read only where it is.
std::string InfiniteItemLiveScore::AircraftSprite2v2(const Pvp::Player& player) {
  const std::optional<PlayerProfileData> profile = PlayerDataUtil::StringToObject(player.data);
  int type = 1;
  int level = 0;
  if (profile && !profile->listRankPlane.empty()) {
    // Here the ship is the one HighestShip gives, not the selected one as in a duel's row. If it
    // gives 2, the table has that ship and the levels are {4, 9}, the name becomes
    // "aircraft2_e7_idle_0".
    type = CachePvp::HighestShip(*profile);
    level = ShipRow(type).begin_rank;
    if (type - 1 < static_cast<int>(profile->listRankPlane.size()))
      level = std::min(profile->listRankPlane.at(type - 1), kTopShipLevel);
  } else {
    // A profile that can be read but has no levels still names its selected ship; without a
    // profile the type stays 1.
    if (profile) type = profile->selectedShip;
    level = ShipRow(type).begin_rank;
  }
  return fmt::format("aircraft{}_e{}_idle_0", type, std::clamp(level, 1, kTopShipLevel));
}

// Fills the whole row for a room, first resetting each slot and then filling those that have a
// player. What a push can change is left to ShowTeams at the end, which UpdateData2v2 also uses. A
// null room leaves the row as it was.
void InfiniteItemLiveScore::SetData2v2(const std::shared_ptr<CoopPvPRoomData>& room, int /*oldIndex*/) {
  if (!room) return;
  is1v1 = false;
  pvp1v1->SetActive(false);
  pvp2v2->SetActive(true);
  SetRowHeight(kRowHeight2v2);
  object->SetActive(true);
  // The row keeps the list's own record rather than a copy, so UpdateData2v2 also updates what the
  // list will show when it fills a row with this room again.
  m_RoomInfo2v2 = room;
  listFacebookID2v2.clear();
  listCode2v2.clear();
  for (size_t slot = 0; slot < listAvatar2v2.size(); ++slot) {
    listAvatar2v2[slot]->SetSprite("avatar_default");
    if (slot < listName2v2.size()) listName2v2[slot]->SetText("");
    if (slot < listVipIcon2v2.size()) listVipIcon2v2[slot]->object->SetActive(false);
    // A recycled row would otherwise show the flag and ship of the pilot who sat there in another room.
    if (slot < listFlag2v2.size()) listFlag2v2[slot]->object->SetActive(false);
    if (slot < listShip2v2.size()) listShip2v2[slot]->object->SetActive(false);
  }
  // Slots beyond the two teams' members stay empty; a member beyond two a team has no slot.
  listFacebookID2v2.resize(listAvatar2v2.size());
  // Resizing after the clear leaves an empty code in each slot, and AskProfile ignores a tap on a
  // slot whose code is still empty.
  listCode2v2.resize(listAvatar2v2.size());
  for (size_t team = 0; team < room->teams.size() && team < 2; ++team) {
    if (!room->teams[team]) continue;
    const std::vector<std::shared_ptr<CoopPvPPlayerData>>& members = room->teams[team]->members;
    for (size_t at = 0; at < members.size() && at < 2; ++at) {
      // Two slots a team, in team order: the first member of the second team gets 0 + 2 * 1 = 2.
      // ShowTeams counts the same way for the quit marks, so the two must stay alike.
      const size_t slot = at + 2 * team;
      if (!members[at] || !members[at]->player || slot >= listAvatar2v2.size()) continue;
      const Pvp::Player& player = *members[at]->player;
      listCode2v2[slot] = player.code;
      const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
      if (cache && !player.facebookId.empty()) {
        // The id is kept so that OnRefreshAvatar can find the slot when its picture arrives; an
        // empty id is passed over there.
        listFacebookID2v2[slot] = player.facebookId;
        ShowAvatar(listAvatar2v2[slot], player.facebookId);
      }
      if (slot < listFlag2v2.size()) listFlag2v2[slot]->object->SetActive(true);
      if (slot < listShip2v2.size()) listShip2v2[slot]->object->SetActive(true);
      // A player without a country gets the "us" flag; a country whose flag cannot be shown falls
      // back to "unknown_flag".
      if (slot < listFlag2v2.size())
        listFlag2v2[slot]->SetForeignSprite(player.country.empty() ? "us" : Utf8Lower(player.country),
                                            "unknown_flag");
      const int vip = CachePvp::GetVipFromVipPoint(player.vip);
      if (slot < listVipIcon2v2.size()) {
        listVipIcon2v2[slot]->object->SetActive(vip > 0);
        // The icons count from 0 and the levels from 1, so level 1 shows Icon__VIP_0. Level 0 has
        // no icon, which is why the object is hidden instead.
        if (vip > 0) listVipIcon2v2[slot]->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
      }
      if (slot < listName2v2.size()) listName2v2[slot]->SetForeignText(ShownName(player.name, player.code));
      if (slot < listShip2v2.size())
        listShip2v2[slot]->SetForeignSprite(AircraftSprite2v2(player), "aircraft1_e1_idle_0");
    }
  }
  ShowTeams(*room);
}

// The time, the team scores and the marks, which a push changes too.
void InfiniteItemLiveScore::ShowTeams(const CoopPvPRoomData& room) {
  const bool isEnded = room.state == CoopPvPRoomData::END;
  // A room that its players all left is gone without a result: over, with no winner.
  const bool isOver = isEnded || room.state == CoopPvPRoomData::DESTROY;
  // Both ways of being over replace the clock with the same text, but only END goes on to the win
  // and draw marks below.
  lTimeRemaining2v2->SetText(isOver ? Localize("live_end") : TimeText(room.remainTime));
  // The marks are all taken off and then worked out again from the room, so none is left over from
  // an earlier push or from another room in a recycled row.
  for (const Ref<Object>& mark : listQuit2v2)
    SetVisible(mark, false);
  for (const Ref<Object>& mark : {gWinTeam1, gWinTeam2, gDraw2v2})
    SetVisible(mark, false);
  // Gives null both for a team beyond the list and for an empty entry, so the code below needs
  // just one check. A missing team scores 0.
  const auto teamAt = [&room](size_t team) {
    return team < room.teams.size() ? room.teams[team] : std::shared_ptr<CoopPvPTeamData>();
  };
  scoreTeam1 = teamAt(0) ? teamAt(0)->score : 0;
  scoreTeam2 = teamAt(1) ? teamAt(1)->score : 0;
  lScoreTeam1->SetText(GameContext::FormatNumber(scoreTeam1));
  lScoreTeam2->SetText(GameContext::FormatNumber(scoreTeam2));
  for (size_t team = 0; team < 2; ++team) {
    if (!teamAt(team)) continue;
    const auto& members = teamAt(team)->members;
    for (size_t at = 0; at < members.size() && at < 2; ++at) {
      const size_t slot = at + 2 * team;
      if (members[at] && slot < listQuit2v2.size())
        SetVisible(listQuit2v2[slot], members[at]->state == CoopPvPPlayerData::STATE_OUT);
    }
  }
  if (isEnded) {
    const bool firstWon = teamAt(0) && teamAt(0)->result == CoopPvPTeamData::WIN;
    // At most one team is shown as the winner: if both were marked WIN, the first would take it.
    // An ended room where neither has WIN is shown as a draw.
    const bool secondWon = !firstWon && teamAt(1) && teamAt(1)->result == CoopPvPTeamData::WIN;
    SetVisible(gWinTeam1, firstWon);
    SetVisible(gWinTeam2, secondWon);
    SetVisible(gDraw2v2, !firstWon && !secondWon);
  }
  UpdateStatusHealthBar();
}

void InfiniteItemLiveScore::UpdateData2v2(const CoopPvPRoomData& room) {
  // Copies just the fields that a push changes into the record shared with the list. Names, ships,
  // flags and codes on the row stay as SetData2v2 set them.
  if (m_RoomInfo2v2) {
    m_RoomInfo2v2->state = room.state;
    m_RoomInfo2v2->teams = room.teams;
    m_RoomInfo2v2->remainTime = room.remainTime;
  }
  ShowTeams(room);
}

void InfiniteItemLiveScore::ShowInfoAt(size_t slot) {
  if (slot < listCode2v2.size()) AskProfile(listCode2v2[slot]);
}

// The profile opens for the answer to this tap alone, not for another screen's look-up or a late answer.
void InfiniteItemLiveScore::AskProfile(const std::string& code) {
  // A side or slot without a player has an empty code, so a tap on it sends nothing.
  if (code.empty()) return;
  Online::Act(this, CSPlayerInfo{.code = code},
              {.answered =
                   [this](const SCPlayerInfo& answer) {
                     // An answer without a player would open the own profile; one after the list has closed,
                     // over the screen that followed.
                     if (answer.player && object->IsActiveInScene() && !PopupManager::IsProfilePopupActive())
                       PopupManager::ShowProfilePopup(answer.player);
                   },
               .failed = ShowUnanswered});
}

void InfiniteItemLiveScore::ShowTime(const RoomInfo& room) {
  const bool isEnded = room.state == RoomInfo::END;
  lTimeRemaining->SetText(isEnded ? Localize("live_end") : TimeText(room.timeRemaining));
}

// Fills the row for a duel. The order matters: the marks are hidden first, because FillPlayer sets
// them again for an ended match, and the bars come last, because they need both scores.
void InfiniteItemLiveScore::SetData(const std::shared_ptr<RoomInfo>& room, int /*oldIndex*/) {
  if (!room) return;
  is1v1 = true;
  pvp1v1->SetActive(true);
  pvp2v2->SetActive(false);
  SetRowHeight(kRowHeight);
  object->SetActive(true);
  m_RoomInfo = room;
  ShowTime(*room);
  // A recycled row must not keep the marks of another match.
  for (const Ref<Object>& mark : {gQuitP1, gQuitP2, gWinP1, gWinP2, gDraw})
    SetVisible(mark, false);
  const bool isEnded = room->state == RoomInfo::END;
  for (int index = 0; index < 2; ++index) {
    const Side side = SideOf(index);
    // The list of results may be shorter than two or hold an empty entry; either way that side
    // counts as absent.
    const bool present =
        index < static_cast<int>(room->playerResults.size()) && room->playerResults.at(index);
    if (present) {
      FillPlayer(index, *room->playerResults.at(index), isEnded);
      continue;
    }
    // The cleared code keeps UpdateData and a tap from taking this side for the previous player,
    // and the score of 0 keeps the previous match out of the bars.
    side.code.clear();
    side.facebookID.clear();
    side.score = 0;
    side.lName->SetText("");
    side.lScore->SetText("");
    side.lRank->SetText("");
    ShowAvatar(side.sAvatar, "");
  }
  UpdateStatusHealthBar();
}

void InfiniteItemLiveScore::FillPlayer(int index, const PlayerResult& player, bool isEnded) {
  const Side side = SideOf(index);
  // These writes go through the references in Side into the row's own fields, where UpdateData,
  // AskProfile and OnRefreshAvatar read them later.
  side.code = player.code;
  side.facebookID = player.facebookId;
  ShowAvatar(side.sAvatar, player.facebookId);
  side.sFlag->SetForeignSprite(player.country.empty() ? "us" : Utf8Lower(player.country), "unknown_flag");
  const int vip = CachePvp::GetVipFromVipPoint(player.vipPoint);
  side.sVipIcon->object->SetActive(vip > 0);
  if (vip > 0) side.sVipIcon->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
  side.lName->SetForeignText(ShownName(player.name, player.code));
  side.lScore->SetText(GameContext::FormatNumber(player.score));
  side.score = player.score;
  const int rank = RankOf(player.playerLevel);
  side.lRank->SetText(PvpRank::MedalText(rank, player.playerLevel ? player.playerLevel->name : ""));
  // The same rank picks the medal and its text, so a player without a known league gets
  // PVP_rank_0.
  side.sRank->SetSprite(fmt::format("PVP_rank_{}", rank));
  // For a match still running no mark is set, and SetData has already hidden the old ones.
  if (isEnded) ShowResult(index, player);
  side.sShip->SetSprite(AircraftSprite(player));
}

// The marks of an ended match: a loser who left also shows that he quit.
void InfiniteItemLiveScore::ShowResult(int index, const PlayerResult& player) {
  const Side side = SideOf(index);
  switch (player.result) {
    case PlayerResult::WIN:
      SetVisible(gDraw, false);
      SetVisible(side.gWin, true);
      SetVisible(side.gQuit, false);
      return;
    case PlayerResult::LOSE:
      SetVisible(gDraw, false);
      SetVisible(side.gWin, false);
      if (player.state == PlayerResult::OUT) SetVisible(side.gQuit, true);
      return;
    case PlayerResult::DRAWN:
      // The draw mark belongs to the whole row, so the first player's result is enough to set it.
      // A WIN or LOSE of the second player, handled after it, would hide the mark again.
      if (index != 0) return;
      SetVisible(gDraw, true);
      SetVisible(gWinP1, false);
      SetVisible(gWinP2, false);
      return;
    default:
      return;
  }
}

// Applies a push to a row already filled by SetData: clock, scores, marks and bars. The names,
// pictures and ships are not touched.
void InfiniteItemLiveScore::UpdateData(const RoomInfo& room) {
  if (m_RoomInfo) *m_RoomInfo = room;
  ShowTime(room);
  const bool isEnded = room.state == RoomInfo::END;
  // While the match runs no mark may show. Once it has ended they are left to ShowResult, which
  // sets them player by player.
  if (!isEnded)
    for (const Ref<Object>& mark : {gQuitP1, gQuitP2, gWinP1, gWinP2, gDraw})
      SetVisible(mark, false);
  for (const auto& player : room.playerResults) {
    if (!player) continue;
    // Players are matched by code and not by position, so the order in the push does not matter.
    // The test for an empty code keeps a player without a code from matching a side that has none;
    // a player found on neither side is skipped.
    const int index = !codeP1.empty() && player->code == codeP1   ? 0
                      : !codeP2.empty() && player->code == codeP2 ? 1
                                                                  : -1;
    if (index < 0) continue;
    const Side side = SideOf(index);
    // The score is widened before the bonus is added, as the sum may not fit an int: 2147483647 +
    // 100 gives 2147483747 here instead of overflowing.
    side.score = std::int64_t{player->score} + player->scoreBonus;
    side.lScore->SetText(GameContext::FormatNumber(side.score));
    if (isEnded) ShowResult(index, *player);
  }
  UpdateStatusHealthBar();
}

// The leader's bar grows by his share of both scores, as in the match; the other is greyed behind it.
void InfiniteItemLiveScore::UpdateStatusHealthBar() {
  // Leading and trailing are passed separately because a level score is neither: both bars then
  // keep the plain sprite, the back depth and the white colour.
  const auto paint = [](const Ref<Image>& bar, float width, bool leads, bool trails, const char* lead,
                        const char* other) {
    bar->SetWidth(width);
    bar->SetSprite(leads ? lead : other);
    bar->depth = leads ? 11 : 10;
    bar->SetColor(trails ? colorLose : kWhite);
  };
  // The numbers are, in order, the level width, the leader's base, the trailing width and the
  // spread. Both layouts are painted on each call, though only one of them is active in the row.
  const InGamePvP::BarHalves duel = InGamePvP::Halves(scoreP1, scoreP2, 296, 303, 303, 120);
  paint(sHealthBarP1, duel.own, duel.leader > 0, duel.leader < 0, HEALTH_BAR_BLUE_2, HEALTH_BAR_BLUE_1);
  paint(sHealthBarP2, duel.opposing, duel.leader < 0, duel.leader > 0, HEALTH_BAR_RED_2, HEALTH_BAR_RED_1);
  const InGamePvP::BarHalves team = InGamePvP::Halves(scoreTeam1, scoreTeam2, 296, 296, 303, 155);
  paint(sHealthBarTeam1, team.own, team.leader > 0, team.leader < 0, HEALTH_BAR_BLUE_2, HEALTH_BAR_BLUE_1);
  paint(sHealthBarTeam2, team.opposing, team.leader < 0, team.leader > 0, HEALTH_BAR_RED_2, HEALTH_BAR_RED_1);
}

void InfiniteItemLiveScore::ShowInfoP1() {
  AskProfile(codeP1);
}

void InfiniteItemLiveScore::ShowInfoP2() {
  AskProfile(codeP2);
}

// The message does not say whose picture came, so each remembered id is looked up again. Find is
// used here where ShowAvatar uses FindOrRequest, and a player whose picture is still missing keeps
// what he shows.
void InfiniteItemLiveScore::OnRefreshAvatar() {
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (!cache) return;
  for (int index = 0; index < 2; ++index) {
    const Side side = SideOf(index);
    if (side.facebookID.empty()) continue;
    if (const auto picture = cache->Find(side.facebookID)) side.sAvatar->SetPicture(picture);
  }
  for (size_t slot = 0; slot < listFacebookID2v2.size() && slot < listAvatar2v2.size(); ++slot) {
    if (listFacebookID2v2[slot].empty()) continue;
    if (const auto picture = cache->Find(listFacebookID2v2[slot])) listAvatar2v2[slot]->SetPicture(picture);
  }
}

// --- The list ---

void InfiniteListPopupLiveScore::Describe(Schema<InfiniteListPopupLiveScore>& s) {
  s.Base<Component>().Fields(FIELD(lTotalMatch).Required(), FIELD(fxLoading).Required(),
                             FIELD(list).Required(), FIELD(lEmpty), FIELD(enableLog));
  s.Operations(OP(ButtonRefresh), OP(RefreshTableView));
}
REGISTER_COMPONENT(InfiniteListPopupLiveScore);

// The list hears the rooms only while its popup is open.
void InfiniteListPopupLiveScore::OnEnabled() {
  Online().tournament.liveRooms.Add(this, [this](const SCLiveScoreJoin& answer) {
    // Answers with another status are dropped here; a failed request reaches the list through the
    // failed callback in Ask.
    if (answer.status == SCMessage::SUCCESS) OnLoadedListRoom(answer);
  });
  Online().tournament.liveScore.Add(this, [this](const SCLiveScore& push) { OnLoadedRoomInfo(push); });
  // The rooms and their changes are the connection's: once it is lost the list says so in their place, as a
  // restarted server has ended them, and it is asked for again once the game is logged in again.
  Online().account.session.connectionChanged.Add(this, [this] {
    if (!NetManager::Instance().IsOnline()) ShowOffline();
  });
  relogin.Reset();
  Online().account.changed.Add(this, [this] {
    if (relogin.Came()) Ask();
  });
  ShowTotal(0);
  // The request goes out after the subscriptions above, since its answer reaches the list through
  // liveRooms and not through a callback of the request.
  Ask();
}

// The handlers added in OnEnabled hold this component's pointer, so each Add there needs its
// Remove here.
void InfiniteListPopupLiveScore::OnDisabled() {
  Online().tournament.liveRooms.Remove(this);
  Online().tournament.liveScore.Remove(this);
  Online().account.session.connectionChanged.Remove(this);
  Online().account.changed.Remove(this);
}

void InfiniteListPopupLiveScore::ShowOffline() {
  // Without this the wait would run out and ask for the rooms while there is no connection.
  wait2Minutes.Stop();
  list->Clear();
  listRoomInfo.clear();
  dictionaryRoomInfo.clear();
  listRoom2v2Info.clear();
  dictionaryRoom2v2Info.clear();
  lTotalMatch->SetText("");
  fxLoading->SetActive(false);
  // The next list that comes must rebuild the table, since the rows have just been cleared.
  isRefreshing = true;
  ShowWhyEmpty({.kind = ActionFailure::Kind::Offline});
}

void InfiniteListPopupLiveScore::ShowTotal(size_t count) {
  lTotalMatch->SetText(Localize("game_match", {{"total_game", static_cast<int64_t>(count)}}));
}

std::vector<Ref<InfiniteItemLiveScore>> InfiniteListPopupLiveScore::RowsInView() const {
  std::vector<Ref<InfiniteItemLiveScore>> rows;
  for (int index = 0; index < list->Count(); ++index) {
    // An index may have no row, and a row that is not active may still hold the room it last
    // showed, so both are passed over.
    const Ref<Object> row = list->RowAt(index);
    if (row && row->IsActiveSelf()) rows.push_back(row->GetComponent<InfiniteItemLiveScore>());
  }
  return rows;
}

// Gives null for an index outside the list and for one that has no row at the moment.
Ref<InfiniteItemLiveScore> InfiniteListPopupLiveScore::GetItemByDataIndex(int index) const {
  const Ref<Object> row = index >= 0 && index < list->Count() ? list->RowAt(index) : nullptr;
  return row ? row->GetComponent<InfiniteItemLiveScore>() : nullptr;
}

// Takes a whole list of rooms and replaces the kept ones. If the list was waiting for it, the
// table is rebuilt and the wait for the next request starts; otherwise just the first row in view
// is brought up to date.
void InfiniteListPopupLiveScore::OnLoadedListRoom(const SCLiveScoreJoin& answer) {
  const bool is2v2 = Online::Picks().LoadLiveScore == kType2v2;
  // A late answer for another kind, or one without the rooms of this kind, leaves the list waiting.
  if (answer.type != Online::Picks().LoadLiveScore || (is2v2 ? !answer.roomDatas : !answer.rooms)) return;
  fxLoading->SetActive(false);
  // A room id that comes twice keeps the last of its rooms.
  listRoomInfo.clear();
  dictionaryRoomInfo.clear();
  listRoom2v2Info.clear();
  dictionaryRoom2v2Info.clear();
  if (is2v2) {
    for (const auto& room : *answer.roomDatas) {
      if (!room) continue;
      listRoom2v2Info.push_back(room);
      // The vector and the dictionary hold the same record, so a push that finds the room by its
      // id also changes what the vector gives to a row.
      dictionaryRoom2v2Info[room->id] = room;
    }
  } else {
    for (const auto& room : *answer.rooms) {
      if (!room) continue;
      listRoomInfo.push_back(room);
      dictionaryRoomInfo[room->roomId] = room;
    }
  }
  const size_t count = is2v2 ? listRoom2v2Info.size() : listRoomInfo.size();
  ShowTotal(count);
  if (enableLog) Log::Debug("live score: {} rooms", count);
  if (!isRefreshing) {
    // Unasked: the first row in view takes its room's new state, and nothing else moves.
    const std::vector<Ref<InfiniteItemLiveScore>> rows = RowsInView();
    if (rows.empty()) return;
    const Ref<InfiniteItemLiveScore>& first = rows.front();
    if (is2v2 && first->Room2v2()) {
      const auto found = dictionaryRoom2v2Info.find(first->Room2v2()->id);
      if (found != dictionaryRoom2v2Info.end()) first->SetData2v2(found->second, -1);
    } else if (!is2v2 && first->Room()) {
      const auto found = dictionaryRoomInfo.find(first->Room()->roomId);
      if (found != dictionaryRoomInfo.end()) first->SetData(found->second, -1);
    }
    return;
  }
  if (is2v2)
    InitTableView2v2(listRoom2v2Info);
  else
    InitTableView(listRoomInfo);
  // The label may still hold the reason of an earlier failure from ShowWhyEmpty, so the plain text
  // for no matches is set again before the label can show.
  if (const Ref<Label> why = lEmpty ? lEmpty->GetComponent<Label>() : nullptr) why->SetTerm("live_none");
  SetVisible(lEmpty, count == 0);
  isRefreshing = false;
  // The former wait is stopped first, so that a refresh by hand does not leave two of them running
  // side by side.
  wait2Minutes.Stop();
  wait2Minutes = StartRoutine(Wait2Minutes());
}

void InfiniteListPopupLiveScore::InitTableView(const std::vector<std::shared_ptr<RoomInfo>>& rooms) {
  // The callers here pass listRoomInfo itself, and assigning a vector to itself leaves it
  // unchanged. The callback reads the member and not the parameter, because the list may call it
  // again after this method has returned, when it reuses a row.
  listRoomInfo = rooms;
  list->Show<InfiniteItemLiveScore>(listRoomInfo.size(), [this](InfiniteItemLiveScore& row, int index) {
    row.SetData(listRoomInfo.at(index), -1);
  });
}

void InfiniteListPopupLiveScore::InitTableView2v2(
    const std::vector<std::shared_ptr<CoopPvPRoomData>>& rooms) {
  listRoom2v2Info = rooms;
  list->Show<InfiniteItemLiveScore>(listRoom2v2Info.size(), [this](InfiniteItemLiveScore& row, int index) {
    row.SetData2v2(listRoom2v2Info.at(index), -1);
  });
}

// Builds the table again from the rooms already kept, without asking the server.
void InfiniteListPopupLiveScore::RefreshTableView() {
  if (Online::Picks().LoadLiveScore == kType2v2)
    InitTableView2v2(listRoom2v2Info);
  else
    InitTableView(listRoomInfo);
}

// Applies the change of one room in two steps. The row that shows it, if one is in view, is
// redrawn; then the kept record is changed, so that a room out of view appears with its new state
// when the list next fills a row with it. A room that is not in the dictionary is not added.
void InfiniteListPopupLiveScore::OnLoadedRoomInfo(const SCLiveScore& push) {
  if (push.status != SCMessage::SUCCESS) return;
  if (Online::Picks().LoadLiveScore == kType2v2) {
    if (!push.roomData) return;
    const CoopPvPRoomData& room = *push.roomData;
    for (const Ref<InfiniteItemLiveScore>& row : RowsInView()) {
      if (!row->Room2v2() || row->Room2v2()->id != room.id) continue;
      row->UpdateData2v2(room);
      break;
    }
    const auto found = dictionaryRoom2v2Info.find(room.id);
    if (found == dictionaryRoom2v2Info.end()) return;
    found->second->state = room.state;
    found->second->teams = room.teams;
    found->second->remainTime = room.remainTime;
    return;
  }
  if (!push.room) return;
  const RoomInfo& room = *push.room;
  for (const Ref<InfiniteItemLiveScore>& row : RowsInView()) {
    if (!row->Room() || row->Room()->roomId != room.roomId) continue;
    row->UpdateData(room);
    break;
  }
  const auto found = dictionaryRoomInfo.find(room.roomId);
  if (found == dictionaryRoomInfo.end()) return;
  // This is usually the record that the row in view has just updated, and then the copies change
  // nothing. They count when no row shows the room.
  RoomInfo& kept = *found->second;
  kept.state = room.state;
  kept.playerResults = room.playerResults;
  kept.map = room.map;
  kept.timeRemaining = room.timeRemaining;
}

void InfiniteListPopupLiveScore::ButtonRefresh() {
  // While a request to join is still unanswered, another tap, or the wait running out, asks for
  // nothing more.
  if (Online::IsWaiting(Events::LIVE_SCORE_JOIN)) return;
  Ask();
}

// The list waits for the whole list until one comes, also after a failure: a late answer still fills it,
// and Refresh asks again.
void InfiniteListPopupLiveScore::Ask() {
  list->Clear();
  SetVisible(lEmpty, false);
  // No count until the list has come: one that could not be asked for has none.
  lTotalMatch->SetText("");
  // Set before the request goes out, so that its answer is taken as the awaited list and rebuilds
  // the table.
  isRefreshing = true;
  const int type = Online::Picks().LoadLiveScore;
  fxLoading->SetActive(IsKnownType(type));
  if (!IsKnownType(type)) return;
  // Only failure is handled here. The rooms themselves come through the liveRooms subscription
  // made in OnEnabled.
  Online::Act(this, CSLiveScoreJoin{.type = type}, {.failed = [this](const ActionFailure& failure) {
                fxLoading->SetActive(false);
                ShowFailure(failure);
                ShowWhyEmpty(failure);
              }});
}

// Where the list would be, why it is empty: no match runs, or the server could not be asked.
void InfiniteListPopupLiveScore::ShowWhyEmpty(const ActionFailure& failure) {
  const Ref<Label> why = lEmpty ? lEmpty->GetComponent<Label>() : nullptr;
  // A refusal puts no text in the list's place; Ask has already handed it to ShowFailure. The
  // label is optional in the scene, so it may also be missing.
  if (!why || failure.kind == ActionFailure::Kind::Refused) return;
  why->SetTerm(failure.kind == ActionFailure::Kind::Offline ? "notifi_pvp_disconnect_server"
                                                            : "msg_server_not_answering");
  lEmpty->SetActive(true);
}

Routine InfiniteListPopupLiveScore::Wait2Minutes() {
  // Waits once and ends. The list that answers the request starts the next wait in
  // OnLoadedListRoom, which keeps the refresh going while the answers come.
  co_await RealSeconds(kRefreshSeconds);
  ButtonRefresh();
}

}  // namespace korvane
