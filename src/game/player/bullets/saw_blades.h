// The Sawblade's blades, which move by rules of their own, and the pattern that releases them. One from the
// second gun visits the enemies from the lowest upwards; one from the skill bounces about the screen and cuts
// enemy bullets.
#pragma once

#include <vector>

#include "game/fight/shots/tessar_shoot_set_data.h"

namespace korvane {

class Aircraft;

class Aircraft12BulletController : public Component {
 public:
  NESTED_ENUM(TypeBullet, SecondGun, ActiveSkill);

  void BulletMove(Vec2 direction, float launchSpeed, const Aircraft& aircraft);

  void OnVisible() override { isInScene = true; }
  void OnInvisible() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<Aircraft12BulletController>& s);

 private:
  // Fills `targets`, the lowest first, and of equal height in the order found.
  void FindTargets();
  Routine Seek();
  Routine Bounce(float seconds);
  void TurnAtEdges();
  static void TurnAtEdge(float room, bool& isNear, float& along);
  void Advance();

  TypeBullet typeBullet = TypeBullet::SecondGun;
  float speed = 0;
  Vec2 heading{0, 1};
  // It has bounced off a side, or an end, and not yet left that edge.
  struct {
    bool sides = false;
    bool ends = false;
  } isNearBoder;
  bool isInScene = false;
  // Kept from one life of the pooled blade to the next, so that a search allocates nothing.
  std::vector<Ref<Collider>> nearby;
  std::vector<Ref<Object>> targets;
};

class Aircraft12GunController : public TessarShootSetData {
 public:
  void Shot() override;
  static void Describe(Schema<Aircraft12GunController>& s);

 private:
  bool ReleaseBlade();

  // Degrees clockwise from the gun's right, so 270 is ahead.
  int angle = 270;
  float timeNextMissile = 0.2f;
};

}  // namespace korvane
