// The kit's sample battleship: a body that damage does not kill, gun turrets that ride on it and aim at the
// ship, and a turn that builds it. The body dies once its last gun has, when it is told to.
#include <climits>

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/level/enemy/enemy_action_2017.h"
#include "game/player/all_player_manager.h"
#include "game/player/player_init.h"
#include "kit/const.h"
#include "kit/level/mini_turn.h"
#include "kit/level/turn_manager.h"

namespace korvane {

struct MiniTurnEx2;

class GunTurret;

class Battleship : public EnemyAction2017 {
 public:
  static void Describe(Schema<Battleship>& s) {
    s.Base<EnemyAction2017>().Fields(FIELD(DieWhenAllGunDie), FIELD(DieDelay));
  }

  void Restart() override {
    EnemyAction2017::Restart();
    currentHP = INT_MAX;
  }

  void ForceRemove() override {
    Die(EnemyKilledBy::TimeOut);
    EnemyAction2017::ForceRemove();
  }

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
    s.Base<EnemyAction2017>().Fields(FIELD(offsetToBody), FIELD(LookAtPlayer));
  }

  void Restart() override {
    EnemyAction2017::Restart();
    isRunning = true;
    if (battleshipBody) battleshipBody->allGun.push_back(this);
  }

  // After the movers, so that the gun stays where it sits on the body.
  void OnLateFrame() override {
    if (!isRunning || !battleshipBody) return;
    const Ref<Object> body = battleshipBody->object;
    object->SetPosition(body->Position() + body->Basis() * Vec3(offsetToBody, 0));
    const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
    if (!LookAtPlayer || !player) return;
    const Vec2 d = player->object->Position2D() - object->Position2D();
    object->SetAngle(glm::degrees(std::atan2(d.y, d.x)) - 90 - 180);
  }

  void Die(EnemyKilledBy cause) override {
    if (!std::exchange(isRunning, false)) return;
    EnemyAction2017::Die(cause);
    if (!battleshipBody) return;
    std::erase(battleshipBody->allGun, Ref<GunTurret>(this));
    battleshipBody->OnGunDie();
  }

  void ForceRemove() override {
    Die(EnemyKilledBy::TimeOut);
    EnemyAction2017::ForceRemove();
  }

  bool IsRunning() const { return isRunning; }

  Ref<Battleship> battleshipBody;
  Vec2 offsetToBody{0};
  bool LookAtPlayer = true;

 private:
  bool isRunning = false;
};
REGISTER_COMPONENT(GunTurret);

struct GunRecord : MiniTurn {
  static void Describe(Schema<GunRecord>& s) { s.Base<MiniTurn>().Fields(FIELD(startPosition)); }

  std::vector<Vec2> startPosition;
};

class BattleshipAsTurn : public TurnManager {
 public:
  static void Describe(Schema<BattleshipAsTurn>& s) {
    s.Base<TurnManager>().Fields(FIELD(battleshipBody).Required(), FIELD(listGunTurret));
  }

  void OnCreated() override {
    totalEnemy = 0;
    for (GunRecord& gun : listGunTurret) {
      if (gun.startPosition.empty()) gun.startPosition.push_back(Vec2{0});
      totalEnemy += static_cast<int>(gun.startPosition.size());
    }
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
    for (const GunRecord& gun : listGunTurret) {
      for (const Vec2 offset : gun.startPosition) {
        const Ref<GunTurret> turret =
            pool.Spawn(gun.enemyPrefab, object->Position(), object->Rotation(), object)
                ->GetComponent<GunTurret>();
        if (!turret) continue;
        turret->battleshipBody = body;
        turret->offsetToBody = offset;
        InitEnemy(turret, gun);
      }
    }
  }

 private:
  MiniTurn battleshipBody;
  std::vector<GunRecord> listGunTurret;
};
REGISTER_COMPONENT(BattleshipAsTurn);

}  // namespace korvane
