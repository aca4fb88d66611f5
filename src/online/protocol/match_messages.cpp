#include "online/protocol/match_messages.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "core/event_name.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/base/lookup.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/pvp_data_helper.h"
#include "online/pvp_screens.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

USES_ASSETS("term", "msg_you_have_invited_to_friend", "msg_invite_user_offline", "msg_invite_user_busy",
            "msg_invite_server_maintain", "msg_invite_duplicate_invite", "msg_invite_timeout",
            "msg_invite_declined", "msg_invite_ended");

constexpr float kSuccessSeconds = 1.31f;
constexpr float kFailureSeconds = 1.5f;
constexpr float kToastDelay = 0.1f;
// The invitation popup's kind for a friend's challenge.
constexpr int kFriendDuel = 1;

void Notice(std::string_view term, bool success) {
  PopupsByName::Notify(Localize(term), success, success ? kSuccessSeconds : kFailureSeconds, kToastDelay);
}

// The first player of the list who is not the player himself.
std::shared_ptr<Pvp::Player> OtherOf(const std::vector<std::shared_ptr<Pvp::Player>>& players) {
  const std::string own = CachePvp::Code();
  const auto found =
      std::ranges::find_if(players, [&](const auto& player) { return player && player->code != own; });
  return found == players.end() ? nullptr : *found;
}

// The opponent as his result names him, for an end that the game no longer holds the opponent of: one told
// again after a restart, whose result screen shows his card.
std::shared_ptr<Pvp::Player> OpponentOf(const PlayerResult& result) {
  return std::make_shared<Pvp::Player>(Pvp::Player{.code = result.code,
                                                   .name = result.name,
                                                   .country = result.country,
                                                   .facebookId = result.facebookId,
                                                   .appCenterId = result.appCenterId,
                                                   .playerLevel = result.playerLevel,
                                                   .vip = result.vipPoint});
}

}  // namespace

DEFINE_REQUEST(CSPlayerOut, PLAYER_OUT);
DEFINE_REQUEST(CSCoopPvPPlayerOut, COOP_PVP_OUT);
DEFINE_REQUEST(CSFindOpponent, FIND_OPPONENT, FIELD(goldBet), FIELD(spaceship), FIELD(waveCacheIndex),
               FIELD(waveCacheData), FIELD(type), CONSTANT(TYPE_PVP), CONSTANT(TYPE_MEGA),
               CONSTANT(TYPE_2V2));
DEFINE_REQUEST(CSCancelFindOpponent, CANCEL_FIND_OPPONENT, FIELD(type));
DEFINE_REQUEST(CSConfirmOpponentFindingNotify, CONFIRM_OPPONENT_FINDING_NOTIFY, FIELD(confirm), FIELD(gold),
               FIELD(token), FIELD(spaceship), FIELD(waveCacheIndex), FIELD(waveCacheData), FIELD(type),
               CONSTANT(ACCEPT), CONSTANT(DENIED), CONSTANT(TYPE_PVP), CONSTANT(TYPE_MEGA));
DEFINE_REQUEST(CSPvPConfirm, PVP_INVITE_CONFIRM, FIELD(confirm), FIELD(code), FIELD(spaceship),
               FIELD(waveCacheIndex), FIELD(waveCacheData), CONSTANT(ACCEPT), CONSTANT(DENIED));
DEFINE_REQUEST(CSScore, SCORE, FIELD(score), FIELD(scoreBonus), FIELD(wave), FIELD(datas));
DEFINE_REQUEST(CSPlayerDied, PLAYER_DIED);
DEFINE_REQUEST(CSPlayerExit, PLAYER_EXIT);
DEFINE_REQUEST(CSPlayerWin, PLAYER_WIN);
DEFINE_REQUEST(CSReplay, REPLAY);

DEFINE_RESPONSE(SCFindOpponent, FIND_OPPONENT, FIELD(players), FIELD(timeout), FIELD(winEloPoint),
                FIELD(drawEloPoint), FIELD(loseEloPoint), FIELD(bet), FIELD(type), CONSTANT(TYPE_PVP),
                CONSTANT(TYPE_MEGA));
DEFINE_RESPONSE(SCCancelFindOpponent, CANCEL_FIND_OPPONENT, FIELD(type));
DEFINE_RESPONSE(SCOpponentWaitingNotify, OPPONENT_FINDING_NOTIFY, FIELD(token), FIELD(player), FIELD(flag),
                FIELD(gold), FIELD(type), CONSTANT(FLAG_ON), CONSTANT(FLAG_OFF), CONSTANT(TYPE_PVP),
                CONSTANT(TYPE_MEGA));
DEFINE_RESPONSE(SCConfirmOpponentFidingNotify, CONFIRM_OPPONENT_FINDING_NOTIFY, FIELD(type),
                CONSTANT(RIVAL_BUSY), CONSTANT(TIMEOUT), CONSTANT(DENIED_SUCCESS), CONSTANT(ACCEPT_SUCESS),
                CONSTANT(MATCH_ENDED));
DEFINE_RESPONSE(SCWaitForReady, WAIT_FOR_READY, FIELD(roomId), FIELD(delayTime), FIELD(map), FIELD(players),
                FIELD(playTime), FIELD(waveCacheIndex), FIELD(waveCacheData));
DEFINE_RESPONSE(SCPlayerReady, PLAYER_READY);
DEFINE_RESPONSE(SCStartGame, START_GAME, FIELD(roomId), FIELD(playTime), FIELD(info));
DEFINE_RESPONSE(SCScore, SCORE, FIELD(code), FIELD(score), FIELD(scoreBonus), FIELD(wave), FIELD(datas),
                CONSTANT(INVALID_REQUEST));
DEFINE_RESPONSE(SCPlayerDied, PLAYER_DIED, FIELD(code));
DEFINE_RESPONSE(SCPlayerOut, PLAYER_OUT, CONSTANT(NOT_LOGGED_IN), CONSTANT(NOT_IN_ROOM),
                CONSTANT(OUT_WAIT_FOR_READY_SUCCESS), CONSTANT(OUT_START_SUCCESS),
                CONSTANT(INVALID_GAME_STATE), FIELD(player));
DEFINE_RESPONSE(SCPlayerExit, PLAYER_EXIT, FIELD(code));
DEFINE_RESPONSE(SCPlayerWin, PLAYER_WIN);
DEFINE_RESPONSE(SCEndGame, END_GAME, FIELD(roomId), FIELD(infos), FIELD(type), FIELD(playedSeconds));
DEFINE_RESPONSE(SCReplay, REPLAY, FIELD(code));
DEFINE_RESPONSE(SCRoomDestroy, ROOM_DESTROY, FIELD(roomId));
DEFINE_RESPONSE(SCPvPInvite, PVP_INVITE, FIELD(timeout), FIELD(player), FIELD(code), CONSTANT(INVITING),
                CONSTANT(INVITED), CONSTANT(OFFLINE), CONSTANT(BUSY), CONSTANT(PVP_MAINTAIN),
                CONSTANT(DUPLICATE), CONSTANT(TIMEOUT));
DEFINE_RESPONSE(SCPvPConfirm, PVP_INVITE_CONFIRM, FIELD(player), CONSTANT(OFFLINE), CONSTANT(BUSY),
                CONSTANT(PVP_MAINTAIN), CONSTANT(TIMEOUT), CONSTANT(DENIDED), CONSTANT(MATCH_ENDED));
DEFINE_RESPONSE(SCPVPTimeRemaining, PVP_TIME_REMAINING, FIELD(amount));

// The search screen takes the answer while it is active; otherwise the opponent waits in the registry.
void RecordDroppedMatch(int goldBet) {
  Online::Edit().match.MyResult = std::make_shared<PlayerResult>(PlayerResult{.state = PlayerResult::OUT,
                                                                              .exp = CachePvp::Exp(),
                                                                              .score = 0,
                                                                              .result = PlayerResult::LOSE,
                                                                              .goldBet = goldBet});
  Online().match.changed.Raise();
}

void SCFindOpponent::OnData() {
  Log::Debug("SCFindOpponent: {} {}", status, message);
  if (status == SUCCESS) {
    Online::Picks().roomEndTold = false;
    Online::Edit().match.eloWin = winEloPoint;
    Online::Edit().match.eloDraw = drawEloPoint;
    Online::Edit().match.eloLose = loseEloPoint;
    Online::Picks().typePVP = type;
    Online().match.changed.Raise();
  }
  if (PvpScreens::IsSearchActive()) {
    Online().match.found.Raise(*this);
  } else if (status == static_cast<int>(Pvp::FindState::NOT_ENOUGH_MONEY) && PvpScreens::HasMatch()) {
    // A match called off at its start, since this player's gold no longer holds the stake.
    PopupsByName::Notify(RefusalToast(*this), false, kFailureSeconds, kToastDelay);
    Online::Picks().roomEndTold = true;
  } else if (status == SUCCESS) {
    if (const auto other = OtherOf(players)) Online::Picks().cachedPlayer = other;
  }
  // Every answer echoes the stake; none means that the search was not for a stake.
  if (bet == 0) SornCacheGame::SetBettingAmountPvP(0);
}

void SCCancelFindOpponent::OnData() {
  Log::Debug("SCCancelFindOpponent");
}

void SCOpponentWaitingNotify::OnData() {
  Log::Debug("SCOpponentWaitingNotify");
  if (status != SUCCESS) return;
  if (type == TYPE_MEGA) return Online().match.tournamentOffered.Raise(*this);
  if (type != TYPE_PVP) return;
  if (flag == FLAG_OFF) return Online().match.offered.Raise(*this);
  if (flag != FLAG_ON || CachePvp::GetGold() < gold) return;
  // The stake that the gold must cover is the newest offer's: an older one's withdrawal leaves it.
  Online::Edit().match.goldBetFromInvitation = gold;
  Online().match.changed.Raise();
  Online().match.offered.Raise(*this);
}

USES_ASSETS("term", "msg_invite_match_ended");

// The invitation has closed: a refusal with a reason, as a tournament without tickets, says it here. Its
// time-out names an offer that the server no longer holds: the search has ended, matched or not.
void SCConfirmOpponentFidingNotify::OnData() {
  Log::Debug("SCConfirmOpponentFidingNotify");
  if (status == RIVAL_BUSY) Toast::Show(Localize("msg_invite_user_busy"));
  if (status == TIMEOUT) Toast::Show(Localize("msg_invite_ended"));
  if (status == MATCH_ENDED) Toast::Show(Localize("msg_invite_match_ended"));
  if (status == ERROR) PopupsByName::Notify(RefusalToast(*this), false, kFailureSeconds, kToastDelay);
}

void SCWaitForReady::OnData() {
  Online::Edit().match.PlayTime = playTime;
  Online().match.changed.Raise();
  Log::Debug("SCWaitForReady");
  PvPDataHelper& waves = PvPDataHelper::Instance();
  // The index comes from the other player's proposal, and chooses a wave set by position.
  const bool isKnownSet = waveCacheIndex >= 0 && waveCacheIndex < kOneVsOneWaveSets;
  if (isKnownSet && !waveCacheData.empty()) {
    waves.SetWaveCacheIndexForPvP(waveCacheIndex);
    waves.SetDataForPvP(waveCacheData);
  } else {
    waves.SetWaveCacheIndexForPvP(PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne));
    waves.SetDataForPvP(waves.GetMyDataString(PvPDataHelper::kOneVsOne));
  }
  Online::Edit().match.readyRoomId = roomId;
  Online::Picks().roomId = roomId;
  Online::Picks().delayTime = delayTime;
  Online::Picks().map = map;
  Online::Picks().players = players;
  // An active search loads the match at once and empties the room's values; any other screen goes to it.
  if (PvpScreens::IsSearchActive()) return Online().match.roomReady.Raise();
  Messages::Send(EventName::PVP::GoToPvpSearch);
}

void SCPlayerReady::OnData() {
  Log::Debug("SCPlayerReady");
}

void SCStartGame::OnData() {
  Log::Debug("SCStartGame");
  // Only the room that this game was told to get ready in starts: another, of a search left long ago or of
  // none, would take the stake with no match to fly.
  if (roomId.empty() || roomId != Online().match.readyRoomId)
    return Log::Warning("Dropped the start of a room that this game was not made ready in");
  // A start told again, as a server that sends one twice does, would take the stake and start the waves
  // again.
  std::vector<std::string>& started = Online::Edit().match.startedRoomIds;
  if (std::ranges::find(started, roomId) != started.end())
    return Log::Warning("Dropped a second start of a room");
  started.push_back(roomId);
  if (started.size() > MatchState::kStartsKept) started.erase(started.begin());
  // Gold spent while an invitation waited must not leave a debt.
  const int gold = std::max(CachePvp::GetGold() - SornCacheGame::GetBettingAmountPvP(), 0);
  CachePvp::SetGold(gold, Why_SourceSink::Pvp, Where_SourceSink::StartGame);
  Online::Edit().match.PlayTime = playTime;
  Online::Edit().match.room = info;
  Online().match.changed.Raise();
  Online().match.started.Raise();
}

void SCScore::OnData() {
  int lives = 0;
  const auto [end, error] = std::from_chars(datas.data(), datas.data() + datas.size(), lives);
  if (error != std::errc() || end != datas.data() + datas.size()) return;
  if (score < 0 || scoreBonus < 0) return Log::Warning("Dropped a relayed score below zero");
  Log::Debug("SCScore {} {}+{} lives {}", code, score, scoreBonus, lives);
  if (!PvpScreens::HasMatch()) return;
  Online().match.score.Raise(
      MatchScore{.code = code, .score = score, .scoreBonus = scoreBonus, .lives = lives});
}

// A failed answer names nobody.
void SCPlayerDied::OnData() {
  Log::Debug("SCPlayerDied {} {}", status, code);
  if (status != SUCCESS || !PvpScreens::HasMatch()) return;
  Online().match.playerDied.Raise(*this);
}

// The opponent's exit: before the start it ends the wait, after it the server's verdict settles the match.
void SCPlayerOut::OnData() {
  if (!player) return;
  Log::Debug("SCPlayerOut {} {}", status, player->code);
  if (player->code == CachePvp::Code()) return;
  const bool forMatch = status == OUT_START_SUCCESS && PvpScreens::HasMatch();
  const bool forSearch = status == OUT_WAIT_FOR_READY_SUCCESS && PvpScreens::HasHub();
  if (forMatch || forSearch) Online().match.playerOut.Raise(*this);
}

void SCPlayerExit::OnData() {
  Log::Debug("SCPlayerExit");
}

void SCPlayerWin::OnData() {
  Log::Debug("SCPlayerWin");
}

void SCEndGame::OnData() {
  if (status != SUCCESS) {
    if (Log::IsEnabled())
      PopupsByName::Notify(EscapeMarkup(fmt::format("SCEndGame ----- status : {} - {}", status, message)),
                           false, kSuccessSeconds, kToastDelay);
    return;
  }
  // An answer without the results has nothing to settle.
  if (infos.empty()) return;
  Online::Picks().typePVP = type;
  Online::Edit().match.endedRoomId = roomId;
  Online::Edit().match.endedPlayedSeconds = playedSeconds;
  const std::string own = CachePvp::Code();
  std::shared_ptr<PlayerResult> mine;
  for (const auto& info : infos) {
    if (!info) continue;
    if (info->code == own) {
      Online::Edit().match.MyResult = info;
      mine = info;
    } else {
      Online::Edit().match.OpponentResult = info;
      const std::shared_ptr<Pvp::Player>& cached = Online::Picks().opponent;
      if (!cached || cached->code != info->code) Online::Picks().opponent = OpponentOf(*info);
    }
  }
  Online().match.changed.Raise();
  // Without an own entry the match counts as drawn.
  const int verdict = mine ? mine->result : PlayerResult::DRAWN;
  Log::Debug("SCEndGame: {}", verdict);
  Online().match.ended.Raise(verdict);
}

void SCReplay::OnData() {
  Log::Debug("SCReplay");
}

void SCRoomDestroy::OnData() {
  Log::Debug("SCRoomDestroy");
  if (PvpScreens::HasHub() || PvpScreens::HasMatch()) return Online().match.roomDestroyed.Raise(*this);
  Online::Picks().isRoomDestroyed = true;
}

bool SCPvPInvite::IsNotice() const {
  return status == INVITED || status == TIMEOUT;
}

// The inviter's answers tell him only of an invitation that this game sent: another game's, or an older
// server's told twice, says nothing. The invitation itself and its lapse come unasked.
void SCPvPInvite::OnData() {
  if (!IsNotice() && Login::IsUnasked(*this)) return;
  switch (status) {
    case INVITING:
      return Notice("msg_you_have_invited_to_friend", true);
    case INVITED: {
      const std::string& scene = Scenes::Current();
      const bool isMenu = SceneNames::IsMenu(scene);
      const bool isInviteShown = PopupsByName::IsActive(NamedPopups::Invite);
      Log::Debug("SCPvPInvite {} {}", scene, isInviteShown);
      if (!player || !isMenu || isInviteShown) return;
      Online::Picks().cachedPlayer = player;
      return PopupsByName::Show(NamedPopups::Invite, kFriendDuel, 0);
    }
    case OFFLINE:
      return Notice("msg_invite_user_offline", false);
    case BUSY:
      return Notice("msg_invite_user_busy", false);
    case PVP_MAINTAIN:
      return Notice("msg_invite_server_maintain", false);
    case DUPLICATE:
      return Notice("msg_invite_duplicate_invite", false);
    case TIMEOUT:
      if (!code.empty()) return Online().match.invitationLapsed.Raise(*this);
      return Notice("msg_invite_timeout", false);
    default:
      return;
  }
}

namespace {

// What a refused answer to a duel invitation tells the player, by the answer's status. A lapse is told to
// the invited, whose acceptance came too late: the invitation was another's, as a 2v2 one's refusal says.
std::string_view InviteConfirmTerm(int status) {
  static constexpr std::pair<int, std::string_view> kTerms[] = {
      {SCPvPConfirm::OFFLINE, "msg_invite_user_offline"},
      {SCPvPConfirm::PVP_MAINTAIN, "msg_invite_server_maintain"},
      {SCPvPConfirm::TIMEOUT, "msg_invite_ended"},
      {SCPvPConfirm::DENIDED, "msg_invite_declined"},
      {SCPvPConfirm::MATCH_ENDED, "msg_invite_match_ended"},
  };
  return engine::Lookup(kTerms, status, std::string_view("msg_invite_user_busy"));
}

}  // namespace

bool SCPvPConfirm::IsNotice() const {
  return status == DENIDED && player;
}

void SCPvPConfirm::OnData() {
  if (status != SUCCESS) {
    // A plain refusal, of the player's own match or search, is the action's to show in the server's words.
    if (status != ERROR) Toast::Show(Localize(InviteConfirmTerm(status)));
    // A refusal that names who refused is of the player's own challenge, and leaves another's invitation
    // shown; the answers to the popup's own acceptance name nobody, and close it.
    if (status == DENIDED && player) return;
    return PopupsByName::Hide(NamedPopups::Invite);
  }
  SornCacheGame::SetBettingAmountPvP(0);
  Messages::Send(EventName::PVP::GoToPvpSearch);
}

void SCPVPTimeRemaining::OnData() {
  Log::Debug("SCPVPTimeRemaining {}", amount);
  if (PvpScreens::HasMatch()) Online().match.timeRemaining.Raise(*this);
}

}  // namespace korvane
