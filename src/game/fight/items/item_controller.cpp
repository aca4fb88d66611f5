/*
 * Runs a pickup from spawning to the moment it is granted. It moves at its own speed until it
 * touches the ship's collecting zone, then is pulled towards the ship ever faster. What it gives
 * is looked up by typeItem, so this code needs no case for each kind. Items come from a shared
 * pool and go back to it.
 */
#include "game/fight/items/item_controller.h"

#include "engine/collision/body.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/local_clock.h"
#include "game/fight/battle.h"
#include "game/fight/items/pickup_kinds.h"
#include "game/fight/main_scene.h"
#include "game/fight/ships/aircraft.h"
#include "kit/const.h"

namespace korvane {
namespace {

constexpr float kPullAcceleration = 11;

bool IsRevivalOffered() {
  const Ref<MainScene> scene = MainScene::Instance();
  return scene && scene->popupRevival && scene->popupRevival->IsActiveInScene();
}

// On the ship, so that it stays with it.
void Flash(Template EffectList::* effect, Vec3 position, Ref<Object> ship) {
  if (const Ref<Object> flash = EffectList::Play(effect, position)) flash->SetParent(ship);
}

}  // namespace

Ref<ItemController> ItemController::Spawn(const Template& pickup, Vec3 position) {
  if (!pickup) return {};
  return Pool::Named(Const::itemPoolName).Spawn(pickup, position)->GetComponent<ItemController>();
}

void ItemController::SetMove() {
  GetComponent<Body>()->velocity = {0, speed};
}

void ItemController::Despawn() {
  // OnFrame pulls an item for as long as this is set, and OnTriggerEnter takes no new ship until
  // it is cleared.
  playerIns = {};
  Pool::Named(Const::itemPoolName).Despawn(object);
}

void ItemController::OnTriggerEnter(Collider& other) {
  if (other.HasTag(Tags::kDeadZone)) {
    Despawn();
  } else if (other.HasTag("GetItem_Zone") && !playerIns) {
    // The zone is a child of the ship, so its parent is the target.
    playerIns = other.object->Parent();
  }
}

void ItemController::OnFrame() {
  // While the revival popup is open the item neither moves nor gains speed.
  if (!playerIns || IsRevivalOffered()) return;
  goToPlayerSpeed += kPullAcceleration * Time::Delta();
  // The player's clock scales the step but not the gain in speed, which stays at 11 per second for
  // each second.
  const float step = goToPlayerSpeed * Time::Delta() * Clocks::Scale(MainScene::clockPlayer);
  object->SetPosition(MoveTowards(object->Position(), playerIns->Position(), step));
}

void ItemController::PlayerTriggerItem(Aircraft& ship) {
  const PickupKind* kind = FindPickupKind(typeItem);
  if (!kind) return;
  if (kind->sound) kind->sound();
  Flash(kind->flash, object->Position(), ship.object);
  kind->grant(*this, ship);
}

void ItemController::SetDataItemEventRotate(GameContext::RotateEventEnum event) {
  // Sprites are listed in the order of the enum, starting with Aircraft at 0. A kind outside the
  // list keeps the sprite it has.
  const int index = ToInt(event) - ToInt(GameContext::RotateEventEnum::Aircraft);
  if (index < 0 || index >= std::ssize(spritesItemEventRotate)) return;
  object->GetComponentInChildren<SpriteRenderer>()->SetSprite(spritesItemEventRotate[index]);
}

void ItemController::Describe(Schema<ItemController>& s) {
  s.Base<Component>().Fields(FIELD(typeItem), FIELD(speed), FIELD(goToPlayerSpeed), FIELD(timeRush),
                             FIELD(engineType), FIELD(engineID), FIELD(engineRarity), FIELD(starLevel),
                             FIELD(spritesItemEventRotate));
  // Rejects a template whose typeItem has no pickup kind, which PlayerTriggerItem would otherwise
  // ignore without a word.
  s.Check([](ItemController& item) {
    if (!FindPickupKind(item.typeItem)) throw std::runtime_error("no pickup is called " + item.typeItem);
  });
}
REGISTER_COMPONENT(ItemController);

}  // namespace korvane
