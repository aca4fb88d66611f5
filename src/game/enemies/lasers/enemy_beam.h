// A hostile laser, of an enemy or a boss. While it charges, a thin line shows where it will strike; while it
// burns, it hits the ship by the ship's own rule for beams. It is out whenever its object is switched off.
#pragma once

#include <optional>

#include "core/prelude.h"

namespace engine {
class Laser;
class ParticleSystem;
struct RayHit;
}  // namespace engine

namespace korvane {

class EnemyBeam : public Component {
 public:
  void Charge();
  void Burn();
  void Extinguish();
  bool IsBurning() const;
  // Of the beam and of its warning line.
  void SetLength(float length);
  // Makes it run between two points of the world.
  void Span(Vec2 from, Vec2 to);

  void OnCreated() override;
  void OnDisabled() override { Extinguish(); }
  static void Describe(Schema<EnemyBeam>& s);

  // Unless it is set, the one on this object.
  Ref<Laser> laser;

 private:
  void ShowCharge(bool shown);
  void LaserOnOnLaserHitTriggered(const RayHit& hit);

  Ref<Object> warning;
  Ref<ParticleSystem> chargeEffect;
  // A ship is hit only from its second frame under the beam. The laser must then report in every frame.
  bool sparesAGraze = false;
  // Off for a beam that the ultimate shield holds off for as long as it lasts.
  bool spendsUltimateShield = true;
  std::optional<int64_t> lastHitFrame;
};

}  // namespace korvane
