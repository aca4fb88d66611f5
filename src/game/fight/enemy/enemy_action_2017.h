// The standard enemy. It does nothing by itself: a turn binds the actions below to its waypoints, its start,
// its death or a time. It can also be slowed and burnt.
#pragma once

#include "game/fight/enemy/enemy_data.h"
#include "kit/delay.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class EffectList;
class EnemyChangeAnimation;
class EnemyChangeGun;
class EnemyHPbar;
class EnemyPart;
class UbhShotCtrl;

class EnemyAction2017 : public EnemyData {
 public:
  virtual void Shoot();
  // The attack's last step resumes the path.
  void PauseAndShoot();
  // Each of these two starts once in a life, and attacks only on screen.
  void ShootLoop(float timeDelay);
  void PauseAndShootLoop(float timeDelay);
  // Its turn's time is up: its loop attacks at most that far apart, and its tint shows it.
  void Rage(float reload);
  void Pause();
  // Every enemy of its turn.
  void PauseListEnemy(float timePause);
  // Holds it off screen behind a warning sign: above itself, or at both sides.
  void WarningHazzard();
  void WarningNhen();
  void DropItem();
  // Once in a life, and round and round.
  void ChangeToPathLoop();
  void SetNextPath();
  void StartFollowPlayer();
  // Each once in a life, as soon as it is not slowed.
  virtual void ChangeSpeed();
  void ChangeSpeedNew(float newSpeed1);

  // Ignored while it is slowed already.
  void SlowSpeed(float timeSlow, float slowSpeed);
  // Takes a hundredth of its hit points each second, but never kills.
  void BurnEnemy(float timeBurn);
  void ShowCritical();

  bool IsSlow() const { return life.isSlow; }
  bool IsRaging() const { return life.rageReload > 0; }
  // Its colour between the flashes of hits.
  Color RestingColor() const;
  bool IsStunned() const;
  // Whether healers and connectors attend to it.
  virtual bool AcceptsSupport() const { return true; }
  std::vector<Ref<EnemyPart>> Parts() const;
  // That of its first child.
  Ref<SpriteRenderer> Sprite() const { return spriteRenderer; }

  void Restart() override;
  void Die(EnemyKilledBy type) override;

  void OnCreated() override;
  void OnStarted() override;
  void OnVisible() override { enemyInScreen = true; }
  void OnInvisible() override { enemyInScreen = false; }
  void OnDespawned() override;
  static void Describe(Schema<EnemyAction2017>& s);

  std::vector<Ref<UbhShotCtrl>> gunCtrlList;
  Ref<EnemyChangeAnimation> enemyChangeAnimation;
  Ref<EnemyChangeGun> enemyChangeGunIns;
  Ref<EnemyHPbar> enemyHpBarIns;
  // Made for a ship level, whatever the ship: it holds as many more hit points as the ship strikes harder.
  bool toughAsShip = false;
  bool enemyInScreen = false;
  // A connector sets these; its collision takes a share of each hit.
  bool isConnect = false;
  Ref<EnemyCollisionBase> enemyConnector;

 protected:
  void RestartAnimator() override;

 private:
  // What holds for one life only.
  struct Life {
    bool isShootLoop = false;
    bool isPauseAndShootLoop = false;
    bool pathLoopChanged = false;
    bool isFollowed = false;
    bool speedChanged = false;
    bool isChangeSpeedNew = false;
    bool isSlow = false;
    // 0 until it rages.
    float rageReload = 0;
  };

  void ChangeDataByDifficult();
  Routine StartShootLoop(float timeDelay, bool pausing);
  Routine ChangeSpeedWhenFree(float speed, bool Life::* done);
  Routine StartBurnEnemy(float timeBurn);
  void HoldForWarning();
  void CountKill();
  void ShowStatus(Ref<ParticleSystem>& particles, Template EffectList::* effect);
  void Tint(Color EffectList::* tint);
  Color EffectList::* RestingTint() const;

  Life life;
  Ref<SpriteRenderer> spriteRenderer;
  float speedStart = 0;
  bool hasBeenScaled = false;
  // Made on first use and kept.
  Ref<ParticleSystem> fx_Slow;
  Ref<ParticleSystem> fx_Burn;
  Ref<ParticleSystem> fx_Critical;
};

}  // namespace korvane
