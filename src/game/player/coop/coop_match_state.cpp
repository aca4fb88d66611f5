/*
 * Buffers match events between the link and the screen. The recording methods queue an event or
 * store values and raise a flag; TakeFrame hands over the queue and flagged values and clears
 * both, so nothing is shown twice. Lives and scores themselves stay, as they are totals.
 */
#include "game/player/coop/coop_match_state.h"

#include "online/cache_pvp.h"
#include "online/coop/coop_packet.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {

void CoopMatchState::ActiveSkill(int type) {
  queueDataUDP.push_back({.type = CoopPacket::ACTIVE_SKILL, .id = type});
}

void CoopMatchState::AddPowerUp(int amount) {
  queueDataUDP.push_back({.type = CoopPacket::PLAYER_BULLET, .id = amount});
}

void CoopMatchState::TurnOnOffShield(int type) {
  queueDataUDP.push_back({.type = CoopPacket::PLAYER_SHIELD, .id = type});
}

void CoopMatchState::UpdateScore(int team1, int team2) {
  scoreTeam1 = team1;
  scoreTeam2 = team2;
  flagUpdateScore = true;
}

// The teammate and the own player are matched first, so the list only has to place opponents.
// Their row comes from the parity of their slot: slots 0 and 2 give row 2, slots 1 and 3 give row
// 3.
std::optional<int> CoopMatchState::RowOf(const std::string& code) {
  if (code == std::to_string(Online().coop.myTeammateCode)) return 1;
  if (code == CachePvp::Code()) return 0;
  const auto& players = Online().coop.listPlayers2v2;
  for (size_t k = 0; k < players.size(); ++k) {
    if (players[k] && players[k]->code == code) return int(k & 1) | 2;
  }
  return std::nullopt;
}

void CoopMatchState::PlayerDie(const std::string& playerCode, int currentHP) {
  const std::optional<int> row = RowOf(playerCode);
  if (!row) return;
  isTeammateDie = *row == 1;
  listLifeValue.at(*row) = currentHP;
  indexPlayer = *row;
  flagPlayerDie = true;
}

CoopMatchState::Frame CoopMatchState::TakeFrame() {
  Frame frame;
  frame.events = std::exchange(queueDataUDP, {});
  if (std::exchange(flagPlayerDie, false)) {
    frame.lives = listLifeValue;
    frame.isTeammateHit = std::exchange(isTeammateDie, false);
  }
  if (std::exchange(flagUpdateScore, false)) {
    // Turns the scores round for the second team: with index 1, scores of 30 and 50 leave as 50,
    // 30.
    if (Online().coop.myTeamIndex == 0 || Online().coop.myTeamIndex == 1) {
      const bool isFirst = Online().coop.myTeamIndex == 0;
      scoreMyTeam = isFirst ? scoreTeam1 : scoreTeam2;
      scoreOpponentTeam = isFirst ? scoreTeam2 : scoreTeam1;
      frame.teamScores = std::array{scoreMyTeam, scoreOpponentTeam};
    }
  }
  return frame;
}

}  // namespace korvane
