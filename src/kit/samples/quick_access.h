// The kit's sample player layer: one access point to "the player" and the four bases that a sample ship is
// made of, with the pickup, the bullet and the explosion that the samples share. Each value with a change
// event reports the difference, not the new value.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace korvane {

NAMED_ENUM(MoveMode, Touch, Relative);
NAMED_ENUM(ItemType, Star, PowerUp, Weapon);

class PlmItem;

class APlayerAttack : public Component {
 public:
  virtual bool LockShot() const { return lockShot; }
  virtual void SetLockShot(bool locked) { lockShot = locked; }
  virtual int BulletLevel() const { return _bulletLevel; }
  virtual void SetBulletLevel(int level);
  virtual void UseSkill(const std::string& skillName) { onUseSkill.Raise(skillName); }

  Event<int> onBulletLevelChange;
  Event<std::string> onUseSkill;

 protected:
  bool lockShot = false;
  int _bulletLevel = 0;
};

class APlayerMove : public Component {
 public:
  virtual bool LockMove() const { return _lockMove; }
  virtual void SetLockMove(bool locked);
  // Puts the ship at the start first, keeping its depth.
  virtual Tween AutoMove(Vec2 start, Vec2 destination, float seconds, std::function<void()> done);
  virtual Tween AutoMove(Vec2 destination, float seconds, std::function<void()> done) = 0;

  float speed = 0;
  MoveMode moveMode = MoveMode::Touch;
  Event<> onLockMoveChange;

 protected:
  bool _lockMove = false;
};

class APlayerState : public Component {
 public:
  virtual void PickUpItem(Ref<PlmItem> item) { onPickUpItem.Raise(item); }
  virtual int Star() const { return _star; }
  virtual void SetStar(int star);
  virtual void SetShieldActive(float seconds) = 0;

  Event<Ref<PlmItem>> onPickUpItem;
  float itemActiveTime = 0;
  Event<int> onAddStar;

 protected:
  int _star = 0;
};

class APlayerHealth : public Component {
 public:
  virtual int CurrentHP() const { return _currentHP; }
  virtual void SetCurrentHP(int hp);
  virtual void Respawn() {}

  int maxHP = 0;
  Event<int> onCurrentHPChange;
  bool playerCanTakeDamage = true;
  // Kept for ships of the game's own; the samples do not read it.
  int armor = 0;

 protected:
  int _currentHP = 0;
};

namespace QuickAccess {

// The object tagged "Player" and its parts, looked up again whenever the one found before is gone. All are
// empty without a player object.
class Player {
 public:
  static constexpr char playerTag[] = "Player";

  static Ref<Object> GameObject();
  static Ref<Object> Transform() { return GameObject(); }
  static Ref<APlayerAttack> Attack() { return Part(_attack); }
  static Ref<APlayerMove> Move() { return Part(_move); }
  static Ref<APlayerState> State() { return Part(_state); }
  static Ref<APlayerHealth> Health() { return Part(_health); }

 private:
  // On the player object or, failing that, below it.
  template <class T>
  static Ref<T> Part(Ref<T>& cached) {
    const Ref<Object> player = GameObject();
    if (!player) return {};
    if (!cached) cached = player->GetComponent<T>();
    if (!cached) cached = player->GetComponentInChildren<T>();
    return cached;
  }

  // Emptied whenever the player object is looked up again.
  static inline Ref<Object> gameObject;
  static inline Ref<APlayerAttack> _attack;
  static inline Ref<APlayerMove> _move;
  static inline Ref<APlayerState> _state;
  static inline Ref<APlayerHealth> _health;
};

}  // namespace QuickAccess

class PlmItem : public Component {
 public:
  // Back to "ItemPool", when it came from there.
  virtual void Despawn();
  virtual void OnItemHitPlayer();
  static void Describe(Schema<PlmItem>& s);

  std::string itemName;
  ItemType itemType = ItemType::Star;
  int value = 0;
  std::string description;
};

// Beside the bullet-pattern library's bullet, which it hands back to the pool when it leaves the screen.
class PlmBullet : public Component {
 public:
  // Only while it is active in the scene.
  void Explosion();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<PlmBullet>& s);

  static inline std::vector<Ref<PlmBullet>> onScreenBulletList;
  int power = 1;
  Template explosionPrefab;

 private:
  Vec3 bottomLeft{0};
  Vec3 topRight{0};
  int randomNumber = 0;
};

// An explosion that can ride on another object, and that goes back to "ExplosionPool" when it is done.
class PlmExplosion : public Component {
 public:
  void Despawn(float delay);
  void OnAnimationExplosionFinish();

  void OnLateFrame() override;
  void OnDespawned() override { target = {}; }
  static void Describe(Schema<PlmExplosion>& s);

  Ref<Object> target;
  // In the target's own space.
  Vec2 offset{0};
};

}  // namespace korvane
