/*
 * Builds the 2v2 co-op requests and turns the server's answers into shared state, notices and
 * scene changes. The Make functions pack the bet, the ship and this player's own wave set, and
 * those that may lead straight to a match first run PrepareCoopMatch. Coming back, the OnData
 * handlers write to Online's coop, match and picks state and then raise events, in that order, so
 * that listeners read the new values. The last good room answer is held whole in coop.room, which
 * CoopRoomStarted and the refusal of a search consult later.
 */
#include "online/protocol/coop_messages.h"

#include "online/coop/connect_manager.h"

#include "core/event_name.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/define_message.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/profile_upload.h"
#include "online/pvp_data_helper.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

USES_ASSETS("term", "msg_you_have_invited_to_friend", "msg_invite_user_offline", "msg_invite_user_busy",
            "msg_invite_server_maintain", "msg_invite_duplicate_invite", "coop_room_destroyed",
            "msg_invite_ended");

constexpr float kSuccessSeconds = 1.31f;
constexpr float kFailureSeconds = 1.5f;
constexpr float kToastDelay = 0.1f;
// This value goes into typePVP; the wave calls below take PvPDataHelper's own constant of the same
// name.
constexpr int kTwoVsTwo = 2;
// The invitation popup's kind for a friend's 2v2 room.
constexpr int kFriendRoom = 4;

// Returns nothing, which lets the handlers end a branch with "return Notice(...)".
void Notice(const std::string& text, bool success, float seconds) {
  PopupsByName::Notify(text, success, seconds, kToastDelay);
}

// The scenes in which an invitation or a found match may take the player away.
bool IsMenuScene() {
  // Asked when an answer arrives, not when its request was sent, since the player may have changed
  // scene in between.
  return SceneNames::IsMenu(Scenes::Current());
}

// The PvP scene opens on its 2v2 search.
void GoTo2v2Search() {
  // The type is set before the message goes out, so that whoever receives it already finds 2v2
  // picked.
  Online::Picks().typePVP = kTwoVsTwo;
  Messages::Send(EventName::PVP::GoTo2v2Search);
}

// Where the player sits in a room that is ready, and who sits where: himself, his teammate, then the other
// team, each empty where the room has no one.
void TakeSeats(const CoopPvPRoomData& room) {
  using PlayerPtr = std::shared_ptr<Pvp::Player>;
  CoopState& coop = Online::Edit().coop;
  const std::string own = CachePvp::Code();
  // The own team is found by its position in the list but stored by its index field, and memberOf
  // later uses that index as a position. The two must therefore agree: the team at position 1 has
  // to carry index 1.
  for (int team = 0; team < std::ssize(room.teams); ++team) {
    const auto& members = room.teams.at(team)->members;
    for (int at = 0; at < std::ssize(members); ++at) {
      if (members.at(at)->player && members.at(at)->player->code == own) {
        coop.myTeamIndex = room.teams.at(team)->index;
        coop.myIndex = at;
      }
    }
  }
  // A team has two seats, so the teammate's is the other one: 0 gives 1, and 1 gives 0.
  coop.myTeammateIndex = coop.myIndex == 0 ? 1 : 0;
  // Gives null for a seat outside the lists, so a room that is still short of players can be read
  // without a check at each call. With one member in team 0, memberOf(0, 1) is null.
  const auto memberOf = [&](int team, int at) -> PlayerPtr {
    if (team < 0 || team >= std::ssize(room.teams)) return nullptr;
    const auto& members = room.teams.at(team)->members;
    return at >= 0 && at < std::ssize(members) ? members.at(at)->player : nullptr;
  };
  const int myTeam = coop.myTeamIndex;
  const int otherTeam = myTeam == 0 ? 1 : 0;
  const PlayerPtr teammate = memberOf(myTeam, coop.myTeammateIndex);
  coop.MyTeamate = teammate;
  // 0 means that there is no teammate.
  coop.myTeammateCode = teammate ? std::atoi(teammate->code.c_str()) : 0;
  // The order is fixed and starts from this player, not from team 0. If he sits in team 1 at seat
  // 1, the list is team 1 seat 1, team 1 seat 0, team 0 seat 0, team 0 seat 1.
  coop.listPlayers2v2 = {memberOf(myTeam, coop.myIndex), teammate, memberOf(otherTeam, 0),
                         memberOf(otherTeam, 1)};
  // Emptied first, or players of the previous room would still be found by their codes. Empty
  // seats stay in the list above but get no entry here, having no code.
  coop.playersByCode.clear();
  for (const PlayerPtr& player : coop.listPlayers2v2)
    if (player) coop.playersByCode[std::atoll(player->code.c_str())] = player;
}

}  // namespace

void CoopPvPPlayerData::Describe(Schema<CoopPvPPlayerData>& s) {
  s.Fields(FIELD(state), FIELD(score), FIELD(scoreBonus), FIELD(seasonScoreRewards), FIELD(goldBet),
           FIELD(spaceship), FIELD(waveCacheIndex), FIELD(waveCacheData), FIELD(player));
}

void CoopPvPTeamData::Describe(Schema<CoopPvPTeamData>& s) {
  s.Fields(FIELD(index), FIELD(members), FIELD(score), FIELD(result), FIELD(reason));
}

// The room has a wave index and data of its own beside those of each player; TakeCoopWaves reads
// only the room's pair.
void CoopPvPRoomData::Describe(Schema<CoopPvPRoomData>& s) {
  s.Fields(FIELD(id), FIELD(state), FIELD(playTime), FIELD(remainTime), FIELD(players), FIELD(teams),
           FIELD(waveCacheIndex), FIELD(waveCacheData));
}

// A request and its answer share one id, as COOP_PVP_MATCHING does here and for SCCoopPvPMatching
// below.
DEFINE_REQUEST(CSCoopPvPMatching, COOP_PVP_MATCHING, FIELD(goldBet), FIELD(spaceship), FIELD(waveCacheIndex),
               FIELD(waveCacheData));
DEFINE_REQUEST(CSCoopPvPStopMatching, COOP_PVP_STOP_MATCHING);
DEFINE_REQUEST(CSCoopPvPInvite, COOP_PVP_INVITE, FIELD(code), FIELD(spaceship), FIELD(waveCacheIndex),
               FIELD(waveCacheData), FIELD(goldBet));
DEFINE_REQUEST(CSCoopPvPConfirm, COOP_PVP_CONFIRM, FIELD(code), FIELD(confirm), FIELD(goldBet),
               FIELD(spaceship), FIELD(waveCacheIndex), FIELD(waveCacheData), CONSTANT(ACCEPT),
               CONSTANT(DENIED));
DEFINE_REQUEST(CSCoopPvPNotifyConfirm, COOP_PVP_NOTIFY_CONFIRM, FIELD(roomId), FIELD(confirm), FIELD(gold),
               FIELD(spaceship), FIELD(waveCacheIndex), FIELD(waveCacheData), CONSTANT(ACCEPT),
               CONSTANT(DENIED));
DEFINE_REQUEST(CSCoopPvPPlayerDied, COOP_PVP_DIED);
DEFINE_REQUEST(CSCoopPvPRematch, COOP_PVP_REMATCH, FIELD(type), CONSTANT(TYPE_NOT_REMATCH),
               CONSTANT(TYPE_REMATCH));
DEFINE_REQUEST(CSCoopPvPEnemyDie, COOP_PVP_ENEMY_DIE, FIELD(id), FIELD(score), FIELD(hp));

DEFINE_RESPONSE(SCCoopPvPMatching, COOP_PVP_MATCHING, CONSTANT(STATUS_DUPLICATE_REQUEST));
DEFINE_RESPONSE(SCCoopPvPStopMatching, COOP_PVP_STOP_MATCHING);
DEFINE_RESPONSE(SCCoopPvPRoomInfo, COOP_PVP_ROOM_INFO, FIELD(data));
// The constants are values of status, on which OnData switches; they are not sent as fields.
DEFINE_RESPONSE(SCCoopPvPInvite, COOP_PVP_INVITE, FIELD(timeout), FIELD(player), FIELD(goldBet), FIELD(code),
                CONSTANT(INVITING), CONSTANT(INVITED), CONSTANT(OFFLINE), CONSTANT(BUSY),
                CONSTANT(PVP_MAINTAIN), CONSTANT(DUPLICATE), CONSTANT(TIMEOUT));
DEFINE_RESPONSE(SCCoopPvPConfirm, COOP_PVP_CONFIRM, FIELD(player), FIELD(code), CONSTANT(OFFLINE),
                CONSTANT(BUSY), CONSTANT(PVP_MAINTAIN), CONSTANT(TIMEOUT), CONSTANT(DENIDED),
                CONSTANT(MATCH_ENDED));
DEFINE_RESPONSE(SCCoopPvPNotify, COOP_PVP_NOTIFY, FIELD(roomId), FIELD(flag), FIELD(gold), FIELD(players),
                CONSTANT(FLAG_ON), CONSTANT(FLAG_OFF));
DEFINE_RESPONSE(SCCoopPvPNotifyConfirm, COOP_PVP_NOTIFY_CONFIRM, FIELD(confirm), CONSTANT(ROOM_NOT_EXIST),
                CONSTANT(DENIED_SUCCESS), CONSTANT(MATCH_ENDED));
DEFINE_RESPONSE(SCCoopPvPPlayerReady, COOP_PVP_READY);
DEFINE_RESPONSE(SCCoopPvPPlayerOut, COOP_PVP_OUT, CONSTANT(NOT_LOGGED_IN), CONSTANT(NOT_IN_ROOM),
                CONSTANT(OUT_WAIT_FOR_READY_SUCCESS), CONSTANT(OUT_START_SUCCESS),
                CONSTANT(INVALID_GAME_STATE), FIELD(player));
DEFINE_RESPONSE(SCCoopPvPPlayerDied, COOP_PVP_DIED, FIELD(code));
DEFINE_RESPONSE(SCCoopPvPRematch, COOP_PVP_REMATCH, FIELD(code), FIELD(type), CONSTANT(TYPE_NOT_REMATCH),
                CONSTANT(TYPE_REMATCH));
DEFINE_RESPONSE(SCCoopPvPSeasonRewardedInfo, COOP_PVP_SEASON_REWARD_INFO, FIELD(items));
DEFINE_RESPONSE(SCCoopPvPEnemyDie, COOP_PVP_ENEMY_DIE, FIELD(id));

// Runs for a search and for an accepted invitation or offer. Sending an invitation or a denial
// does not call it.
void PrepareCoopMatch() {
  ConnectManager::HandShake();
  UploadProfile();
}

// Building this request already has effects, because the preparation runs inside Make; call it
// only when the request is going to be sent.
CSCoopPvPMatching CSCoopPvPMatching::Make(int goldBet, int spaceship) {
  PrepareCoopMatch();
  const PvPDataHelper& waves = PvPDataHelper::Instance();
  // The wave index and the wave data describe one set, so both must be asked for with the same
  // type. The initialisers have to keep the order in which the struct declares its members.
  return {.goldBet = goldBet,
          .spaceship = spaceship,
          .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kTwoVsTwo),
          .waveCacheData = waves.GetMyDataString(PvPDataHelper::kTwoVsTwo)};
}

CSCoopPvPInvite CSCoopPvPInvite::Make(std::string code, int spaceship, int goldBet) {
  const PvPDataHelper& waves = PvPDataHelper::Instance();
  return {.code = std::move(code),
          .spaceship = spaceship,
          .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kTwoVsTwo),
          .waveCacheData = waves.GetMyDataString(PvPDataHelper::kTwoVsTwo),
          .goldBet = goldBet};
}

// The ship is not a parameter: it is the one selected in CacheGame at the moment of answering. A
// denial skips the preparation but still carries the ship and the waves.
CSCoopPvPConfirm CSCoopPvPConfirm::Make(int confirm, std::string code, int goldBet) {
  if (confirm == ACCEPT) PrepareCoopMatch();
  const PvPDataHelper& waves = PvPDataHelper::Instance();
  return {.code = std::move(code),
          .confirm = confirm,
          .goldBet = goldBet,
          .spaceship = CacheGame::GetSpaceShipUserSelected(),
          .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kTwoVsTwo),
          .waveCacheData = waves.GetMyDataString(PvPDataHelper::kTwoVsTwo)};
}

// Unlike the other Make functions, this one lets the caller choose the type whose waves are sent,
// and the same type serves for index and data.
CSCoopPvPNotifyConfirm CSCoopPvPNotifyConfirm::Make(int confirm, std::string roomId, int gold, int spaceship,
                                                    int type) {
  if (confirm == ACCEPT) PrepareCoopMatch();
  const PvPDataHelper& waves = PvPDataHelper::Instance();
  return {.roomId = std::move(roomId),
          .confirm = confirm,
          .gold = gold,
          .spaceship = spaceship,
          .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(type),
          .waveCacheData = waves.GetMyDataString(type)};
}

// The order of the tests matters: the pointer is null once the room has been forgotten, and data
// is read only after HasRoom has confirmed it.
bool CoopRoomStarted() {
  const std::shared_ptr<SCCoopPvPRoomInfo>& held = Online().coop.room;
  return held && held->HasRoom() && held->data->state == CoopPvPRoomData::START;
}

// Does not wait for the server's answer: the room is gone for the screens as soon as the request
// is sent.
void LeaveCoopRoom() {
  CSCoopPvPPlayerOut{}.Send();
  ForgetCoopRoom();
}

// The room is cleared before the event, so listeners that look at coop.room find none.
void ForgetCoopRoom() {
  Online::Edit().coop.room = nullptr;
  Online().coop.changed.Raise();
}

// Gives -1 unless the room names a known set and also brings its data. Valid indexes run from 0 to
// kTwoVsTwoWaveSets - 1, so an index equal to kTwoVsTwoWaveSets gives -1, and so does index 0 with
// empty data.
int ChosenCoopWaveSet(const CoopPvPRoomData& room) {
  const bool isKnownSet = room.waveCacheIndex >= 0 && room.waveCacheIndex < kTwoVsTwoWaveSets;
  return isKnownSet && !room.waveCacheData.empty() ? room.waveCacheIndex : -1;
}

void TakeCoopWaves(const CoopPvPRoomData& room) {
  PvPDataHelper& waves = PvPDataHelper::Instance();
  // Set 0 is a real choice, hence the test for >= 0. Either branch replaces index and data
  // together, so the index never describes another set's data; without a usable choice the
  // player's own set is taken.
  if (const int chosen = ChosenCoopWaveSet(room); chosen >= 0) {
    waves.SetWaveCacheIndexForPvP(chosen);
    waves.SetDataForPvP(room.waveCacheData);
  } else {
    waves.SetWaveCacheIndexForPvP(PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kTwoVsTwo));
    waves.SetDataForPvP(waves.GetMyDataString(PvPDataHelper::kTwoVsTwo));
  }
}

// Away from the menus only an answer that came after the game gave up on Start finds the pilot, who waits for
// no 2v2 in a fight: the search ends, as his backing out of the search screen ends it.
void SCCoopPvPMatching::OnData() {
  if (status != SUCCESS) {
    // A refusal while a room waits (to fill or for the ships) is why the server ends it.
    const std::shared_ptr<SCCoopPvPRoomInfo>& held = Online().coop.room;
    // Having no room counts as END, which matches neither waiting state below, so the flag is left
    // alone.
    const int state = held && held->HasRoom() ? held->data->state : CoopPvPRoomData::END;
    if (state == CoopPvPRoomData::WAIT_FOR_MATCHING || state == CoopPvPRoomData::WAIT_FOR_READY)
      Online::Picks().roomEndTold = true;
    return Notice(RefusalToast(*this), false, kFailureSeconds);
  }
  if (IsMenuScene()) return GoTo2v2Search();
  Log::Debug("co-op: a search answered in {} is stopped", Scenes::Current());
  // The answer to this comes to SCCoopPvPStopMatching, which clears any room held.
  CSCoopPvPStopMatching{}.Send();
}

// The status is not looked at: whatever the server answers, the room is dropped.
void SCCoopPvPStopMatching::OnData() {
  Online::Edit().coop.room = nullptr;
  Online().coop.changed.Raise();
}

// A refused answer says nothing of the room: it stays as the last good answer left it.
void SCCoopPvPRoomInfo::OnData() {
  if (status != SUCCESS) return Log::Debug("co-op: a refused room answer ({}) is dropped", status);
  // Rematch wishes belong to an ended room. Another END answer keeps those already heard, while a
  // room in any other state starts with none.
  if (HasRoom() && data->state != CoopPvPRoomData::END) Online::Edit().coop.rematchesHeard.clear();
  // A DESTROY answer leaves the flag as it is, so a reason told just before the room's end is
  // still marked as told when that end arrives.
  if (HasRoom() && data->state != CoopPvPRoomData::DESTROY) Online::Picks().roomEndTold = false;
  // Shared keeps this message alive beyond the handler. A successful answer without a room is
  // stored too, so a held pointer alone does not prove that there is a room.
  Online::Edit().coop.room = Shared(this);
  if (HasRoom()) {
    Online::Edit().match.PlayTime = data->playTime;
    // An ended room takes them again: one told again after a restart finds the game without its seats.
    if (data->state == CoopPvPRoomData::WAIT_FOR_READY || data->state == CoopPvPRoomData::END)
      TakeSeats(*data);
  }
  Online::Edit().coop.roomServerTime = timeServer;
  // Raised only after the room, seats, play time and server time are all in place. The match event
  // is needed as well because PlayTime belongs to the match state.
  Online().coop.changed.Raise();
  Online().match.changed.Raise();
  Online().coop.roomInfo.Raise(*this);
}

// These two can arrive without a request from this game, so OnData exempts them from the IsUnasked
// check.
bool SCCoopPvPInvite::IsNotice() const {
  return status == INVITED || status == TIMEOUT;
}

// As a duel's invitation (SCPvPInvite): the inviter's answers only for an invitation that this game sent.
void SCCoopPvPInvite::OnData() {
  if (!IsNotice() && Login::IsUnasked(*this)) return;
  switch (status) {
    case INVITING:
      return Notice(Localize("msg_you_have_invited_to_friend"), true, kSuccessSeconds);
    case INVITED:
      // One that cannot be shown is dropped: the server's time-out then reaches the inviter.
      if (!player || !IsMenuScene() || PopupsByName::IsActive(NamedPopups::Invite) ||
          CachePvp::GetGold() < goldBet)
        return;
      // Show is given only the kind and the bet, so the inviter is put in the picks before the
      // popup opens.
      Online::Picks().cachedPlayer = player;
      Online::Picks().typePVP = kTwoVsTwo;
      return PopupsByName::Show(NamedPopups::Invite, kFriendRoom, goldBet);
    case OFFLINE:
      return Notice(Localize("msg_invite_user_offline"), false, kFailureSeconds);
    case BUSY:
      return Notice(Localize("msg_invite_user_busy"), false, kFailureSeconds);
    case PVP_MAINTAIN:
      return Notice(Localize("msg_invite_server_maintain"), false, kFailureSeconds);
    case DUPLICATE:
      return Notice(Localize("msg_invite_duplicate_invite"), false, kFailureSeconds);
    case TIMEOUT:
      // A lapse that names its inviter closes only his invitation (the popup checks it); one of an older
      // server closes whatever invitation shows.
      if (code.empty()) return PopupsByName::Hide(NamedPopups::Invite);
      return Online().coop.invitationLapsed.Raise(*this);
    case ERROR:
      // A refusal, such as the season's pause, says why in the server's words.
      return Notice(RefusalToast(*this), false, kFailureSeconds);
    default:
      return;
  }
}

// Here the player's own code makes the message a notice; in SCCoopPvPRematch it is the code of
// someone else.
bool SCCoopPvPConfirm::IsNotice() const {
  return !code.empty() && code == CachePvp::Code();
}

void SCCoopPvPConfirm::OnData() {
  if (status == SUCCESS) {
    PopupsByName::Hide(NamedPopups::Invite);
    return GoTo2v2Search();
  }
  // A status outside these four and SUCCESS leaves the popup open and shows nothing.
  if (status == OFFLINE || status == BUSY || status == TIMEOUT || status == MATCH_ENDED) {
    // The last text is reached by TIMEOUT alone, because the condition above admits just four
    // statuses. A status added there needs its own text here, or it will be told as an ended
    // invitation.
    Toast::Show(Localize(status == OFFLINE       ? "msg_invite_user_offline"
                         : status == BUSY        ? "msg_invite_user_busy"
                         : status == MATCH_ENDED ? "coop_joined_ended"
                                                 : "msg_invite_ended"));
    PopupsByName::Hide(NamedPopups::Invite);
  }
}

void SCCoopPvPNotify::OnData() {
  Log::Debug("SCCoopPvPNotify");
  if (status != SUCCESS) return;
  // The gold matters only for FLAG_ON. With a bet of 200 and 150 in hand, an offer switched on is
  // dropped, yet its FLAG_OFF still reaches the listeners.
  if ((flag == FLAG_ON && CachePvp::GetGold() >= gold) || flag == FLAG_OFF) {
    // Stored before the event, so a listener can already read the bet; FLAG_OFF leaves the stored
    // bet unchanged.
    if (flag == FLAG_ON) Online::Edit().match.goldBetFromInvitation2v2 = gold;
    Online().coop.offered.Raise(*this);
  }
}

void SCCoopPvPNotifyConfirm::OnData() {
  if (status == ROOM_NOT_EXIST) return Notice(Localize("coop_room_destroyed"), false, kSuccessSeconds);
  if (status == MATCH_ENDED) return Notice(Localize("coop_joined_ended"), false, kSuccessSeconds);
  // Success alone is not enough: the answer's confirm must also be ACCEPT, or the player stays
  // where he is.
  if (status == SUCCESS && confirm == CSCoopPvPNotifyConfirm::ACCEPT) GoTo2v2Search();
}

void SCCoopPvPPlayerReady::OnData() {}

// Raised for every status, so listeners must tell a real departure from answers such as
// NOT_IN_ROOM. The held room is not touched here.
void SCCoopPvPPlayerOut::OnData() {
  Online().coop.playerOut.Raise(*this);
}

void SCCoopPvPPlayerDied::OnData() {
  Online().coop.playerDied.Raise(*this);
}

// A wish with this player's own code is the answer to his own request, so only another player's
// code makes a notice.
bool SCCoopPvPRematch::IsNotice() const {
  return !code.empty() && code != CachePvp::Code();
}

void SCCoopPvPRematch::OnData() {
  if (status == SUCCESS) {
    // Only a player's last wish counts, and he may change his mind as often as the server lets him.
    auto& heard = Online::Edit().coop.rematchesHeard;
    // Removing the earlier answer before adding the new one keeps one entry per code, with the
    // latest at the end. If A agrees, B agrees and A then declines, the list holds B's yes and A's
    // no.
    std::erase_if(heard, [this](const auto& answer) { return answer->code == code; });
    heard.push_back(Shared(this));
    Online().coop.changed.Raise();
  }
  // Refusals are raised too, although they leave the list unchanged, so listeners have to check
  // the status themselves.
  Online().coop.rematch.Raise(*this);
}

void SCCoopPvPSeasonRewardedInfo::OnData() {
  Online().coop.seasonReward.Raise(*this);
}

// A refused answer is dropped without a notice, so listeners of enemyDied need not check the
// status.
void SCCoopPvPEnemyDie::OnData() {
  if (status == SUCCESS) Online().coop.enemyDied.Raise(*this);
}

}  // namespace korvane
