// What a 2v2 match screen has been told and not yet shown: the teammate's skills, power-ups and shield in
// arrival order, every player's lives by row, and both teams' scores. The link records each event as it
// comes; the screen takes it all once a frame and shows it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/fight/coop/coop_packets.h"
#include "online/coop/object_data_udp.h"

namespace korvane {

class CoopMatchState final : public CoopMatchScreen {
 public:
  // Rows: 0 the own player, 1 the teammate, 2 and 3 the opponents.
  static constexpr int kRows = 4;
  static constexpr int kLives = 3;

  void ActiveSkill(int type) override;
  void AddPowerUp(int amount) override;
  void TurnOnOffShield(int type) override;
  void UpdateScore(int scoreTeam1, int scoreTeam2) override;
  void PlayerDie(const std::string& playerCode, int currentHP) override;

  // A frame's work, each part only when something changed.
  struct Frame {
    std::vector<ObjectDataUDP> events;
    // Own team first. Absent also when the own team is not known.
    std::optional<std::array<int, 2>> teamScores;
    std::optional<std::array<int, kRows>> lives;
    bool isTeammateHit = false;
  };
  Frame TakeFrame();

  // The row of a player's code; none for a code that is not one of the four.
  static std::optional<int> RowOf(const std::string& code);

  std::array<int, kRows> listLifeValue{kLives, kLives, kLives, kLives};
  int indexPlayer = 0;
  int scoreTeam1 = 0;
  int scoreTeam2 = 0;
  int scoreMyTeam = 0;
  int scoreOpponentTeam = 0;

 private:
  std::vector<ObjectDataUDP> queueDataUDP;
  bool flagUpdateScore = false;
  bool flagPlayerDie = false;
  bool isTeammateDie = false;
};

}  // namespace korvane
