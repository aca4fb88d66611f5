// The black hole of the survival mode. Rings appear round it one after another, and grow and turn for as long
// as it is open, faster in later waves. A ship that touches it is drawn in and lost with all its lives.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
class RotationTween;
class ScaleTween;
}  // namespace engine

namespace korvane {

class Aircraft;
class CircleScaleSurvivalMode;

// One ring. The end of its scale tween calls DeActive.
class CircleScaleElementSurvivalMode : public Component {
 public:
  static void Describe(Schema<CircleScaleElementSurvivalMode>& s);

  void SetPace(float timeBetween);
  // Begins another cycle or, once it has been told to end, goes.
  void DeActive();

  bool isDeActive = false;

 private:
  Ref<ScaleTween> tweenScale;
  Ref<RotationTween> tweenRotation;
  Ref<CircleScaleSurvivalMode> circleScale;
};

class CircleScaleSurvivalMode : public Component {
 public:
  static void Describe(Schema<CircleScaleSurvivalMode>& s);

  // Each ring finishes its cycle, and the hole closes with the last.
  void EndCircleScale();
  // Closes it, unless a ring is left.
  void DeActive();

  void OnStarted() override;
  void OnDestroyed() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // From that wave on, the seconds between two rings.
  struct Pace {
    static void Describe(Schema<Pace>& s);

    int wave = 0;
    float timeBetween = 0;
  };

  Routine StartScaleCircle();
  void GetTimeBetweenCircle(float seconds);
  void OnNextWave(int endedWave);
  void Swallow(Aircraft& ship);

  std::vector<Ref<CircleScaleElementSurvivalMode>> circleScaleElement;
  std::vector<Pace> paces;
  float timeBetween = 5.5f;
  // The last wave that the runner has told of.
  int numberWave = 0;
  float timeDelayStart = 2.5f;
  Ref<ParticleSystem> fx_BlacHold;
  Ref<Collider> capsuleCollider2D;
};

}  // namespace korvane
