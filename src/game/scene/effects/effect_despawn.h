// Effects that return to "ExplosionPool" at a moment of their own choosing. One that is only particles needs
// neither: EffectList::Play takes it back when they have died out.
#pragma once

#include "core/prelude.h"

namespace korvane {

NAMED_ENUM(TypeEffectDestroy, AnimEffect, PracticleEffect);

// Goes after a time, or when its animation says so.
class EffectDespawn : public Component {
 public:
  void OnAnimationExplosionFinish();
  // For a caption that stays in the scene: hides it after the same time.
  void DespawnactiveSkillText();

  void OnSpawned() override;
  static void Describe(Schema<EffectDespawn>& s);

 private:
  Routine DespawnByTime();

  TypeEffectDestroy typeEffect = TypeEffectDestroy::PracticleEffect;
  float timeDelay = 1;
};

// The base of a blast or a web, whose collider is live for as long as it shows.
class EffectDespawnBase : public Component {
 public:
  // After timeDespawn.
  void Despawn();

  void OnEnabled() override { Despawn(); }
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<EffectDespawnBase>& s);

  float timeDespawn = 1;
};

}  // namespace korvane
