// The 2v2 layout of the match result: both teams with their verdicts and totals, the four pilots ranked by
// score with their season points and stakes, the own row marked, and the rematch that the two teammates
// answer. It lays itself out from the stored room whenever the result screen shows it.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/coop/coop_texts.h"
#include "social/pvp/pvp_faces.h"
#include "social/pvp/win_lose_pvp.h"

namespace korvane {
namespace {

// A slot is 2 * row + place, so slots 0 and 1 are the upper team and 2 and 3 the lower one. The
// lists kept for each pilot are read with at(), so the layout has to fill four entries in them.
constexpr int kSlots = 4;
// Medals of the rotating event for a win and for a loss; CreditRotateEvent decides in which
// rotations they are paid.
constexpr int kRotateWin = 20;
constexpr int kRotateLoss = 10;
constexpr float kToastSeconds = 1.31f;
constexpr float kFailureSeconds = 1.5f;
constexpr float kToastDelay = 0.1f;
constexpr char kDefaultAvatar[] = "avatar_default";
constexpr char kUnknownFlag[] = "unknown_flag";

USES_ASSETS("term", "victory", "defeat", "draw", "season_score", "result_gold", "id_key", "ready", "quit",
            "msg_your_teammate_out", "notifi_pvp_disconnect_server");
USES_ASSETS("sprite", "status_laber_ready", "status_laber_quit", "2v2rank_{1..4}", "Icon__VIP_{0..14}",
            "RE_medal_{D,W}_0", kDefaultAvatar, kUnknownFlag);

using Member = std::shared_ptr<CoopPvPPlayerData>;

// Null unless the room has exactly two teams, which lets callers index teams 0 and 1 without a
// check of their own. The pointer leads into the shared online state, so take it anew in each
// handler instead of keeping it.
const CoopPvPRoomData* StoredRoom() {
  const auto& notice = Online().coop.room;
  return notice && notice->data && notice->data->teams.size() == 2 ? &*notice->data : nullptr;
}

}  // namespace

// Keeps two numberings apart. A team index is the server's order in the room, a row is the place
// on the screen, and Build maps one to the other by the verdict. After Build, rematch answers and
// avatar news change single slots without laying the whole screen out again.
class WinLosePvP2v2 : public Component {
 public:
  static constexpr const char* STATUS_READY = "status_laber_ready";
  static constexpr const char* STATUS_QUIT = "status_laber_quit";

  static void Describe(Schema<WinLosePvP2v2>& s) {
    s.Base<Component>().Fields(
        FIELD(lTime2v2).Required(), FIELD(listLabelTitleTeam).Required(),
        FIELD(listLabelReasonTeam).Required(), FIELD(listLabelScoreTeam).Required(),
        FIELD(listLabelName).Required(), FIELD(listLabelNameClan).Required(), FIELD(listLabelID).Required(),
        FIELD(listLabelSeasonScore).Required(), FIELD(listLabelScorePlayer).Required(),
        FIELD(listLabelStatusPlayers).Required(), FIELD(listSpriteRankPlayer).Required(),
        FIELD(listFlagPlayers).Required(), FIELD(listVipIconPlayers).Required(),
        FIELD(listBarScorePlayers).Required(), FIELD(listSpriteStatusPlayers).Required(),
        FIELD(listSpriteBackgroundMe).Required(), FIELD(listAvatarPlayers).Required(),
        FIELD(buttonRematchActive).Required(), FIELD(buttonRematchDeactive).Required(),
        FIELD(gRewardEventRotate2V2).Required(), FIELD(sIcon2V2).Required(), FIELD(lnumReward2V2).Required());
    s.Operations(OP(ClickButtonRematch), OP(ClickButtonRematchDeactive), OP(ShowInfoP1Team1),
                 OP(ShowInfoP2Team1), OP(ShowInfoP1Team2), OP(ShowInfoP2Team2), OP(ClickButtonBack));
  }

  // Answers that came before this subscription are not lost, because Build replays the ones that
  // the online state has kept. Without a room Build changes nothing on the screen and just the log
  // tells of it.
  void OnEnabled() override {
    Online().coop.rematch.Add(this, [this](const SCCoopPvPRematch& answer) { OnSCCoopPvPRematch(answer); });
    Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
    if (!Build()) Log::Info("The 2v2 result has no room to show");
  }
  // Both handlers hold a bare pointer to this component, so they have to go when the screen does.
  void OnDisabled() override {
    Online().coop.rematch.Remove(this);
    Messages::UnsubscribeAll(this);
  }

  // The order matters: clear the marks of an earlier match, settle the stake, draw the two rows,
  // then replay the rematch answers, which stamp over what was drawn. Returns false before
  // touching any label when there is no room.
  bool Build() {
    const CoopPvPRoomData* room = StoredRoom();
    if (!room) return false;
    // An ended room carries what its clock had left when the match ended.
    const int64_t left = std::clamp<int64_t>(room->remainTime, 0, std::max(room->playTime, 0));
    // With a playTime of 180 and a remainTime of 50 the match took 130. A remainTime of 200 counts
    // as 180 and gives 0 played, and a negative one counts as 0 and gives 180. The inner max keeps
    // the clamp's upper bound from falling below its lower one, which std::clamp does not allow.
    lTime2v2->SetText(PlayedTimeText(room->playTime, room->playTime - static_cast<int>(left)));
    // ShowMember and ShowStatus turn these marks on but not off, so without this loop a second
    // match would show the own row, stamps and pictures of the first.
    for (int slot = 0; slot < kSlots; ++slot) {
      listSpriteBackgroundMe.at(slot)->SetActive(false);
      listSpriteStatusPlayers.at(slot)->object->SetActive(false);
      listAvatarPlayers.at(slot)->SetSprite(kDefaultAvatar);
      // An id left here would let OnRefreshAvatar put an earlier pilot's picture into this slot.
      facebookIds.at(slot).clear();
    }
    // CreditRotateEvent brings the badge back when this pass credits medals. Showing an already
    // settled room again credits none, and the badge stays hidden.
    gRewardEventRotate2V2->SetActive(false);
    std::vector<int> scores;
    for (const auto& team : room->teams)
      for (const Member& member : team->members)
        scores.push_back(member->score);

    // The indices come from the server. OwnTeam forces the team into 0 or 1, while MemberAt gives
    // null for a place that the team lacks, so mine and teammate are both tested before use.
    const auto& own = room->teams.at(OwnTeam());
    const Member mine = MemberAt(*own, Online().coop.myIndex);
    const Member teammate = MemberAt(*own, Online().coop.myTeammateIndex);
    // Assigned afresh rather than just raised, so that a teammate who left an earlier match does
    // not block the rematch of this one.
    isTeammateOut = teammate && teammate->state == CoopPvPPlayerData::STATE_OUT;
    // The button is offered first and taken back below, either for a teammate who is out or by a
    // replayed answer.
    ShowRematch(true);
    // Without an own member the stake counts as 0: no gold comes back, yet the room is still
    // settled and its medals are credited.
    PayOut(*room, own->result, mine ? mine->goldBet : 0);
    // The room's end carries the season as the match left it.
    if (mine && mine->player && mine->player->pvP2vs2SeasonData)
      CachePvp::SetPvP2vs2SeasonData(mine->player->pvP2vs2SeasonData);
    // Follows the gold and the season stored above, so an update that reads them finds the values
    // after the match.
    PvpUtil::SendUpdatePlayer("WinLosePVP", "");
    if (isTeammateOut) {
      ShowStatus(TeammateSlot(own->result), STATUS_QUIT, "quit");
      ShowRematch(false);
    }

    // Highest first and across both teams, since a pilot's place and bar are measured against all
    // the pilots of the match and not just his own team.
    std::ranges::sort(scores, std::greater<>());
    for (int teamAt = 0; teamAt < 2; ++teamAt) {
      const CoopPvPTeamData& team = *room->teams.at(teamAt);
      // The winner takes the upper row and the loser the lower one, whatever their index; a draw
      // keeps the server's order. If team 0 lost and team 1 won, team 1 stands in row 0 and team 0
      // in row 1. TeammateSlot and OwnSlot repeat this mapping, so the three must change together.
      const int row = team.result == CoopPvPTeamData::WIN    ? 0
                      : team.result == CoopPvPTeamData::LOSE ? 1
                                                             : teamAt;
      const char* title = team.result == CoopPvPTeamData::WIN    ? "victory"
                          : team.result == CoopPvPTeamData::LOSE ? "defeat"
                                                                 : "draw";
      listLabelTitleTeam.at(row)->SetTerm(title);
      const std::string_view reason = CoopEndReason(team, *room->teams.at(1 - teamAt), row);
      // An empty reason has no term to look up, and writing an empty text also removes the reason
      // of an earlier match.
      if (reason.empty()) {
        listLabelReasonTeam.at(row)->SetText("");
      } else {
        listLabelReasonTeam.at(row)->SetTerm(reason);
      }
      listLabelScoreTeam.at(row)->SetText(GameContext::FormatNumber(team.score));
      // Shared ownership keeps the teams as they were drawn, so a tap on a pilot opens the profile
      // seen on the screen even after the stored room has been replaced.
      rowTeams.at(row) = room->teams.at(teamAt);
      // The limit of two keeps a longer team from running into the next row's slots. The second
      // pilot of the lower row gets slot 2 * 1 + 1 = 3.
      for (int at = 0; at < std::ssize(team.members) && at < 2; ++at)
        ShowMember(2 * row + at, *team.members.at(at), team.result, scores);
    }
    // A teammate who answered before this screen opened.
    for (const auto& answer : Online().coop.rematchesHeard)
      OnSCCoopPvPRematch(*answer);
    return true;
  }

  // Checks the connection, then the stake, and hides the active button before it sends, so that a
  // second tap cannot ask twice while the answer is on its way.
  void ClickButtonRematch() {
    if (!NetManager::Instance().IsOnline())
      return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
    // HasStake has already opened the gold popup when it returns false, so nothing more is told
    // here.
    if (!HasStake()) return;
    ShowRematch(false);
    // A refusal is told by the answer's handler, which also gives the button back.
    Online::Act(this, CSCoopPvPRematch{.type = CSCoopPvPRematch::TYPE_REMATCH},
                {.failed = [this](const ActionFailure& failure) {
                  if (failure.kind == ActionFailure::Kind::Refused) return;
                  ShowFailure(failure);
                  // The teammate may have left while the request was out; the button then stays
                  // away.
                  if (!isTeammateOut) ShowRematch(true);
                }});
  }

  // Sends nothing by itself. With the stake at hand and the teammate still there it swaps the
  // active button back in, and the next tap on that one asks for the rematch.
  void ClickButtonRematchDeactive() {
    if (!HasStake()) return;
    if (!isTeammateOut) return ShowRematch(true);
    PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_your_teammate_out"), false, kToastSeconds,
                                           kToastDelay);
  }

  // The result screen's own way back, which refuses the rematch.
  void ClickButtonBack() {
    if (const Ref<WinLosePvP> screen = object->GetComponentInParent<WinLosePvP>()) screen->OnClickBtnBack();
  }

  // The team numbers in these four names are rows on the screen and not the server's indices.
  // After a win of the server's team 1, ShowInfoP1Team1 opens the first pilot of that team.
  void ShowInfoP1Team1() { ShowProfile(0, 0); }
  void ShowInfoP2Team1() { ShowProfile(0, 1); }
  void ShowInfoP1Team2() { ShowProfile(1, 0); }
  void ShowInfoP2Team2() { ShowProfile(1, 1); }

 private:
  // Takes any index, -1 included, and gives null for one outside the team. The pointer returned
  // shares ownership, so the member outlives a change of the stored room.
  static Member MemberAt(const CoopPvPTeamData& team, int at) {
    return at >= 0 && at < std::ssize(team.members) ? team.members.at(at) : nullptr;
  }

  // The stake of a won or drawn match comes back, once for each room, however often the server tells its end
  // (it tells it again until this screen has loaded). The server's stake below nothing pays nothing, and the
  // gold stops at the most that it holds.
  void PayOut(const CoopPvPRoomData& room, int result, int goldBet) {
    // A room without an id cannot be told from another one, so it pays nothing at all.
    if (room.id.empty() || SettledMatches::Holds(room.id)) return;
    // Noted before anything is credited, so that a second call for the same room made from here on
    // ends at the check above.
    SettledMatches::Add(room.id);
    // Stands before the gold and apart from it: a loss or a stake of 0 can still earn medals. The
    // settled check above limits it to one credit for a room.
    CreditRotateEvent(result);
    // With a stake of 500, a win hands back 1000, the stake and as much again, a draw hands back
    // 500 and a loss 0. A negative goldBet counts as 0.
    const int stake = std::max(goldBet, 0);
    const int back = result == CoopPvPTeamData::WIN     ? BoundedSum(stake, stake)
                     : result == CoopPvPTeamData::DRAWN ? stake
                                                        : 0;
    if (back > 0)
      CachePvp::SetGold(BoundedSum(CachePvp::GetGold(), back), Why_SourceSink::Pvp2v2,
                        Where_SourceSink::EndGame);
  }

  // The medals credited show on the screen's badge, at the full amount even where the mission takes less.
  void CreditRotateEvent(int result) {
    using Kind = GameContext::RotateEventEnum;
    constexpr RotateEventMissionType kMission = RotateEventMissionType::OnlineMode;
    if (!SornCacheGame::IsInRotateEvent()) return;
    const bool won = result == CoopPvPTeamData::WIN;
    // A win is noted in every rotation, credited or not.
    if (won) Log::Error("2v2Win");
    // Looks at the progress before the credit: at 95 of 100 a win still passes and the badge says
    // 20, while at 100 there is neither credit nor badge.
    if (SornCacheGame::GetRotateEventMissionProgress(kMission) >=
        SornCacheGame::GetRotateEventMissionMaxProgress(kMission))
      return;
    const Kind kind = GameContext::RotateEventType();
    // A win earns medals in the Wing and the Drone rotation, a loss in the Drone rotation alone,
    // and a draw earns none.
    if (won && (kind == Kind::Wing || kind == Kind::Drone)) {
      ShowRotateCredit(kind == Kind::Wing ? "RE_medal_W_0" : "RE_medal_D_0", kRotateWin);
    } else if (result == CoopPvPTeamData::LOSE && kind == Kind::Drone) {
      Log::Error("2v2Lose");
      ShowRotateCredit("RE_medal_D_0", kRotateLoss);
    }
  }

  // The server's index of the player's team, which may be any number, as one of the room's two.
  static int OwnTeam() { return std::clamp(Online().coop.myTeamIndex, 0, 1); }

  void ShowRotateCredit(std::string_view medal, int amount) {
    SornCacheGame::AddRotateEventResourcesCollected(RotateEventMissionType::OnlineMode, amount);
    sIcon2V2->SetSprite(medal);
    lnumReward2V2->SetText(fmt::format("x {}", amount));
    gRewardEventRotate2V2->SetActive(true);
  }

  // Where the teammate stands on the screen.
  static int TeammateSlot(int result) {
    const int index = Online().coop.myIndex;
    // The answer -1 means no slot, and ShowStatus ignores it.
    if (index != 0 && index != 1) return -1;
    if (result == CoopPvPTeamData::WIN) return index == 0 ? 1 : 0;
    if (result == CoopPvPTeamData::LOSE) return index == 0 ? 3 : 2;
    // A draw keeps the server's rows: for team 1 and own index 0 the teammate stands in slot 2 * 1
    // + 1 = 3.
    return 2 * OwnTeam() + (index == 0 ? 1 : 0);
  }
  // The own counterpart of TeammateSlot, on the same rows: index 1 gives slot 1 after a win and
  // slot 3 after a loss, and after a draw in team 1 also slot 3.
  static int OwnSlot(int result) {
    if (result == CoopPvPTeamData::WIN) return Online().coop.myIndex;
    if (result == CoopPvPTeamData::LOSE) return Online().coop.myIndex + 2;
    return Online().coop.myIndex + 2 * OwnTeam();
  }

  // Fills one slot; a member without a player record leaves it as it stands. The scores must be
  // the sorted list of the whole match, since place and bar are taken from it.
  void ShowMember(int slot, const CoopPvPPlayerData& member, int result, const std::vector<int>& scores) {
    if (!member.player) return;
    const Pvp::Player& player = *member.player;
    // The own row is found by the player's code, so the mark does not depend on the indices that
    // the server sent.
    if (player.code == CachePvp::Code()) listSpriteBackgroundMe.at(slot)->SetActive(true);
    listLabelName.at(slot)->SetForeignText(PvpFaces::DisplayName(player));
    // A pilot without a clan shows none, on whichever team he is.
    listLabelNameClan.at(slot)->SetForeignText(player.playerClan ? player.playerClan->name : "");
    listLabelID.at(slot)->SetText(fmt::format("{}: {}", Localize("id_key"), player.code));
    // A gain of 12 shows as (+12) in green. A loss shows in red, and that branch adds no sign of
    // its own because the number brings its minus. Zero counts as a gain.
    const int points = member.seasonScoreRewards;
    const std::string mark = points >= 0
                                 ? fmt::format(" [00ff00](+{})[-]    ", GameContext::FormatNumber(points))
                                 : fmt::format(" [ff0000]({})[-]    ", GameContext::FormatNumber(points));
    if (player.pvP2vs2SeasonData) {
      // One who left loses his stake, whatever his team did without him.
      const int own = member.state == CoopPvPPlayerData::STATE_OUT ? CoopPvPTeamData::LOSE : result;
      // A bet of 500 reads +500 for a win, -500 for a loss and +0 for a draw. The win shows the
      // gain alone, while PayOut hands back 1000 because that includes the stake.
      const std::string stake =
          own == CoopPvPTeamData::WIN    ? ": +" + GameContext::FormatNumber(member.goldBet)
          : own == CoopPvPTeamData::LOSE ? ": -" + GameContext::FormatNumber(member.goldBet)
                                         : std::string(": +0");
      listLabelSeasonScore.at(slot)->SetText(fmt::format(
          "{}: {}{}{}{}", Localize("season_score"),
          GameContext::FormatNumber(player.pvP2vs2SeasonData->score), mark, Localize("result_gold"), stake));
    }
    std::string score = GameContext::FormatNumber(member.score);
    // The bonus is written behind the score and not added to it.
    if (member.scoreBonus > 0)
      score += fmt::format("[3BFF00](+{})[-]", GameContext::FormatNumber(member.scoreBonus));
    listLabelScorePlayer.at(slot)->SetText(score);
    listFlagPlayers.at(slot)->SetForeignSprite(
        player.country.empty() ? kUnknownFlag : Utf8Lower(player.country), kUnknownFlag);
    // Level 0 has no icon. The sprites count from 0, so level 1 shows Icon__VIP_0 and level 15
    // would be the last with a picture.
    const int vip = CachePvp::GetVipFromVipPoint(player.vip);
    listVipIconPlayers.at(slot)->object->SetActive(vip > 0);
    if (vip > 0) listVipIconPlayers.at(slot)->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
    if (!player.facebookId.empty()) {
      // Kept even when the picture is not there yet: OnRefreshAvatar later looks it up by this id.
      // Until then the slot shows the default avatar that Build has set.
      facebookIds.at(slot) = player.facebookId;
      const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
      if (const auto picture = cache ? cache->FindOrRequest(player.facebookId) : nullptr)
        listAvatarPlayers.at(slot)->SetPicture(picture);
    }
    listSpriteRankPlayer.at(slot)->SetSprite(fmt::format("2v2rank_{}", CoopPlace(scores, member.score)));
    listBarScorePlayers.at(slot)->SetWidth(static_cast<float>(CoopBarWidth(scores, member.score)));
  }

  // A slot outside 0 to 3 is ignored, which is how an unknown teammate index ends without a stamp.
  void ShowStatus(int slot, const char* stamp, std::string_view term) {
    if (slot < 0 || slot >= kSlots) return;
    listSpriteStatusPlayers.at(slot)->SetSprite(stamp);
    listSpriteStatusPlayers.at(slot)->object->SetActive(true);
    listLabelStatusPlayers.at(slot)->SetTerm(term);
  }

  // Exactly one of the two buttons is shown at a time, so they must be switched through here
  // together.
  void ShowRematch(bool offered) {
    buttonRematchActive->SetActive(offered);
    buttonRematchDeactive->SetActive(!offered);
  }

  // Reads the gold and the room at each tap, since the gold may have changed while the screen was
  // open. When it falls short this also opens the popup for more gold. Without a room or an own
  // member the stake needed is 0.
  bool HasStake() const {
    const CoopPvPRoomData* room = StoredRoom();
    const auto& own = room ? room->teams.at(OwnTeam()) : nullptr;
    const Member mine = own ? MemberAt(*own, Online().coop.myIndex) : nullptr;
    if (CachePvp::GetGold() >= (mine ? mine->goldBet : 0)) return true;
    PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gold);
    return false;
  }

  // Runs for live answers and for those that Build replays, so it must rely on nothing but the
  // stored room and the fields that Build has already set.
  void OnSCCoopPvPRematch(const SCCoopPvPRematch& answer) {
    const CoopPvPRoomData* room = StoredRoom();
    if (!room) return;
    const int result = room->teams.at(OwnTeam())->result;
    // The toast is shown for any refusal, but the button comes back just for the player's own and
    // while the teammate is still there.
    if (answer.status != SCMessage::SUCCESS) {
      PopupManagerOrlen::ShowTextNotifiToast(RefusalToast(answer), false, kFailureSeconds, kToastDelay);
      if (answer.code == CachePvp::Code() && !isTeammateOut) ShowRematch(true);
      return;
    }
    // The teammate's code is kept as a number and the answer carries text, hence the conversion.
    // An answer with neither the teammate's nor the own code changes nothing.
    if (answer.code == std::to_string(Online().coop.myTeammateCode)) {
      if (answer.type != CSCoopPvPRematch::TYPE_NOT_REMATCH) {
        ShowStatus(TeammateSlot(result), STATUS_READY, "ready");
      } else {
        // From here on a tap on the disabled button tells that the teammate is gone, and a failed
        // request no longer gives the active button back.
        isTeammateOut = true;
        ShowRematch(false);
        ShowStatus(TeammateSlot(result), STATUS_QUIT, "quit");
      }
      Log::Debug("my team index : {}", Online().coop.myTeamIndex);
      Log::Debug("my team result : {}", result);
      Log::Debug("my index : {}", Online().coop.myIndex);
    } else if (answer.code == CachePvp::Code()) {
      ShowStatus(OwnSlot(result), STATUS_READY, "ready");
      ShowRematch(false);
    }
  }

  // Does nothing before the first Build, when the row has no team yet, or for a place that the
  // team lacks.
  void ShowProfile(int row, int at) {
    const auto& team = rowTeams.at(row);
    const Member member = team ? MemberAt(*team, at) : nullptr;
    if (member && member->player) PopupManager::ShowProfilePopup(member->player);
  }

  // Uses Find and not FindOrRequest: ShowMember has already asked for the pictures, and this picks
  // up those that have arrived.
  void OnRefreshAvatar() {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (!cache) return;
    for (int slot = 0; slot < kSlots; ++slot)
      if (const auto picture = facebookIds.at(slot).empty() ? nullptr : cache->Find(facebookIds.at(slot)))
        listAvatarPlayers.at(slot)->SetPicture(picture);
  }

  Ref<Label> lTime2v2;
  // The three lists for teams are indexed by row, with 0 the upper one.
  std::vector<Ref<Label>> listLabelTitleTeam;
  std::vector<Ref<Label>> listLabelReasonTeam;
  std::vector<Ref<Label>> listLabelScoreTeam;
  // This list and the others down to the avatars are indexed by slot.
  std::vector<Ref<Label>> listLabelName;
  std::vector<Ref<Label>> listLabelNameClan;
  std::vector<Ref<Label>> listLabelID;
  std::vector<Ref<Label>> listLabelSeasonScore;
  std::vector<Ref<Label>> listLabelScorePlayer;
  std::vector<Ref<Label>> listLabelStatusPlayers;
  std::vector<Ref<Image>> listSpriteRankPlayer;
  std::vector<Ref<Image>> listFlagPlayers;
  std::vector<Ref<Image>> listVipIconPlayers;
  std::vector<Ref<Image>> listBarScorePlayers;
  std::vector<Ref<Image>> listSpriteStatusPlayers;
  std::vector<Ref<Object>> listSpriteBackgroundMe;
  std::vector<Ref<Image>> listAvatarPlayers;
  Ref<Object> buttonRematchActive;
  Ref<Object> buttonRematchDeactive;
  // The rotating event's medals that the match credited.
  Ref<Object> gRewardEventRotate2V2;
  Ref<Image> sIcon2V2;
  Ref<Label> lnumReward2V2;

  // Set by Build from the room and by a teammate's refusal; while it holds, no failed or refused
  // request offers the rematch again.
  bool isTeammateOut = false;
  // The id whose picture the slot is to show, empty when the pilot has none.
  std::array<std::string, kSlots> facebookIds;
  // The teams of the upper and the lower row.
  std::array<std::shared_ptr<CoopPvPTeamData>, 2> rowTeams;
};
REGISTER_COMPONENT(WinLosePvP2v2);

}  // namespace korvane
