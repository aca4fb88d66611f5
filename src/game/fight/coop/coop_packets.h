// What the teammate's game tells this one in a 2v2 match, applied to this copy of the level: the partner's
// ship follows its moves, and the enemies that the teammate killed or hurt die or lose health here too. The
// rest belongs to the match screen.
#pragma once

#include <optional>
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

// The partner's copy on its way to the last reported place. Moves carry no order, and the relay may deliver
// an older one after a newer one. The copy eases in two stages, which together trail even the latest
// datagram by more than the spread of the relay's delays, so such a move slows it instead of pulling it back.
class PartnerFollow {
 public:
  // One frame, from where the copy is `now`.
  Vec2 Step(Vec2 now, Vec2 reported);

 private:
  std::optional<Vec2> eased;
};

namespace CoopPackets {

void Apply(const CoopPacket& packet, CoopMatchScreen& screen);
// The running match: the link's packets reach it while `owner` lives, and so do the own ship's lives. The
// screen belongs to the owner.
void Attach(const Ref<Component>& owner, CoopMatchScreen& screen);
// Nothing outside a match.
CoopMatchScreen* Screen();

// How often a still ship repeats where it is, so that a lost or overtaken last move is mended.
inline constexpr float kRepeatMoveSeconds = 0.5f;

}  // namespace CoopPackets

}  // namespace korvane
