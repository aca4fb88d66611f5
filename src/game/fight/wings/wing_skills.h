// The five skills of the wings. Each runs for real seconds, so a slowed game does not stretch it, and each
// is put away when its time is up or when its wing leaves the fight.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "game/fight/bullets/bullet_player_value.h"

namespace engine {
class AlphaTween;
class CircleCollider;
}  // namespace engine

namespace korvane {

class Aircraft;
class CuttingEdge;
class UbhShotCtrl;
class Wing;

class WingSkill : public Component {
 public:
  // One that is still running starts afresh.
  void Use(Wing& user);

  void OnDisabled() override { Stop(); }
  static void Describe(Schema<WingSkill>& s);

 protected:
  virtual Routine Perform() = 0;
  virtual void PutAway() = 0;

  // 0 for a 2v2 partner, whose hits arrive from the partner.
  int Power() const;
  // What Power was when this was first asked.
  int FirstPower();

  Ref<Wing> wing;

 private:
  Routine PerformAndPutAway();
  void Stop();

  bool isRunning = false;
  std::optional<int> firstPower;
};

// Guns at the bottom of the screen.
class Wing1OfJustice : public WingSkill {
 public:
  void OnDestroyed() override;
  static void Describe(Schema<Wing1OfJustice>& s);

 private:
  Routine Perform() override;
  void PutAway() override;

  Ref<UbhShotCtrl> ubhShotCtrl;
};

// Enemies that touch one take its power, by its tag.
class Wing2SmallBird : public HitValue {
 public:
  void ChangeAlphaBird();

  void OnTriggerEnter(Collider& other) override;
  void OnDisabled() override;
  static void Describe(Schema<Wing2SmallBird>& s);

  bool erasesBullets = true;

 private:
  Ref<AlphaTween> tweenAlphaBird;
};

// Birds that circle the ship.
class Wing2OfRedomption : public WingSkill {
 public:
  static void Describe(Schema<Wing2OfRedomption>& s);

 private:
  Routine Perform() override;
  void PutAway() override { objWing->SetActive(false); }

  Ref<Object> objWing;
};

// Blades that whirl around the ship.
class Wing3OfResolution : public WingSkill {
 public:
  static void Describe(Schema<Wing3OfResolution>& s);

 private:
  Routine Perform() override;
  void PutAway() override;

  Ref<CuttingEdge> field;
};

// The ring of a shockwave. It hits each enemy on screen once, as it reaches it.
class Wing4Skill : public Component {
 public:
  void SetRadius(float radius);

  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<Wing4Skill>& s);

  int power = 0;

 private:
  Ref<CircleCollider> circleCollider2D;
  // Drawn with a radius of 1.
  Ref<Object> front;
};

// A ring that spreads over the screen from where the ship was.
class Wing4OfDestruction : public WingSkill {
 public:
  void OnDestroyed() override;
  static void Describe(Schema<Wing4OfDestruction>& s);

 private:
  Routine Perform() override;
  void PutAway() override;

  Ref<Wing4Skill> wing4Skill;
};

// A bell that shields the ship, and missiles that slow what they strike.
class Wing5OfGrace : public WingSkill {
 public:
  static void Describe(Schema<Wing5OfGrace>& s);

 private:
  Routine Perform() override;
  void PutAway() override;

  Ref<Object> bell;
  Ref<UbhShotCtrl> ubhShotCtrl;
  Ref<Aircraft> shielded;
};

}  // namespace korvane
