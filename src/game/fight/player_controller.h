// Keeps the ship under the finger, starts and stops all of a player's guns, and runs the ship's life: the
// entry flight, a lost life, revival, game over and the victory flight. The 2v2 partner's copy follows the
// positions that it is handed instead of a finger.
#pragma once

#include <cmath>
#include <optional>

#include "core/prelude.h"
#include "game/fight/coop/coop_packets.h"
#include "kit/delay.h"

namespace korvane {

class Aircraft;
class PlayerInit;

class PlayerController : public Component {
 public:
  // Brings in the ship that the hub has just built.
  void SetAircraftTrans();

  void PlayerStartShoot();
  void PlayerStopShoot();
  void PlayerWin();
  // Costs a life, unless the scene has a revival pending, which it then carries out. The match passes true
  // for the partner's copy.
  void PlayerDie(bool fromServer);

  // The partner's copy: where the partner's ship was last reported.
  void PlayerCoOpMove(float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) coopPosition = Vec2(x, y);
  }
  void PlayerCoopDie(int life);

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<PlayerController>& s);

  Ref<PlayerInit> playerInitIns;

 private:
  Aircraft& Ship() const;

  void PlayerStart();
  void PlayerBackupInit();
  void Arrive();
  void TakeOff();
  void ReportReady();
  void Revive();
  static void ClearEnemyBullets();
  void LoseLife();
  void RecoverFor(float seconds);
  void LoseLastLife();
  void Wreck();
  void Depart();

  void OnChangeSpeedSensitivity();
  void PlayerCampaignMove();
  void RelativeMove(Vec2 finger);
  void PlaceShip(Vec2 position);
  void SendPosition();
  void RepeatStillPosition();

  // How much of the finger's way the ship makes in a frame; from 150 up, all of it.
  float playerSpeed = 8;
  bool lerpMove = true;

  float speedSensitivity = 1;
  std::optional<int> currentTouchId;
  // Where the finger was when its way was last turned into movement, in the world.
  Vec2 lastMousePos{0};
  std::optional<Vec2> coopPosition;
  PartnerFollow follow;
  // In a 2v2 match, since the ship last told the teammate where it is; none before its first move.
  std::optional<float> sinceMoveSent;
  DisposableCoroutine recovery;
};

}  // namespace korvane
