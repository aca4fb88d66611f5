// A battle with the real player in it, and a target that cannot be killed.
#pragma once

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "game/level/battle.h"
#include "game/player/all_player_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_init.h"
#include "game/player/ships/aircraft.h"
#include "game/scene/main_scene.h"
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
