// The kit's sample battleship: a body that damage does not kill, gun turrets that ride on it and aim at the
// ship, and a turn that builds it. The body dies once its last gun has, when it is told to. The demo boss is
// such a body, with guns that stay hidden until others have died, and spawn points that call in minions.
#include <climits>

#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/mini_turn.h"
#include "game/fight/player_init.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/fight/turn_manager.h"
#include "game/level/turns/free_turn.h"
#include "kit/const.h"
#include "kit/fu.h"
#include "kit/samples/quick_access.h"
#include "kit/samples/sample_turns.h"

namespace korvane {

// Builds a battleship out of pooled parts and runs its death. The turn spawns the body first, then
// a gun for each start position, and links the two. A gun enters the body's allGun list in
// Restart, rides at its offset in the late frame, and in Die leaves the list before it calls
// OnGunDie on the body. An empty list then starts the body's delayed death, and in the boss the
// same call counts the hidden guns down. So battleshipBody has to be set before a gun restarts.
class GunTurret;

class Battleship : public EnemyAction2017 {
 public:
  static void Describe(Schema<Battleship>& s) {
    s.Base<EnemyAction2017>().Fields(FIELD(DieWhenAllGunDie), FIELD(DieDelay));
  }

  void Restart() override {
    EnemyAction2017::Restart();
    // Set after the base Restart, so that this value stands whatever the base wrote.
    currentHP = INT_MAX;
  }

  void ForceRemove() override {
    Die(EnemyKilledBy::TimeOut);
    EnemyAction2017::ForceRemove();
  }

  // GunTurret::Die calls this once the gun is off the list, so the last gun finds it empty. With
  // three guns and the default delay, the third death kills the body two seconds later.
  virtual void OnGunDie() {
    if (DieWhenAllGunDie && allGun.empty()) Delay(this, DieDelay, [this] { Die(EnemyKilledBy::Player); });
  }

  std::vector<Ref<GunTurret>> allGun;
  bool DieWhenAllGunDie = true;
  float DieDelay = 2;
};
REGISTER_COMPONENT(Battleship);

class GunTurret : public EnemyAction2017 {
 public:
  static void Describe(Schema<GunTurret>& s) {
    s.Base<EnemyAction2017>().Fields(FIELD(offsetToBody), FIELD(startShotOnRestart), FIELD(LookAtPlayer),
                                     FIELD(_shotCtrl));
  }

  // isRunning is raised here and lowered in Die, so a pooled gun can die once per restart. Without
  // a body the gun still shoots, but joins no list and stays put.
  void Restart() override {
    EnemyAction2017::Restart();
    isRunning = true;
    if (startShotOnRestart && _shotCtrl) _shotCtrl->StartShotRoutine();
    if (battleshipBody) battleshipBody->allGun.push_back(this);
  }

  // After the movers, so that the gun stays where it sits on the body.
  void OnLateFrame() override {
    if (!isRunning || !battleshipBody) return;
    const Ref<Object> body = battleshipBody->object;
    // The offset is in the body's own axes, so the gun's seat turns with the body. The aim below
    // is measured from this new position.
    object->SetPosition(body->Position() + body->Basis() * Vec3(offsetToBody, 0));
    if (!LookAtPlayer) return;
    // The sample ship, or else the game's own.
    Ref<Object> player = QuickAccess::Player::Transform();
    if (!player)
      if (const Ref<PlayerInit> local = AllPlayerManager::LocalPlayer()) player = local->object;
    if (!player) return;
    const Vec2 d = player->Position2D() - object->Position2D();
    // At angle zero the gun points down. A ship straight below gives -90 from atan2, and -90 - 90
    // - 180 is -360, a full turn, so the gun stays unturned.
    object->SetAngle(glm::degrees(std::atan2(d.y, d.x)) - 90 - 180);
  }

  // A second call before the next Restart returns at once, so the body hears of the death once,
  // even when ForceRemove follows a normal one.
  void Die(EnemyKilledBy cause) override {
    if (!std::exchange(isRunning, false)) return;
    // The gun's own blast, so that it can ride on the body that the gun sat on.
    const bool spawned = IsSpawned();
    // The base Die finds dieExplosion empty and has no blast of its own to show; the template goes
    // back afterwards for the gun's next life.
    const Template blast = std::exchange(dieExplosion, {});
    EnemyAction2017::Die(cause);
    dieExplosion = blast;
    if (spawned && battleshipBody) {
      const Ref<Object> fx = Fu::SpawnExplosion(blast, object->Position());
      if (const Ref<PlmExplosion> rider = fx ? fx->GetComponent<PlmExplosion>() : nullptr) {
        rider->target = battleshipBody->object;
        rider->offset = offsetToBody;
      }
    } else if (spawned) {
      Fu::SpawnExplosion(blast, object->Position());
    }
    if (!battleshipBody) return;
    std::erase(battleshipBody->allGun, Ref<GunTurret>(this));
    battleshipBody->OnGunDie();
  }

  // Goes through Die, so a gun that is forced out also leaves the body's list and counts towards
  // the body's death.
  void ForceRemove() override {
    Die(EnemyKilledBy::TimeOut);
    EnemyAction2017::ForceRemove();
  }

  bool IsRunning() const { return isRunning; }

  Ref<Battleship> battleshipBody;
  Vec2 offsetToBody{0};
  bool startShotOnRestart = true;
  bool LookAtPlayer = true;
  Ref<UbhShotCtrl> _shotCtrl;

 private:
  bool isRunning = false;
};
REGISTER_COMPONENT(GunTurret);

// A gun that never shoots: it calls in the turn "FreeTurn1" at its place every ten seconds.
class BattleshipSpawnPoint : public GunTurret {
 public:
  static constexpr float kEvery = 10;

  static void Describe(Schema<BattleshipSpawnPoint>& s) {
    s.Base<GunTurret>();
    s.Operations(OP(StartSpawnEnemy));
  }

  void Restart() override {
    startShotOnRestart = false;
    GunTurret::Restart();
  }

  void StartSpawnEnemy() {
    DoActionEveryTime(this, kEvery,
                      [this] {
                        if (const Ref<FreeWave> wave = FreeWave::Instance())
                          wave->StartTurn("FreeTurn1", object);
                      },
                      {.doOnStart = true});
  }
};
REGISTER_COMPONENT(BattleshipSpawnPoint);

// Hidden, harmless and out of reach until as many other guns of its boss as its first property have died.
class GunDemo1 : public GunTurret {
 public:
  static void Describe(Schema<GunDemo1>& s) { s.Base<GunTurret>(); }

  void OnCreated() override {
    GunTurret::OnCreated();
    myRenderer = object->GetComponentInChildren<SpriteRenderer>();
    myCollider = object->GetComponent<Collider>();
  }

  void Restart() override {
    startShotOnRestart = false;
    // The base Restart comes first because it sets isRunning, which SetCountToShow needs to show a
    // gun with count zero. Without properties the count is zero, so the gun appears at once.
    GunTurret::Restart();
    SetCountToShow(properties.empty() ? 0 : static_cast<int>(properties[0]));
  }

  int CountToShow() const { return _countToShow; }
  // Shows the gun at exactly zero, so its shots start once. From 2, a first death gives 1 and
  // hides it again, a second gives 0 and shows it, a third gives -1 and changes nothing.
  void SetCountToShow(int count) {
    _countToShow = count;
    if (count == 0 && IsRunning())
      ShowUp();
    else if (count > 0)
      Hide();
  }

 protected:
  virtual void ShowUp() {
    if (myCollider) myCollider->SetEnabled(true);
    if (myRenderer) myRenderer->SetEnabled(true);
    if (_shotCtrl) _shotCtrl->StartShotRoutine();
  }

  virtual void Hide() {
    if (myCollider) myCollider->SetEnabled(false);
    if (myRenderer) myRenderer->SetEnabled(false);
    if (_shotCtrl) _shotCtrl->StopShotRoutine();
  }

 private:
  int _countToShow = 1;
  Ref<SpriteRenderer> myRenderer;
  Ref<Collider> myCollider;
};
REGISTER_COMPONENT(GunDemo1);

// A battleship that patrols or wanders, and calls in five minions at a time.
class BossDemo1 : public Battleship {
 public:
  static constexpr int kBabies = 5;
  static constexpr float kNear = 0.3f;

  static void Describe(Schema<BossDemo1>& s) {
    s.Base<Battleship>().Fields(FIELD(speed), FIELD(radius));
    s.Operations(OP(MovePatrol), OP(MoveRandom), OP(SpawnBabyEnemy));
  }

  void Restart() override {
    Battleship::Restart();
    wandering = false;
  }

  // Goes to one side first, then swings without end. With radius 4 and speed 2, across is 2: one
  // second to x = -4, then two seconds for each swing between -4 and 4.
  void MovePatrol() {
    StopPath();
    const float across = radius / speed;
    Tweens::MoveX(object, -radius, across * 0.5f).OnComplete(this, [this, across] {
      Tweens::MoveX(object, radius, across).SetLoops(Tween::kForever, LoopType::Yoyo);
    });
  }

  void MoveRandom() {
    StopPath();
    // Later targets are drawn around this spot. It is also the first target, which puts the boss
    // within kNear, so the next OnFrame picks a real one.
    stopPathPosition = object->Position2D();
    target = Vec3(stopPathPosition, 0);
    wandering = true;
  }

  void SpawnBabyEnemy() {
    const Ref<FreeWave> wave = FreeWave::Instance();
    if (!wave) return;
    for (int n = 0; n < kBabies; ++n)
      wave->StartTurn("Baby", object);
  }

  void OnGunDie() override {
    Battleship::OnGunDie();
    for (const Ref<GunTurret>& gun : allGun) {
      if (const Ref<GunDemo1> hidden = gun.As<GunDemo1>()) hidden->SetCountToShow(hidden->CountToShow() - 1);
    }
  }

  void OnFrame() override {
    Battleship::OnFrame();
    if (!wandering || isRemoved) return;
    if (glm::distance(object->Position(), target) < kNear) target = Vec3(GetRandomTargetValue(), 0);
    const Vec3 way = target - object->Position();
    const float most = speed * Time::Delta();
    const float length = glm::length(way);
    // At speed 2 and 0.02 s a step is at most 0.04. A shorter way is taken whole, which avoids
    // overshooting and dividing by a zero length.
    object->SetPosition(object->Position() + (length <= most ? way : way * (most / length)));
  }

 private:
  Vec2 GetRandomTargetValue() const {
    const float angle = Random::Range(0.f, glm::two_pi<float>());
    const float distance = Random::Range(0.f, radius);
    return stopPathPosition + Vec2{std::cos(angle), std::sin(angle)} * distance;
  }

  void StopPath() {
    if (const Ref<PathMover> mover = M_SplineMove()) mover->Stop();
  }

  float speed = 2;
  float radius = 4;
  Vec2 stopPathPosition{0};
  Vec3 target{0};
  bool wandering = false;
};
REGISTER_COMPONENT(BossDemo1);

class BattleshipAsTurn : public TurnManager {
 public:
  static void Describe(Schema<BattleshipAsTurn>& s) {
    s.Base<TurnManager>().Fields(FIELD(battleshipBody).Required(), FIELD(listGunTurret));
  }

  // The body counts too, but only beside guns.
  void OnCreated() override {
    totalEnemy = FillAndCountPlaces(listGunTurret, &MiniTurnEx2::startPosition);
    if (totalEnemy > 0) totalEnemy += 1;
  }

 protected:
  void BeginTurn() override {
    TurnManager::BeginTurn();
    Pool& pool = Pool::Named(Const::enemyPoolName);
    const Ref<Battleship> body =
        pool.Spawn(battleshipBody.enemyPrefab, object->Position(), object->Rotation(), object)
            ->GetComponent<Battleship>();
    if (!body) return;
    InitEnemy(body, battleshipBody);
    for (const MiniTurnEx2& gun : listGunTurret) {
      for (const Vec2 offset : gun.startPosition) {
        const Ref<GunTurret> turret =
            pool.Spawn(gun.enemyPrefab, object->Position(), object->Rotation(), object)
                ->GetComponent<GunTurret>();
        if (!turret) continue;
        // Both links go in before InitEnemy, because Restart lists the gun only if it already has
        // a body. The gun was spawned at the turn's position; OnLateFrame moves it to its offset.
        turret->battleshipBody = body;
        turret->offsetToBody = offset;
        InitEnemy(turret, gun);
      }
    }
  }

 private:
  MiniTurn battleshipBody;
  std::vector<MiniTurnEx2> listGunTurret;
};
REGISTER_COMPONENT(BattleshipAsTurn);

}  // namespace korvane
