// The 2v2 layout of the match controller: the four rows, the team scores and what the co-op link told.
#include <fmt/core.h>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/scene_names.h"
#include "core/source_sink.h"
#include "engine/content/assets.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/base_enemy.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "kit/delay.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/coop/coop_packet.h"
#include "online/protocol/coop_messages.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/in_game_pvp.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

// The own member of a room's record, or none where the indices that the server gave name none.
const CoopPvPPlayerData* OwnMember(const CoopPvPRoomData& room) {
  const int team = Online().coop.myTeamIndex;
  const int slot = Online().coop.myIndex;
  if (team < 0 || team >= std::ssize(room.teams) || !room.teams[team]) return nullptr;
  const auto& members = room.teams[team]->members;
  return slot >= 0 && slot < std::ssize(members) ? members[slot].get() : nullptr;
}

// The team bar: both halves at the level width when even; otherwise the leader grows by up to the spread
// and the other stays at the trailing width.
constexpr float kTeamLevelWidth = 184;
constexpr float kTeamLeaderBase = 184;
constexpr float kTeamTrailingWidth = 188;
constexpr float kTeamSpread = 130;
constexpr int kFrontDepth = 11;
constexpr int kBackDepth = 10;
constexpr float kRowShipScale = 0.25f;
constexpr float kLeaveWithoutServerSeconds = 1.5f;
constexpr Color kWhite{1, 1, 1, 1};

Ref<PlayerInit> Teammate() {
  const Ref<AllPlayerManager> players = AllPlayerManager::Instance();
  return players ? players->playerCoop : Ref<PlayerInit>();
}

}  // namespace

void InGamePvP::ShowFirstFrameTeams() {
  healthbarTeam1->SetWidth(kTeamLevelWidth);
  healthbarTeam2->SetWidth(kTeamLevelWidth);
  healthbarTeam1->SetSprite(listHealthBar.at(0));
  healthbarTeam2->SetSprite(listHealthBar.at(2));
  lWaitBattleEnd->SetActive(false);
  timeCount = Online().match.PlayTime;
  ShowClock();
  for (const Ref<Object>& mark : listSpriteQuit)
    mark->SetActive(false);
  for (const Ref<Label>& label : listScore)
    label->SetText("0");
  const auto& players = Online().coop.listPlayers2v2;
  for (size_t row = 0; row < players.size() && row < CoopMatchState::kRows; ++row) {
    if (!players[row]) continue;
    const Pvp::Player& player = *players[row];
    PvpFaces::ShowAvatar(listAvatar.at(row), player.facebookId);
    if (row < listName.size()) listName.at(row)->SetForeignText(PvpFaces::DisplayName(player));
    listFlag.at(row)->SetForeignSprite(player.FixedCountry(), "unknown_flag");
    PvpFaces::ShowVip(listVipIcon.at(row), CachePvp::GetVipFromVipPoint(player.vip));
    const Ref<Image> ship = listShip.at(row);
    ship->SetForeignSprite(PvpFaces::ShipSprite(player, false));
    ship->UseNativeSize();
    ship->object->SetLocalScale(Vec3(kRowShipScale));
  }
  for (const Ref<Object>& icon : listLifeIcon)
    icon->SetActive(true);
}

// A picture that has arrived replaces its row's default; the others stay as they are.
void InGamePvP::RefreshTeamAvatars() {
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (!cache) return;
  const auto& players = Online().coop.listPlayers2v2;
  for (size_t row = 0; row < players.size() && row < listAvatar.size(); ++row) {
    if (!players[row] || players[row]->facebookId.empty()) continue;
    if (const auto picture = cache->Find(players[row]->facebookId)) listAvatar[row]->SetPicture(picture);
  }
}

// The link's events first, in their order, then the lives and the scores.
void InGamePvP::ShowCoopFrame() {
  CoopMatchState::Frame frame = coop.TakeFrame();
  for (const ObjectDataUDP& event : frame.events) {
    switch (event.type) {
      case CoopPacket::ACTIVE_SKILL:
        Messages::Send(EventName::UDP::ActiveSkill2v2, event.id, object);
        break;
      case CoopPacket::PLAYER_BULLET:
        Messages::Send(EventName::UDP::AddPowerUp, event.id, object);
        break;
      case CoopPacket::PLAYER_SHIELD:
        ShowTeammateShield(event.id);
        break;
      default:
        break;
    }
  }
  if (frame.lives) {
    ShowLives(*frame.lives);
    if (frame.isTeammateHit) {
      const Ref<PlayerInit> teammate = Teammate();
      if (teammate && teammate->playerControllerScript)
        teammate->playerControllerScript->PlayerCoopDie(frame.lives->at(1));
    }
  }
  if (frame.teamScores) ShowTeamScores(frame.teamScores->at(0), frame.teamScores->at(1));
}

void InGamePvP::ShowTeammateShield(int type) {
  const Ref<PlayerInit> teammate = Teammate();
  if (!teammate || !teammate->aircraft) return;
  if (type == CoopPacket::TURN_ON_SHIELD) teammate->aircraft->ActiveShieldFromServer();
  if (type == CoopPacket::TURN_OFF_SHIELD) teammate->aircraft->HideUltimateShieldFromServer();
}

void InGamePvP::ShowLives(const std::array<int, CoopMatchState::kRows>& lives) {
  for (int row = 0; row < CoopMatchState::kRows; ++row) {
    for (int i = 0; i < CoopMatchState::kLives; ++i)
      listLifeIcon.at(row * CoopMatchState::kLives + i)->SetActive(i < lives[row]);
  }
}

void InGamePvP::ShowTeamScores(int own, int opposing) {
  listScore.at(0)->SetText(GameContext::FormatNumber(own));
  listScore.at(1)->SetText(GameContext::FormatNumber(opposing));
  const BarHalves halves =
      Halves(own, opposing, kTeamLevelWidth, kTeamLeaderBase, kTeamTrailingWidth, kTeamSpread);
  healthbarTeam1->SetWidth(halves.own);
  healthbarTeam2->SetWidth(halves.opposing);
  healthbarTeam1->SetSprite(listHealthBar.at(halves.leader > 0 ? 1 : 0));
  healthbarTeam2->SetSprite(listHealthBar.at(halves.leader < 0 ? 3 : 2));
  healthbarTeam1->depth = halves.leader > 0 ? kFrontDepth : kBackDepth;
  healthbarTeam2->depth = halves.leader < 0 ? kFrontDepth : kBackDepth;
  healthbarTeam1->SetColor(halves.leader < 0 ? colorLose : kWhite);
  healthbarTeam2->SetColor(halves.leader > 0 ? colorLose : kWhite);
}

void InGamePvP::OnCoopRoomInfo(const SCCoopPvPRoomInfo& info) {
  if (!info.HasRoom() || isEnded) return;
  switch (info.data->state) {
    case CoopPvPRoomData::WAIT_FOR_READY:
      lWaitBattleEnd->SetActive(false);
      lWaitReady->SetActive(true);
      return;
    case CoopPvPRoomData::START: {
      // A start whose record shows this ship not ready is the wait's, made without it: the server has taken
      // it out as a leaver, and the stake is not paid.
      const CoopPvPPlayerData* own = OwnMember(*info.data);
      if (!isTeamMatchStarted && own && own->state == CoopPvPPlayerData::STATE_WAITING)
        return LeaveStartedMatch();
      if (!std::exchange(isTeamMatchStarted, true)) StartGame2v2();
      return ConnectManager::StopCountDown();
    }
    case CoopPvPRoomData::END: {
      const int index = Online().coop.myTeamIndex;
      const auto& teams = info.data->teams;
      if (index < 0 || index >= std::ssize(teams) || !teams[index]) return;
      switch (teams[index]->result) {
        case CoopPvPTeamData::WIN:
          return OnWin();
        case CoopPvPTeamData::LOSE:
          return OnLose(false);
        case CoopPvPTeamData::DRAWN:
          return OnDrawn();
        default:
          return;
      }
    }
    case CoopPvPRoomData::DESTROY:
      isEnded = true;
      DestroyRoom();
      return ConnectManager::StopCountDown();
    default:
      return;
  }
}

// The own member's stake leaves the gold once the match starts, never below none; the server's stake below
// nothing takes nothing.
void InGamePvP::StartGame2v2() {
  lWaitBattleEnd->SetActive(false);
  lWaitReady->SetActive(false);
  int stake = 0;
  if (const auto& room = Online().coop.room; room && room->HasRoom()) {
    if (const CoopPvPPlayerData* own = OwnMember(*room->data)) stake = std::max(own->goldBet, 0);
  }
  CachePvp::SetGold(BoundedLeft(CachePvp::GetGold(), stake), Why_SourceSink::Pvp2v2,
                    Where_SourceSink::StartGame);
  Online::Picks().canPause = true;
  // The team waves are timed: all four ships meet each wave at the same moment, cleared or not.
  if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance()) level->NextWaveTime();
  StopRoutine("clock");
  StartRoutine("clock", CountDown2Minutes());
}

// A player who has left or died flies no more: the time-scale skill ends and the ship goes.
void InGamePvP::Grounded(const Ref<PlayerInit>& player) {
  if (!player) return;
  if (player->aircraft) player->aircraft->StopTimeScaleSkill();
  player->object->SetActive(false);
}

void InGamePvP::OnSCCoopPvPOut(const SCCoopPvPPlayerOut& out) {
  if (out.status != SCMessage::SUCCESS || !out.player) return;
  const std::string& code = out.player->code;
  if (code == myCode) return;
  if (code == myTeammateCode) {
    Grounded(Teammate());
    return listSpriteQuit.at(1)->SetActive(true);
  }
  const std::optional<int> row = CoopMatchState::RowOf(code);
  if (row && *row >= 2) listSpriteQuit.at(*row)->SetActive(true);
}

void InGamePvP::OnSCCoopPvPDied(const SCCoopPvPPlayerDied& died) {
  if (died.status != SCMessage::SUCCESS) return;
  if (died.code == std::to_string(Online().coop.myTeammateCode)) return Grounded(Teammate());
  if (died.code == myCode) Grounded(AllPlayerManager::LocalPlayer());
}

// The server says an enemy died: it dies here too, without a hit going over the link.
void InGamePvP::OnEnemyDie(int id) {
  ConnectManager::hashSetIdDieEnemey().insert(id);
  const auto& spawned = ConnectManager::dictionaryEnemy();
  const auto found = spawned.find(id);
  if (found == spawned.end() || !found->second) return;
  const Ref<BaseEnemy> enemy = found->second;
  if (enemy->enemyCollisionBase) enemy->enemyCollisionBase->TakeDamage(enemy->currentHP, true);
}

// The level goes on meanwhile; the server settles the match without this player, whom it has taken out of the
// room with his connection, so the room is forgotten. An end that it owes him comes again with its own room.
void InGamePvP::LeaveTeamMatchWithoutServer() {
  isEnded = true;
  ForgetCoopRoom();
  PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  LeaveTo(SceneNames::kHome, kLeaveWithoutServerSeconds, true);
}

}  // namespace korvane
