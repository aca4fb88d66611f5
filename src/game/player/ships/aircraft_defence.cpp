/*
 * Decides whether a touch or a beam kills the ship, and runs the shields that prevent it. Contacts
 * arrive through the trigger callbacks and HitByBeam, which ask IsShielded before they call
 * PlayerDie. The ultimate shield follows a cycle on the local ship: a hit breaks it, and after a
 * wait it comes back. In PVP2vs2 both changes are sent out, and the FromServer methods show them
 * on a ship that is not local.
 */
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/scene/timers.h"
#include "game/fight/battle.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/hostile_contacts.h"
#include "game/fight/ships/ultimate_shield.h"
#include "game/fight/wings/wing.h"
#include "kit/delay.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

constexpr float kSuperArmorSeconds = 5;
// The ship stays protected this long after the hit that breaks its ultimate shield.
constexpr float kShieldBreakingSeconds = 0.15f;

bool IsBattleOn() {
  return IsLevelPlaying() && !MainScene::Instance()->bossDead;
}

void ReportUltimateShield(bool isUp) {
  if (IsMode(Mode::PVP2vs2)) ConnectManager::SendData(ConnectManager::Packet::Shield, {}, isUp);
}

}  // namespace

void Aircraft::SetActiveShield(ShieldSource source, bool isUp) {
  activeShields.at(static_cast<size_t>(source)) = isUp;
  // The ship counts as shielded while at least one source is up, so the end of super armor does
  // not take away a shield from another source.
  aircraftUsingActiveShield = std::ranges::count(activeShields, true) > 0;
}

void Aircraft::ActiveShieldSuperArmor() {
  const auto wear = [this](bool isWorn) {
    superArmor->SetActive(isWorn);
    SetActiveShield(ShieldSource::SuperArmor, isWorn);
  };
  wear(true);
  Delay(this, kSuperArmorSeconds, [=] { wear(false); });
}

void Aircraft::ActiveUltimateShield() {
  ultimateShield->object->SetActive(true);
  aircraftUsingUltimateShield = true;
}

void Aircraft::HideUltimateShield() {
  if (!playerInitScript->IsLocal()) return;
  Log::Error("aircraftUsingActiveShield: {}", aircraftUsingActiveShield ? "True" : "False");
  // Another shield already takes the hit, so the ultimate one is not spent.
  if (aircraftUsingActiveShield) return;
  BreakUltimateShield([this] {
    // The flag falls only when the break is complete, so IsShielded still holds during the 0.15
    // seconds before. The wait for the next shield starts here as well, not at the hit.
    aircraftUsingUltimateShield = false;
    ReportUltimateShield(false);
    AfterSeconds(this, timeActiveUltimateShieldLoop, [this] {
      ActiveUltimateShield();
      Log::Error("------ActiveUltimateShield");
      ReportUltimateShield(true);
    });
  });
}

void Aircraft::HideUltimateShieldFromServer() {
  // The empty callback means that no flag is changed and no return is timed here: the other side
  // reports when its shield is back.
  if (!playerInitScript->IsLocal()) BreakUltimateShield({});
}

void Aircraft::ActiveShieldFromServer() {
  if (!playerInitScript->IsLocal() && playerInitScript->wing) ultimateShield->object->SetActive(true);
}

void Aircraft::BreakUltimateShield(std::function<void()> onBroken) {
  // A shield that is down or already breaking drops the call together with its callback. Several
  // hits within 0.15 seconds thus cause one burst and one wait.
  if (!ultimateShield->object->IsActiveSelf() || shieldBreaking.IsActive()) return;
  const Ref<Wing> wing = playerInitScript->wing;
  if (wing && wing->isShootActiveShield) ultimateShield->Shoot();
  shieldBreaking = AfterSeconds(this, kShieldBreakingSeconds, [this, onBroken] {
    ultimateShield->Burst();
    if (onBroken) onBroken();
  });
}

void Aircraft::ChangeTimeActiveUltimateShield(float time) {
  timeActiveUltimateShieldLoop = std::max(0.f, timeActiveUltimateShieldLoop + time);
}

bool Aircraft::IsShielded() const {
  return aircraftIsReloading || aircraftUsingActiveShield || aircraftUsingUltimateShield;
}

void Aircraft::HitByBeam(const Collider& hit, bool spendsUltimateShield) {
  // A beam may meet either the ship's body or its shield, and both lead to the Aircraft above
  // them.
  if (!hit.HasTag("player") && !hit.GetComponent<AirCraftUltimateShield>()) return;
  if (const Ref<Aircraft> ship = hit.object->GetComponentInParent<Aircraft>())
    ship->HitByBeam(spendsUltimateShield);
}

void Aircraft::HitByBeam(bool spendsUltimateShield) {
  // A beam that does not spend the shield falls through to the second test, where the raised
  // shield still stops it.
  if (aircraftUsingUltimateShield && spendsUltimateShield) {
    HideUltimateShield();
  } else if (IsBattleOn() && !IsShielded()) {
    playerControllerKorvaneScript->PlayerDie(false);
  }
}

void Aircraft::OnTriggerEnter(Collider& other) {
  // Items come before the battle and shield tests, so they can be picked up while shielded or
  // after the boss is dead.
  if (other.HasTag("Item")) {
    const Ref<ItemController> item = other.GetComponent<ItemController>();
    item->PlayerTriggerItem(*this);
    item->Despawn();
  } else if (IsBattleOn() && !IsShielded() && HurtsOnEntering(other)) {
    TellHostileContact(other);
    playerControllerKorvaneScript->PlayerDie(false);
    if (other.HasTag("EnemyBullet")) EraseIfBullet(other);
  }
}

// Something already touching the ship when its protection ends causes no new enter event, so
// contact is tested again for as long as it lasts.
void Aircraft::OnTriggerStay(Collider& other) {
  if (HurtsWhileTouching(other) && !IsLevelFinished() && !IsShielded()) {
    playerControllerKorvaneScript->PlayerDie(false);
  }
}

}  // namespace korvane
