// What the teammate's game tells this one in a 2v2 match, applied to this copy of the level: the partner's
// ship follows its moves, and the enemies that the teammate killed or hurt die or lose health here too. The
// rest belongs to the match screen.
#pragma once

#include <string>

#include "core/prelude.h"

namespace korvane {

struct CoopPacket;

// The match screen's side; it records each event and shows it on its next frame.
class CoopMatchScreen {
 public:
  virtual ~CoopMatchScreen() = default;
  virtual void ActiveSkill(int type) = 0;
  virtual void AddPowerUp(int amount) = 0;
  virtual void TurnOnOffShield(int type) = 0;
  virtual void UpdateScore(int scoreTeam1, int scoreTeam2) = 0;
  virtual void PlayerDie(const std::string& playerCode, int currentHP) = 0;
};

namespace CoopPackets {

void Apply(const CoopPacket& packet, CoopMatchScreen& screen);
// The running match: the link's packets reach it while `owner` lives, and so do the own ship's lives. The
// screen belongs to the owner.
void Attach(const Ref<Component>& owner, CoopMatchScreen& screen);
// Nothing outside a match.
CoopMatchScreen* Screen();

}  // namespace CoopPackets

}  // namespace korvane
