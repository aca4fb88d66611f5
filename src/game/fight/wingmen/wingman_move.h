// Drones do not steer: they sit to the left and right of one object, which trails the ship.
#pragma once

#include "core/prelude.h"

namespace korvane {

class PlayerInit;

class ShipFollower : public Component {
 public:
  static constexpr Vec3 kLeftPlace{-1, 0, 0};
  static constexpr Vec3 kRightPlace{1, 0, 0};

  void OnFrame() override;
  static void Describe(Schema<ShipFollower>& s);

 protected:
  Ref<Object> playerTrans;

 private:
  // The share of the gap that it would close in a second.
  float wingmanSpeed = 16;
};

class WingmanMove : public ShipFollower {
 public:
  // Follows the hub's present ship. Without drones it deactivates itself.
  void WingmanStartMove();

  void OnFrame() override;
  static void Describe(Schema<WingmanMove>& s);

  Ref<PlayerInit> playerInitIns;
  bool wingmanReadyMove = false;
};

}  // namespace korvane
