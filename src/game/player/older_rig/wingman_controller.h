// The older rig's drones. They have no levels or ranks: this object makes them itself, trails the ship with
// them, and switches their guns.
#pragma once

#include <vector>

#include "game/fight/wingmen/wingman_move.h"

namespace korvane {

class WingmanGun;

// Names the gun of one such drone.
class WingmanShootManager : public Component {
 public:
  static void Describe(Schema<WingmanShootManager>& s);

  Ref<WingmanGun> wingmanGunIns;
};

class WingmanController : public ShipFollower {
 public:
  void WingmanStartShoot();
  void WingmanStopShoot();

  void OnStarted() override;
  static void Describe(Schema<WingmanController>& s);

 private:
  void ShowWingmanChoose();
  void AddWingman(int type, Vec3 place);

  // By type, from 1.
  std::vector<Template> listWingmanPrefab;
  std::vector<Ref<WingmanGun>> guns;
};

}  // namespace korvane
