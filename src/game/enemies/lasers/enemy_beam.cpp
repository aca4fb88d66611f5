/*
 * Switches a beam between dark, charging and burning, and passes on what the burning laser
 * strikes. The warning object and the charge effect belong to the charge alone, so burning and
 * going out both hide them. Hits arrive through a callback that is registered once at creation and
 * end in the ship's own rule.
 */
#include "game/enemies/lasers/enemy_beam.h"

#include "engine/content/schema.h"
#include "engine/render/laser.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {

// This leaves the laser as it is, so a beam that burns must be extinguished before it can go back
// to a mere warning.
void EnemyBeam::Charge() {
  ShowCharge(true);
}

void EnemyBeam::Burn() {
  ShowCharge(false);
  laser->SetOn(true);
}

void EnemyBeam::Extinguish() {
  ShowCharge(false);
  if (laser) laser->SetOn(false);
}

bool EnemyBeam::IsBurning() const {
  return laser && laser->IsOn();
}

// The warning's line and its collider both start at their object's origin and run along its y
// axis, so they need new end points only when the length changes.
void EnemyBeam::SetLength(float length) {
  laser->length = length;
  if (!warning) return;
  if (const auto line = warning->GetComponent<LineRenderer>()) line->SetEnds({0, 0}, {0, length});
  if (const auto area = warning->GetComponent<EdgeCollider>()) area->points = {{0, 0}, {0, length}};
}

void EnemyBeam::Span(Vec2 from, Vec2 to) {
  object->SetPosition2D(from);
  object->SetAngle(AngleOf(to - from));
  SetLength(glm::distance(from, to));
}

void EnemyBeam::OnCreated() {
  if (!laser) laser = GetComponent<Laser>();
  laser->onHit.Add(this, [this](const RayHit& hit) { LaserOnOnLaserHitTriggered(hit); });
}

void EnemyBeam::ShowCharge(bool shown) {
  if (warning) warning->SetActive(shown);
  shown ? ShowEffect(chargeEffect) : HideEffect(chargeEffect);
}

void EnemyBeam::LaserOnOnLaserHitTriggered(const RayHit& hit) {
  // The exchange stores this frame and yields the one before. With hits in frames 10 and 11, the
  // second compares 10 with 11 - 1 and counts as resting. An empty value equals no number, so the
  // very first hit never does.
  const bool isResting = std::exchange(lastHitFrame, Time::Frame()) == Time::Frame() - 1;
  if (isResting || !sparesAGraze) Aircraft::HitByBeam(*hit.collider, spendsUltimateShield);
}

void EnemyBeam::Describe(Schema<EnemyBeam>& s) {
  s.Base<Component>().Fields(FIELD(laser), FIELD(warning), FIELD(chargeEffect), FIELD(sparesAGraze),
                             FIELD(spendsUltimateShield));
  s.Operations(OP(Charge), OP(Burn), OP(Extinguish));
}
REGISTER_COMPONENT(EnemyBeam);

}  // namespace korvane
