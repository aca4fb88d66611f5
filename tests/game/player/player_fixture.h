// A battle with the real player in it, and a target that cannot be killed.
#pragma once

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "tests/support/engine_test.h"

namespace korvane {

class PlayerFixture : public support::EngineTest {
 protected:
  // Returns when the ship has flown in and obeys the finger.
  void Fly(AircraftTypeEnum type = AircraftTypeEnum::BataFD, Rank rank = Rank::C, int level = 0) {
    CacheGame::SetSpaceShipIsUnlocked(type, 1);
    CacheGame::SetSpaceShipUserSelected(ToInt(type));
    CacheGame::SetSpaceShipRank(type, rank);
    CacheGame::SetSpaceShipLevel(type, level);
    LoadScene("Airfield");
    ASSERT_TRUE(StepUntil([] { return AllPlayerManager::LocalShip() && !Ship().aircraftIsStopMove; }));
  }

  static PlayerInit& Hub() { return *AllPlayerManager::LocalPlayer(); }
  static Aircraft& Ship() { return *AllPlayerManager::LocalShip(); }

  // Lays an enemy bullet on the ship, and takes it away again if it was not spent.
  void Hit() {
    const Ref<Object> bullet = Spawn("extends: bullets/enemy");
    bullet->SetPosition(Ship().object->Position());
    Step(3);
    bullet->Destroy();
  }
};

}  // namespace korvane
