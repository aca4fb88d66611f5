/*
 * Each frame, moves an object part of the way towards a spot just behind the ship, once
 * WingmanStartMove has stored the ship and set wingmanReadyMove.
 */
#include "game/fight/wingmen/wingman_move.h"

#include "engine/content/schema.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

constexpr Vec3 kBehindShip{0, -0.5f, 0};

}  // namespace

void ShipFollower::OnFrame() {
  if (!playerTrans) return;
  // At 60 frames a second a speed of 16 closes about 0.27 of the gap. The cap of 1 stops a frame
  // longer than 1/16 s from overshooting.
  const float share = std::min(wingmanSpeed * Time::Delta(), 1.f);
  object->SetPosition(Lerp(object->Position(), playerTrans->Position() + kBehindShip, share));
}

void ShipFollower::Describe(Schema<ShipFollower>& s) {
  s.Base<Component>().Fields(FIELD(wingmanSpeed), FIELD(playerTrans));
}

void WingmanMove::WingmanStartMove() {
  if (!playerInitIns->leftWingman && !playerInitIns->rightWingman) return object->SetActive(false);
  playerTrans = playerInitIns->aircraft->object;
  wingmanReadyMove = true;
}

void WingmanMove::OnFrame() {
  if (wingmanReadyMove) ShipFollower::OnFrame();
}

void WingmanMove::Describe(Schema<WingmanMove>& s) {
  s.Base<ShipFollower>().Fields(FIELD(playerInitIns).Required());
}
REGISTER_COMPONENT(WingmanMove);

}  // namespace korvane
