// Turns hits on a boss into lost hit points, keeps the boss bar current, and blows the boss up at the end.
// Bosses differ in a few rules, so each one's collision is a one-line subclass; what a hit means to the boss
// itself is in BossAction's hooks.
#pragma once

#include <string_view>

#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

class BossAction;

struct BossHitRules {
  // In a boss assault its hit points are remembered, and hits count even while the game is stopping.
  bool fightsAssault = false;
  // At a third of its hit points.
  bool changesForm = false;
  // The hit that changes its form flashes without the hit's sound.
  bool changesFormUnheard = false;
  bool reportsToPartner = true;
  bool diesInDeadZone = true;
  bool flashes = true;
  // The phase is looked at after every hit, even one that the level's state makes void.
  bool phaseOnEveryHit = false;
  // Written to the debug log as an info line at every hit, so that a report shows the hits that a boss took.
  std::string_view hitLine = {};
};

class BossCollision : public EnemyCollisionBase {
 public:
  explicit BossCollision(BossHitRules rules = {});
  bool FightsAssault() const { return rules.fightsAssault; }

  void HandleContact(Collider& other) override;
  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;
  void Pool_EffectDie() override;

  void OnCreated() override;
  static void Describe(Schema<BossCollision>& s);

 protected:
  bool HitCounts() const;
  void ShowHit(bool heard = true);
  // Does nothing a second time. The boss's Die follows when the explosions are over.
  void StartDying(bool fromServer);

  Ref<BossAction> boss;

 private:
  // Whether this hit changed it.
  bool CheckFormChange();

  BossHitRules rules;
  // Every sprite at or below it flashes at a hit.
  Ref<Object> body;
  double nextBodyFlash = 0;
};

}  // namespace korvane
