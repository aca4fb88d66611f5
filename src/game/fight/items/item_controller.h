// A pickup: a coin, a power-up, a weapon, a card. It falls until the ship's pickup zone draws it in, and its
// key decides what the ship gets. The templates are in content/templates/items.
#pragma once

#include <string>
#include <vector>

#include "core/device_types.h"
#include "core/game_context.h"
#include "core/prelude.h"

namespace korvane {

class Aircraft;

class ItemController : public Component {
 public:
  // From "ItemPool", already falling. Empty where the template is.
  static Ref<ItemController> Spawn(const Template& pickup, Vec3 position);

  void SetMove();
  // The ship calls these two when it touches the pickup.
  void PlayerTriggerItem(Aircraft& ship);
  void Despawn();
  // Gives an event token the look of that event.
  void SetDataItemEventRotate(GameContext::RotateEventEnum event);

  void OnEnabled() override { SetMove(); }
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<ItemController>& s);

  // A key of the table in pickup_kinds.cpp.
  std::string typeItem;
  // Of a timer: the seconds that it adds.
  float timeRush = 0.2f;
  // Of an engine. Whoever drops it sets the last two.
  EngineTypeEnum engineType = EngineTypeEnum::ActiveSkillDamage;
  std::string engineID = "1";
  EngineRarity engineRarity = EngineRarity::Common;
  int starLevel = 1;

 private:
  // Upwards, in units a second.
  float speed = -2;
  // Kept from one pooled life to the next, so coins come in faster as a level goes on.
  float goToPlayerSpeed = 5;
  // For the aircraft, drone and wing events.
  std::vector<SpriteName> spritesItemEventRotate;

  // The ship that draws it in.
  Ref<Object> playerIns;
};

}  // namespace korvane
