// The kit's sample ship: finger control, lives with a shield after each loss, pickups, the wingman that
// trails it, the text HUD and the scrolling ground of the sample scenes.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/pool/pool.h"
#include "engine/render/camera.h"
#include "engine/shot/bullet.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "game/fight/base_enemy.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/const.h"
#include "kit/delay.h"
#include "kit/fu.h"
#include "kit/samples/quick_access.h"

namespace korvane {

// Moves the ship with one finger, turns hits and pickups into changes of lives, stars and bullet
// level, and shows those counts. The ship's parts are reached through QuickAccess::Player, which
// finds the ship by tag. The setters store a value first and then raise an event, so listeners
// such as the HUD can read the new value. A hit leads to a blast, an AutoMove back to the start
// and a shield, or to the end of the game when no lives are left. Items and explosions return to
// pools, and check that they are still spawned before they do.
void APlayerAttack::SetBulletLevel(int level) {
  const int change = level - _bulletLevel;
  _bulletLevel = level;
  onBulletLevelChange.Raise(change);
}

// Raises the event even when the value stays the same. PlmPlayerController answers by letting go
// of its finger.
void APlayerMove::SetLockMove(bool locked) {
  _lockMove = locked;
  onLockMoveChange.Raise();
}

Tween APlayerMove::AutoMove(Vec2 start, Vec2 destination, float seconds, std::function<void()> done) {
  object->SetPosition2D(start);
  return AutoMove(destination, seconds, std::move(done));
}

void APlayerState::SetStar(int star) {
  const int change = star - _star;
  _star = star;
  onAddStar.Raise(change);
}

// Takes the value with no clamp and reports the difference: going from 3 to 2 raises -1.
void APlayerHealth::SetCurrentHP(int hp) {
  const int change = hp - _currentHP;
  _currentHP = hp;
  onCurrentHPChange.Raise(change);
}

namespace QuickAccess {

Ref<Object> Player::GameObject() {
  // While the cached ship is there, no search is made. Otherwise the cached parts are cleared too,
  // since they belonged to the earlier ship. If the search finds nothing, the next call searches
  // again.
  if (gameObject) return gameObject;
  gameObject = Scenes::FindByTag(playerTag);
  _attack = {};
  _move = {};
  _state = {};
  _health = {};
  return gameObject;
}

}  // namespace QuickAccess

namespace {

// Each of the three in [0, 1]; fully opaque.
Color FromHsv(float hue, float saturation, float value) {
  const float h = hue * 6;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  // p is the lowest channel, while q falls and t rises across the sector. For hue 0.25 with the
  // other two at 1, h is 1.5, the sector is 1 and f is 0.5, so the colour is (0.5, 1, 0).
  const float p = value * (1 - saturation);
  const float q = value * (1 - saturation * f);
  const float t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0:
      return {value, t, p, 1};
    case 1:
      return {q, value, p, 1};
    case 2:
      return {p, value, t, 1};
    case 3:
      return {p, q, value, 1};
    case 4:
      return {t, p, value, 1};
    default:
      return {value, p, q, 1};
  }
}

// (0, 0) is bottom left and (1, 1) top right. Depth is set to 0, and without a main camera the
// result is the origin.
Vec3 CameraCorner(Vec2 viewport) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? Vec3(camera->ViewportToWorld(viewport), 0) : Vec3(0);
}

}  // namespace

class PlmPlayerAttack : public APlayerAttack {
 public:
  static void Describe(Schema<PlmPlayerAttack>& s) { s.Base<Component>().Fields(FIELD(shotCtrl)); }

  // Tells what the shot controller is doing, not what was last asked for, so a routine that ended
  // by itself counts as locked, as does having no controller.
  bool LockShot() const override { return !shotCtrl || !shotCtrl->shooting(); }
  void SetLockShot(bool locked) override {
    lockShot = locked;
    if (!shotCtrl) return;
    if (locked)
      shotCtrl->StopShotRoutine();
    else
      shotCtrl->StartShotRoutine();
  }

  Ref<UbhShotCtrl> shotCtrl;
};
REGISTER_COMPONENT(PlmPlayerAttack);

class PlmPlayerController : public APlayerMove {
 public:
  static void Describe(Schema<PlmPlayerController>& s) {
    s.Base<Component>().Fields(FIELD(speed), FIELD(moveMode), FIELD(offsetTouch), FIELD(lerpMove),
                               FIELD(marginTop), FIELD(marginBottom), FIELD(marginRightAndLeft));
    s.Operations(OP(TestLockMove));
  }

  bool IsInRelativeMode() const { return moveMode == MoveMode::Relative; }
  void TestLockMove() { SetLockMove(!LockMove()); }
  static Touch GetTouch(int fingerId) {
    if (const std::optional<Touch> touch = Input::FindTouch(fingerId)) return *touch;
    return Touch{.fingerId = -1};
  }
  void TransformTo(float x, float y) { object->SetPosition2D({x, y}); }

  bool LockMove() const override { return _lockMove; }
  void SetLockMove(bool locked) override {
    // AutoMove holds the lock while it flies the ship, so a request to change it is dropped, not
    // kept for later.
    if (onAutoMove) return Log::Debug("Player đang tự di chuyển, không được set LookMove");
    APlayerMove::SetLockMove(locked);
  }

  using APlayerMove::AutoMove;
  Tween AutoMove(Vec2 destination, float seconds, std::function<void()> done) override {
    // The lock is taken before onAutoMove is raised and given back after it is cleared, because
    // SetLockMove refuses in between. done runs while it is still raised, so a SetLockMove inside
    // it has no effect.
    lockMoveSaveValue = LockMove();
    SetLockMove(true);
    onAutoMove = true;
    return Tweens::Move(object, {destination, object->Position().z}, seconds)
        .OnComplete(this, [this, done = std::move(done)] {
          if (done) done();
          onAutoMove = false;
          SetLockMove(lockMoveSaveValue);
        });
  }

  void OnCreated() override {
    // A lock call drops the finger. The next unlocked frame picks one afresh and relative mode
    // takes a new reference point, so the ship doesn't jump by what the finger did meanwhile.
    onLockMoveChange.Add(this, [this] { currentTouchId = -1; });
  }

  void OnStarted() override {
    playerTransformZ = object->Position().z;
    // The margins shrink the camera's view into the area that MoveRelative clamps to. MoveToTouch
    // doesn't use it.
    bottomLeft = CameraCorner({0, 0}) + Vec3(marginRightAndLeft, marginBottom, 0);
    topRight = CameraCorner({1, 1}) - Vec3(marginRightAndLeft, marginTop, 0);
    if (speed <= 0) speed = 10;
  }

  void OnFrame() override {
    if (LockMove() || Input::Touches().empty()) return;
    if (currentTouchId < 0) {
      currentTouchId = Input::Touches().front().fingerId;
      currentTouchChanged = true;
    }
    const Touch touch = GetTouch(currentTouchId);
    // The input no longer knows this finger. Letting go of it here lets the next frame choose
    // another.
    if (touch.fingerId < 0) {
      currentTouchId = -1;
      return;
    }
    // The id is freed now, but this frame still uses the finger's last position.
    if (touch.IsLifted()) currentTouchId = -1;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    mousePos = {camera->ScreenToWorld(touch.position), playerTransformZ};
    step = speed * Time::Delta();
    if (IsInRelativeMode())
      MoveRelative();
    else
      MoveToTouch(touch);
  }

 private:
  // The share of the way covered in a frame. At speed 10 and 0.02 s the step is 0.2 and the share
  // 0.1; from a step of 2 up it is 1.
  float Fraction() const { return step * 0.4f < 1 ? std::min(step * 0.5f, 1.f) : 1.f; }

  // A finger that goes down on the UI is ignored until it lifts or leaves the UI. One that goes
  // down elsewhere keeps steering while it crosses the UI, as only the Began phase sets overUI.
  void MoveToTouch(const Touch& touch) {
    mousePos += Vec3(offsetTouch, 0);
    if (touch.phase == TouchPhase::Began && PointerRouter::IsOverUi(touch.position)) overUI = true;
    if (!overUI) {
      const Vec3 position = object->Position();
      object->SetPosition(lerpMove ? glm::mix(position, mousePos, Fraction())
                                   : position + Vec3(Towards2D(position, mousePos, step), 0));
    } else if (touch.IsLifted() || !PointerRouter::IsOverUi(touch.position)) {
      overUI = false;
    }
  }

  void MoveRelative() {
    // A new finger's first frame just records where it is, so that the ship doesn't jump.
    if (std::exchange(currentTouchChanged, false)) {
      lastMousePos = mousePos;
      return;
    }
    const Vec3 delta = mousePos - lastMousePos;
    const Vec3 position = object->Position();
    Vec3 moved = lerpMove ? position + delta * Fraction()
                          : position + Vec3(Towards2D(position, position + delta, step), 0);
    // The reference moves on by what the ship covered, so the rest carries over: of a delta of 1
    // at share 0.1, 0.9 is left for the next frame. This comes before the clamp, so movement cut
    // off at the edge isn't owed later.
    lastMousePos += moved - position;
    moved.x = std::clamp(moved.x, bottomLeft.x, topRight.x);
    moved.y = std::clamp(moved.y, bottomLeft.y, topRight.y);
    object->SetPosition(moved);
  }

  // The offset of a move from `from` towards `to` of at most `most`.
  static Vec2 Towards2D(Vec3 from, Vec3 to, float most) {
    const Vec2 way = Vec2(to) - Vec2(from);
    const float length = glm::length(way);
    // A way within reach is returned whole, so the move doesn't overshoot. The way (3, 4) with
    // most 1 is scaled by 1/5 to (0.6, 0.8).
    return length <= most || length == 0 ? way : way * (most / length);
  }

  float step = 0;
  Vec3 lastMousePos{0};
  float playerTransformZ = 0;
  Vec3 bottomLeft{0};
  Vec3 topRight{0};
  int currentTouchId = -1;
  bool currentTouchChanged = false;
  Vec2 offsetTouch{0, -1};
  bool lerpMove = true;
  float marginTop = 0;
  float marginBottom = 0;
  float marginRightAndLeft = 0;
  bool overUI = false;
  Vec3 mousePos{0};
  bool onAutoMove = false;
  bool lockMoveSaveValue = false;
};
REGISTER_COMPONENT(PlmPlayerController);

class PlmPlayerState : public APlayerState {
 public:
  static void Describe(Schema<PlmPlayerState>& s) {
    s.Base<Component>().Fields(FIELD(itemActiveTime), FIELD(shieldObj));
    s.Operations(OP(AddStar));
  }

  void AddStar(int number) { SetStar(Star() + number); }

  void PickUpItem(Ref<PlmItem> item) override {
    APlayerState::PickUpItem(item);
    if (!item) return;
    // The object's name decides what the item does. It must contain "Item", and the first match
    // below wins, so the order matters for a name that holds two of the words.
    const std::string& name = item->object->name;
    if (name.find("Item") == std::string::npos) return;
    if (name.find("Shield") != std::string::npos) {
      SetShieldActive(itemActiveTime);
    } else if (name.find("Live") != std::string::npos) {
      if (playerH) playerH->SetCurrentHP(playerH->CurrentHP() + 1);
    } else if (name.find("PowerUp") != std::string::npos) {
      if (const Ref<APlayerAttack> attack = QuickAccess::Player::Attack())
        attack->SetBulletLevel(attack->BulletLevel() + 1);
    } else if (name.find("Star") != std::string::npos) {
      AddStar(item->value);
    }
  }

  void SetShieldActive(float seconds) override {
    if (shieldObj) shieldObj->SetActive(true);
    if (playerH) playerH->playerCanTakeDamage = false;
    // The earlier timer has to go, or it would end the new shield too soon. A pickup 5 s into an 8
    // s shield makes it end at 13 s, not at 8.
    shieldEnd.Dispose();
    shieldEnd = Delay(this, seconds, [this] {
      if (shieldObj) shieldObj->SetActive(false);
      if (playerH) playerH->playerCanTakeDamage = true;
    });
  }

  void OnStarted() override {
    playerH = QuickAccess::Player::Health();
    if (itemActiveTime <= 0) itemActiveTime = 8;
  }

  Ref<Object> shieldObj;
  Ref<APlayerHealth> playerH;

 private:
  DisposableCoroutine shieldEnd;
};
REGISTER_COMPONENT(PlmPlayerState);

// Sits on a child of the ship and finds the move, state and attack parts on its parent. Without a
// parent those stay empty, and a respawn shows just the blast.
class PlmPlayerHealth : public APlayerHealth {
 public:
  static void Describe(Schema<PlmPlayerHealth>& s) {
    s.Base<Component>().Fields(FIELD(maxHP), FIELD(explosionPrefab), FIELD(spawnPos));
  }

  void Respawn() override {
    Fu::SpawnExplosion(explosionPrefab, object->Position());
    if (playerC) playerC->AutoMove(spawnPos, Vec2(startPos), 1, {});
    if (playerS) playerS->SetShieldActive(playerS->itemActiveTime);
  }

  void OnStarted() override {
    const Ref<Object> parent = object->Parent();
    if (parent) {
      playerC = parent->GetComponent<APlayerMove>();
      playerS = parent->GetComponent<APlayerState>();
      playerA = parent->GetComponent<APlayerAttack>();
      startPos = parent->Position();
    }
    playerCanTakeDamage = true;
    if (maxHP < 1) maxHP = 3;
    SetCurrentHP(maxHP);
  }

  void OnTriggerEnter(Collider& other) override {
    const std::string& tag = other.Tag();
    if (tag.find("Enemy") == std::string::npos) return;
    // Enemies are told to die and bullets are released even under a shield; the shield spares the
    // ship at the check below.
    if (tag == "Enemy") {
      if (const Ref<BaseEnemy> enemy = other.object->GetComponentInParent<BaseEnemy>())
        enemy->Die(EnemyKilledBy::Player);
    } else if (tag == "EnemyBullet") {
      Bullet::ReleaseOn(other.object);
    }
    if (!playerCanTakeDamage) return;
    // Lives are tested before one is taken. With maxHP 3, hits at 3, 2 and 1 respawn the ship and
    // leave 2, 1 and 0; the next hit finds 0 and ends the game.
    if (CurrentHP() < 1)
      Die();
    else
      Respawn();
    SetCurrentHP(CurrentHP() - 1);
  }

 protected:
  virtual void Die() { GameOver(); }

  virtual void GameOver() {
    const Ref<LevelManagerCore> level = LevelManagerCore::Instance();
    if (level && level->OnGameStateChange.HasListeners()) {
      level->OnGameStateChange.Raise(GameStateType::GameOver);
    } else {
      Log::Debug("GameOver and NullReferenceException");
    }
    if (playerC) {
      playerC->object->SetPosition2D(spawnPos);
      playerC->SetEnabled(false);
    }
    if (playerA) playerA->SetLockShot(true);
  }

 private:
  Template explosionPrefab;
  Vec2 spawnPos{0};
  Vec3 startPos{0};
  Ref<APlayerMove> playerC;
  Ref<APlayerState> playerS;
  Ref<APlayerAttack> playerA;
};
REGISTER_COMPONENT(PlmPlayerHealth);

class PlmWingman : public Component {
 public:
  static void Describe(Schema<PlmWingman>& s) { s.Base<Component>().Fields(FIELD(wingmanSpeed)); }

  void OnFrame() override {
    const Ref<Object> player = QuickAccess::Player::Transform();
    if (!player) return;
    const Vec3 goal = player->Position() - Vec3(0, 0.5f, 0);
    // Covers a share of the remaining way, so the wingman slows as it nears its goal. At speed 20
    // and 0.02 s the share is 0.4; the cap keeps a long frame from overshooting.
    object->SetPosition(glm::mix(object->Position(), goal, std::min(Time::Delta() * wingmanSpeed, 1.f)));
  }

  float wingmanSpeed = 20;
};
REGISTER_COMPONENT(PlmWingman);

void PlmItem::Despawn() {
  Pool& pool = Pool::Named(Const::itemPoolName);
  // An item can be caught and drop out of view in the same frame; the second call then does
  // nothing.
  if (pool.IsSpawned(object)) pool.Despawn(object);
}

void PlmItem::OnItemHitPlayer() {
  if (const Ref<APlayerState> state = QuickAccess::Player::State()) state->PickUpItem(this);
}

void PlmItem::Describe(Schema<PlmItem>& s) {
  s.Base<Component>().Fields(FIELD(itemName), FIELD(itemType), FIELD(value), FIELD(description));
}
REGISTER_COMPONENT(PlmItem);

namespace Demo {

// A pickup that leaps out of a wreck, falls back under a light gravity, bounces off the sides and flies to
// the ship once the ship's magnet touches it.
class ItemDemo : public PlmItem {
 public:
  static constexpr float g = 1;

  static void Describe(Schema<ItemDemo>& s) {
    s.Base<PlmItem>().Fields(FIELD(force), FIELD(angle), FIELD(timeScale), FIELD(goToPlayerSpeed));
  }

  void OnStarted() override {
    bottomLeft = CameraCorner({0, 0});
    topRight = CameraCorner({1, 1});
  }

  void OnSpawned() override {
    // The item is pooled, so what its last flight changed is reset here, including the homing
    // speed that grew in OnFrame. The launch is the up vector, scaled by a draw from force and
    // turned by one from angle.
    directV = true;
    goToPlayer = false;
    goToPlayerSpeed = baseGoToPlayerSpeed;
    const float launch = Random::Range(force.x, force.y);
    startVector = Rotated(Vec2{0, 1} * launch, Random::Range(angle.x, angle.y));
    startPosition = newPosition = object->Position();
    startTime = static_cast<float>(Time::Now());
  }

  void OnTriggerStay(Collider& other) override {
    if (other.object->name == "ItemCheck") goToPlayer = true;
  }

  void OnTriggerEnter(Collider& other) override {
    if (other.object->name == "ItemCheck") goToPlayer = true;
    if (other.object->name != "BulletCheck") return;
    OnItemHitPlayer();
    Despawn();
  }

  void OnFrame() override {
    const Vec3 position = object->Position();
    if (position.x > topRight.x || position.x < bottomLeft.x) directV = !directV;
    t = timeScale * (static_cast<float>(Time::Now()) - startTime);
    const float dt = Time::Delta();
    const Ref<Object> player = QuickAccess::Player::Transform();
    if (goToPlayer && player) {
      // The homing speed grows by 50 per second, from 10 to 20 after 0.2 s, which helps the item
      // catch a ship that flies away.
      goToPlayerSpeed += dt * 50;
      const Vec2 way = player->Position2D() - Vec2(position);
      const float most = goToPlayerSpeed * dt;
      const float length = glm::length(way);
      object->SetPosition2D(Vec2(position) + (length <= most ? way : way * (most / length)));
    } else {
      // x is added up frame by frame because its direction flips at the sides; y comes straight
      // from the elapsed time. An upward launch of 2 peaks 2 units up at t = 2, one second at
      // timeScale 2.
      newPosition.x += dt * timeScale * startVector.x * (directV ? 1.f : -1.f);
      newPosition.y = startPosition.y + startVector.y * t - 0.5f * g * t * t;
      object->SetPosition(newPosition);
    }
    if (object->Position().y < bottomLeft.y - 1) Despawn();
  }

 private:
  Vec2 force{2, 4};
  Vec2 angle{-30, 30};
  float timeScale = 2;
  Vec2 startVector{0};
  float startTime = 0;
  Vec3 startPosition{0};
  float t = 0;
  bool directV = true;
  bool goToPlayer = false;
  float goToPlayerSpeed = 10;
  float baseGoToPlayerSpeed = 10;
  Vec3 bottomLeft{0};
  Vec3 topRight{0};
  Vec3 newPosition{0};
};
REGISTER_COMPONENT(ItemDemo);

}  // namespace Demo

void PlmBullet::Explosion() {
  if (!IsActiveAndEnabled()) return;
  Fu::SpawnExplosion(explosionPrefab, object->Position());
  Bullet::ReleaseOn(object);
}

void PlmBullet::OnCreated() {
  bottomLeft = CameraCorner({0, 0});
  topRight = CameraCorner({1, 1});
  // Picks which frame in five this bullet tests its position in, so that the bullets share the
  // work out over the frames.
  randomNumber = Random::Range(0, 4);
}

void PlmBullet::OnEnabled() {
  onScreenBulletList.push_back(this);
}

void PlmBullet::OnDisabled() {
  std::erase(onScreenBulletList, Ref<PlmBullet>(this));
}

void PlmBullet::OnFrame() {
  if (Time::Frame() % 5 != randomNumber) return;
  const Vec3 at = object->Position();
  if (at.x < bottomLeft.x - 1 || at.y < bottomLeft.y - 1 || at.x > topRight.x + 1 || at.y > topRight.y + 1)
    Bullet::ReleaseOn(object);
}

void PlmBullet::OnTriggerEnter(Collider& other) {
  if (other.object->name == "DeadZone") Bullet::ReleaseOn(object);
}

void PlmBullet::Describe(Schema<PlmBullet>& s) {
  s.Base<Component>().Fields(FIELD(power), FIELD(explosionPrefab));
}
REGISTER_COMPONENT(PlmBullet);

void PlmExplosion::Despawn(float delay) {
  Delay(this, delay, [this] { OnAnimationExplosionFinish(); });
}

void PlmExplosion::OnAnimationExplosionFinish() {
  Pool& pool = Pool::Named(Const::explosiveName);
  // The timer from Despawn and the end of the animation may both come here; the check lets the
  // first one through.
  if (pool.IsSpawned(object)) pool.Despawn(object);
}

void PlmExplosion::OnLateFrame() {
  // Done late in the frame so that the blast follows where the target has moved. The offset is in
  // the target's own space; GunTurret::Die sets both.
  if (target) object->SetPosition(target->ToWorld(Vec3(offset, 0)));
}

void PlmExplosion::Describe(Schema<PlmExplosion>& s) {
  s.Base<Component>().Fields(FIELD(offset));
  s.Operations(OP(Despawn), OP(OnAnimationExplosionFinish));
}
REGISTER_COMPONENT(PlmExplosion);

class HUDManager : public Component {
 public:
  static void Describe(Schema<HUDManager>& s) {
    s.Base<Component>().Fields(FIELD(scoreText), FIELD(liveText), FIELD(bulletLevelText), FIELD(starText),
                               FIELD(endGameNotification));
    s.Operations(OP(ChangeColor), OP(ChangeMoveMode));
  }

  // Each text shows its count as the fight starts, and again at each change.
  void OnStarted() override {
    if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance()) {
      Write(scoreText, "sample_hud_score", LevelManagerCore::Score());
      level->OnScoreChange.Add(this, [this](int score) { Write(scoreText, "sample_hud_score", score); });
      level->OnGameStateChange.Add(this, [this](GameStateType state) {
        // States other than Playing bring up the notice, and whatever isn't GameOver reads as a
        // victory.
        if (state == GameStateType::Playing || !endGameNotification) return;
        endGameNotification->object->SetActive(true);
        endGameNotification->SetTerm(state == GameStateType::GameOver ? "sample_game_over"
                                                                      : "sample_victory");
      });
    }
    if (const Ref<APlayerState> state = QuickAccess::Player::State()) {
      Write(starText, "sample_hud_star", state->Star());
      // This event carries the change, not the total, so the count is read again; the score event
      // above passes the score itself.
      state->onAddStar.Add(this, [this, state](int) { Write(starText, "sample_hud_star", state->Star()); });
    }
    if (const Ref<APlayerHealth> health = QuickAccess::Player::Health()) {
      Write(liveText, "sample_hud_live", health->CurrentHP());
      health->onCurrentHPChange.Add(
          this, [this, health](int) { Write(liveText, "sample_hud_live", health->CurrentHP()); });
    }
    if (const Ref<APlayerAttack> attack = QuickAccess::Player::Attack()) {
      Write(bulletLevelText, "sample_hud_bullet", attack->BulletLevel());
      attack->onBulletLevelChange.Add(
          this, [this, attack](int) { Write(bulletLevelText, "sample_hud_bullet", attack->BulletLevel()); });
    }
  }

  void ChangeColor(Ref<Image> image) {
    if (image) image->SetColor(FromHsv(Random::Value(), Random::Value(), Random::Value()));
  }

  // The button names the new mode in the player's language, as it did the first one.
  void ChangeMoveMode(Ref<Label> text) {
    const Ref<APlayerMove> move = QuickAccess::Player::Move();
    if (!move) return;
    move->moveMode = move->moveMode == MoveMode::Touch ? MoveMode::Relative : MoveMode::Touch;
    // The term is built from the enum's name, such as sample_move_Relative, so a new mode needs
    // its term in the USES_ASSETS list below.
    if (text) text->SetTerm(fmt::format("sample_move_{}", EnumName(move->moveMode)));
  }

 private:
  static void Write(const Ref<Label>& label, std::string_view term, int count) {
    if (label) label->SetTerm(term, {{"count", count}});
  }

  Ref<Label> scoreText;
  Ref<Label> liveText;
  Ref<Label> bulletLevelText;
  Ref<Label> starText;
  Ref<Label> endGameNotification;
};
REGISTER_COMPONENT(HUDManager);
USES_ASSETS("term", "sample_move_{Touch,Relative}", "sample_hud_{score,star,live,bullet}", "sample_game_over",
            "sample_victory");

// How fast the ground's picture runs. The ground itself moves by it.
class OffsetScroller : public Component {
 public:
  static void Describe(Schema<OffsetScroller>& s) { s.Base<Component>().Fields(FIELD(scrollSpeed)); }

  float scrollSpeed = 0;
};
REGISTER_COMPONENT(OffsetScroller);

// Moves down at the speed of its scroller's picture, so that the two stay together.
class GroundManager : public Component {
 public:
  static void Describe(Schema<GroundManager>& s) { s.Base<Component>().Fields(FIELD(backGroundScroller)); }

  void OnFrame() override {
    if (!backGroundScroller) return;
    const float scaleY = backGroundScroller->object->Scale().y;
    // With scrollSpeed 1, a vertical scale of 10 and 0.02 s, the ground moves down by 0.1.
    object->Move({0, -Time::Delta() * backGroundScroller->scrollSpeed * scaleY / 2, 0});
  }

  Ref<OffsetScroller> backGroundScroller;
};
REGISTER_COMPONENT(GroundManager);

}  // namespace korvane
