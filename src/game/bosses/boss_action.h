// The base of every boss: its hit points by difficulty, the boss bar, the warning, its wandering from path to
// path, its repeating attacks, and what its death counts for. Damage is up to its BossCollision, which calls
// the hooks below; the attacks are a subclass's. docs/bosses.md shows how a boss is put together.
#pragma once

#include <functional>
#include <set>

#include "game/fight/enemy/enemy_data.h"

namespace korvane {

class BossGun;

class BossAction : public EnemyData {
 public:
  void Restart() override;
  // In the campaign this wins the level, whatever the cause.
  void Die(EnemyKilledBy type) override;

  void WarningBoss();
  void DropItem();
  // Flies to one of listPathRandom and along it. What is bound to waypoints holds on every path.
  void SetNextPath();
  // Takes up its own speed, after an entrance at the turn's.
  void Cruise();
  // Switches the colliders of the boss's own object.
  void SetHittable(bool hittable);

  // For the collision. While it is shielded, a hit does nothing at all.
  virtual bool IsShielded() const { return false; }
  virtual void OnHitPointsLost() {}
  // bossDamged has just been set, perhaps by the fatal hit.
  virtual void OnFormChanged() {}
  // The hit points are gone. A boss that is not to die sets bossFx here.
  virtual void OnDefeated() {}

  // Overrides of these call them too.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossAction>& s);
  // Lays out on the boss bar the names of the bosses among these templates and their countdown, so that none
  // is first drawn as its boss comes.
  static void PrepareNames(const std::vector<Ref<Object>>& templates);

  // It is in its second form.
  bool bossDamged = false;
  // It is dying.
  bool bossFx = false;
  // The layers of a clan-war boss's bar.
  int number = 10;

 protected:
  // Introduces the boss on the bar and fills it.
  void ShowBar() const;
  // Attacks now and then every `period` seconds. Only the first call of a life with that name counts.
  void StartAttack(std::string_view name, int period, std::function<void()> attack);
  // The same, for an attack that is one weapon's first step.
  void StartWeapon(std::string_view name, int period, Ref<BossGun> weapon);
  // The same, but each call begins one more rhythm.
  void RepeatAttack(int period, std::function<void()> attack);

 private:
  void ChangeDataByDifficult();
  void ResumeAssault();
  void CreditKill() const;
  bool CountsAsEnemy() const;

  // For the boss bar.
  Term title;
  SpriteName portrait;
  // In the world's coordinates.
  std::vector<Template> listPathRandom;
  // Multiplies the speed of all its shots, for a boss that returns later in the campaign.
  float shotSpeed = 1;
  // Multiplies its hit points, for a boss that is harder or easier to hit than most.
  float toughness = 1;

  float startSpeed = 0;
  std::set<std::string, std::less<>> startedAttacks;
};

}  // namespace korvane
