// The six clan-war bosses share one design: time phases from a table, a stacked bar of `number` bars, and
// attacks that hand the phase's bullet data to a weapon and start it. In a clan-war boss round the server
// keeps the hit points; anywhere else they are the boss's own.
#pragma once

#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"
#include "game/bosses/weapons/boss_gun.h"

namespace korvane {

// What the stacked bar shows for `hp` hit points left of a round of `roundHp`, in bars of `hpTemp`.
struct StackedBar {
  int number = 0;
  int64_t currentHPTemp = 0;
  int percent = 0;
};
// A bar of at least 1; each ceiling is clamped into an int, NaN as 0.
int64_t BarSize(int64_t roundHp, int bars);
StackedBar SplitIntoBars(int64_t hp, int64_t hpTemp, int64_t roundHp);

// A weapon of a clan-war boss: its attack hands it the phase's bullet data, which step 2 fires in turn and
// step 3 stops.
class ClanWarBossGun : public BossGun {
 public:
  using BossGun::BossGun;

  // A weapon that keeps its list under a name of its own, or winds up in its own way, says so here.
  virtual void HandOver(std::vector<BulletData> data) { bulletData = std::move(data); }
  virtual void WindUp() { ShootMainWeaponStep1(); }

  void ShootMainWeaponStep2() override;
  void StopShootMainWeapon() override;
  static void Describe(Schema<ClanWarBossGun>& s);

  std::vector<BulletData> bulletData;

 protected:
  // Gun after gun, each after the wait of the one before; nothing from a weapon that is not in the scene.
  void FireBulletData() { FireList(bulletData); }
  void FireList(const std::vector<BulletData>& list, std::string_view routine = "fire");
  // Stops the guns that the list names.
  static void StopList(const std::vector<BulletData>& list);

 private:
  Routine FireInTurn(std::vector<BulletData> guns);
};

class ClanWarBossAction : public TimedPhaseBoss {
 public:
  ClanWarBossAction() { firstActionDelay = 1.5f; }

  void SetHpBarStart(int64_t CurrentHP_FromSever);
  void SetHPBar(int64_t CurrentHP_FromSever);
  void SetTimerBoss(float /*time*/) {}

  // The phase goes on past a restart.
  void Restart() override;
  void OnStarted() override;
  static void Describe(Schema<ClanWarBossAction>& s);

  int64_t hpTemp = 0;
  int64_t currentHPTemp = 0;

 protected:
  // An attack: the weapon takes the bullet data of the entry of that name, then fires.
  void Attack(std::string_view entry, Ref<ClanWarBossGun> weapon);
  void Attack(std::string_view entry, Ref<ClanWarBossGun> left, Ref<ClanWarBossGun> right);

 private:
  StackedBar Redraw(int64_t hp);
};

// The hits of all six. In a clan-war boss round each hit is reported and nothing is taken off here: the
// server's answers redraw the bar, and the boss dies once a hit finds every bar empty.
class ClanWarBossCollision : public BossCollision {
 public:
  ClanWarBossCollision() : BossCollision({.fightsAssault = true}) {}

  void TakeDamage(int damage, bool fromServer) override;
  void OnClanWarTakeDamage(const SCClanWarTakeDamage& reply) override;

  void OnCreated() override;
  static void Describe(Schema<ClanWarBossCollision>& s);

  // With the dimension rune's percent, in a clan-war boss round.
  static int WithRuneBonus(int damage);

 private:
  Ref<ClanWarBossAction> bossObj;
};

}  // namespace korvane
