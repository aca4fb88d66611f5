/*
 * Counts how long the player stays near a helper and rescues it once that reaches time. The
 * trigger callbacks only note who is inside; OnFrame does the counting and calls Save. The gauge
 * drains while nobody is there, so leaving costs progress but does not clear it at once.
 */
#include "game/level/extra_modes/aircraft_helper.h"

#include "core/util/helper_hask.h"
#include "engine/animation/animator.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/extra_modes/panel_resource_new_mode_extra.h"

namespace korvane {
namespace {

constexpr float kLeavingSpeed = 2;
constexpr float kArrowTurnSpeed = 8;

}  // namespace

void AircraftHelper::Describe(Schema<AircraftHelper>& s) {
  s.Base<Component>().Fields(FIELD(time), FIELD(enemyAction2017).Required(), FIELD(uISpriteFulled).Required(),
                             FIELD(uISpriteEmpty).Required(), FIELD(anim).Required(),
                             FIELD(arrowRotate).Required());
}
REGISTER_COMPONENT(AircraftHelper);

void AircraftHelper::OnEnabled() {
  // Undoes what Save did, so the object can be used again.
  GetComponent<Collider>()->SetEnabled(true);
  uISpriteEmpty->fillAmount = 1;
  uISpriteFulled->fillAmount = timeCache = 0;
  anim->SetBool("isSaved", false);
  playerTran = {};
}

void AircraftHelper::OnFrame() {
  // Two seconds inside and then half a second outside leave 1.5. It stops at 0; time must be above
  // 0 for the share below.
  timeCache = std::max(timeCache + (playerTran ? Time::Delta() : -Time::Delta()), 0.f);
  uISpriteFulled->fillAmount = timeCache / time;
  arrowRotate->SetActive(bool(playerTran));
  if (!playerTran) return;
  // The direction runs from the player to this object.
  HelperHask::LookAtToDirection(object->Position2D() - playerTran->Position2D(), arrowRotate,
                                kArrowTurnSpeed);
  if (timeCache >= time) Save();
}

void AircraftHelper::OnTriggerEnter(Collider& other) {
  if (other.HasTag(Tags::kPlayer)) playerTran = other.object;
}

void AircraftHelper::OnTriggerExit(Collider& other) {
  if (other.HasTag(Tags::kPlayer)) playerTran = {};
}

void AircraftHelper::Save() {
  // Cleared by hand, so that the next frame does not start counting again; the disabled collider
  // then keeps the player from re-entering.
  playerTran = {};
  uISpriteEmpty->fillAmount = uISpriteFulled->fillAmount = timeCache = 0;
  anim->SetBool("isSaved", true);
  GetComponent<Collider>()->SetEnabled(false);
  enemyAction2017->ChangeSpeedNew(kLeavingSpeed);
  // Without the panel the helper still leaves, but no rescue is counted.
  if (const Ref<PanelReSourceNewModeExtra> panel = PanelReSourceNewModeExtra::Instance())
    panel->SetNumberResourceNewModeExtra(Mode_Extra::Rescue, 1);
}

void AircraftHelperCollision::OnTriggerEnter(Collider& other) {
  // Reported as a kill by the player, although the dead zone causes it.
  if (other.HasTag(Tags::kDeadZone)) GetComponent<EnemyAction2017>()->Die(EnemyKilledBy::Player);
}
REGISTER_COMPONENT(AircraftHelperCollision);

}  // namespace korvane
