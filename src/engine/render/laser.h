// A straight beam along its object's up direction. It stops at the first collider of its layer mask and
// reports that hit again and again for as long as it rests there; the listeners do the damage.
#pragma once

#include "engine/collision/physics.h"
#include "engine/content/assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/event.h"

namespace engine {

class ParticleSystem;

class Laser : public Renderer {
 public:
  static void Describe(Schema<Laser>& s);

  void SetOn(bool wanted);
  bool IsOn() const { return on; }

  void Draw(DrawList& list) override;
  void OnEnabled() override;
  void OnLateFrame() override;
  void OnDisabled() override;

  Event<const RayHit&> onHit;

  LayerMask layerMask;
  // In world units.
  float length = 20;
  float width = 0.5f;
  // Seconds of scaled time between reports; at 0 there is one in every frame.
  float hitInterval = 0.1f;
  // Runs along the beam. Without one the beam is a plain line.
  SpriteName sprite;
  // World units that one copy of the sprite covers; at 0 it is stretched over the whole beam.
  float repeatLength = 0;
  float scrollSpeed = 0;
  // Played while the beam is on, and where it strikes.
  Ref<ParticleSystem> muzzleEffect;
  Ref<ParticleSystem> hitEffect;

 private:
  Vec2 Direction() const;

  bool on = false;
  // From 0 to 1: the beam swells and dies away in a few frames, but hits exactly while it is on.
  float swell = 0;
  float reach = 0;
  double nextReport = 0;
};

}  // namespace engine
