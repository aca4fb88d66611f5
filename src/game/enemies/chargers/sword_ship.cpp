// The sword ship lunges at the spot where the ship stood, once or twice, and flies back. While it is idle,
// shots that come near make it blink to another place.
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/hunter.h"
#include "game/enemies/warning_line.h"
#include "game/fight/enemy/enemy_action_2017.h"

namespace korvane {
namespace {

constexpr float kFirstIdleSeconds = 3;
constexpr float kBeat = 0.5f;
constexpr float kArrived = 0.02f;
constexpr float kFirstLungeFactor = 12;
constexpr float kLaterLungeFactor = 6;
constexpr int kFirstRightPoint = 2;
constexpr std::string_view kAttackLoop = "StartSwordBladeAction";
constexpr std::string_view kDodgedTags[] = {"PlayerBullet", "PlayerBulletStarbomb", "PlayerBulletHoming",
                                            "PlayerBulletBurstShot", "PlayerMissile"};

bool FourChancesInTen() {
  return Random::Range(0, 10) > 5;
}

}  // namespace

// The zone in which it notices shots.
class EnemySwordShipArea : public Component {
 public:
  // Keeps its idleness from the last life: only a new ship waits before it may act.
  void OnEnabled() override {
    GetComponent<Collider>()->SetEnabled(true);
    Delay(this, kFirstIdleSeconds, [this] { isBlink = true; });
  }

  void OnTriggerEnter(Collider& other) override {
    if (!isBlink || std::ranges::count(kDodgedTags, other.Tag()) == 0) return;
    isBlink = false;
    GetComponent<Collider>()->SetEnabled(false);
    Delay(this, timeReset, [this] { GetComponent<Collider>()->SetEnabled(true); });
    onThreat.Raise();
  }

  static void Describe(Schema<EnemySwordShipArea>& s) {
    s.Base<Component>().Fields(FIELD(timeReset), FIELD(onThreat));
  }

  // The sword ship is idle: it may blink or begin an attack.
  bool isBlink = false;

 private:
  float timeReset = 3;
  EventList onThreat;
};
REGISTER_COMPONENT(EnemySwordShipArea);

class EnemySwordShipController : public Hunter {
 public:
  void SwordBladeActionLoop(float period) {
    timeLoop = period;
    StartRoutine(kAttackLoop, StartSwordBladeAction());
  }

  void Blink() { StartRoutine(BlinkAway()); }

  void OnEnabled() override {
    boxCollider2D->SetEnabled(false);
    HideEffect(effectBlink);
  }

  void OnDisabled() override { flightBack.Kill(); }

  static void Describe(Schema<EnemySwordShipController>& s) {
    s.Base<EnemyAbility>().Fields(FIELD(shipArea).Required(), FIELD(boxCollider2D).Required(),
                                  FIELD(effectBlink), FIELD(aimLine).Required(), FIELD(speedLookAt),
                                  FIELD(normalSpeed), FIELD(timeLookPlayer), FIELD(speedReturn),
                                  FIELD(listPoint));
    s.Operations(OP(SwordBladeActionLoop), OP(Blink));
    s.Check([](EnemySwordShipController& ship) {
      if (std::ssize(ship.listPoint) <= kFirstRightPoint) throw ContentError("listPoint needs three points");
    });
  }

 private:
  Routine StartSwordBladeAction() {
    while (true) {
      if (shipArea->isBlink) StartRoutine(Attack());
      co_await Seconds(timeLoop);
    }
  }

  Routine Attack() {
    shipArea->isBlink = false;
    PausePath();
    const Vec3 home = object->Position();
    co_await AimAndLunge();
    if (FourChancesInTen()) {
      co_await Seconds(kBeat);
      co_await AimAndLunge();
    }
    boxCollider2D->SetEnabled(false);
    co_await Seconds(kBeat);
    object->SetRotation(kNoRotation);
    flightBack = Tweens::Move(object, home, speedReturn);
    co_await Finished(flightBack);
    speedAdd = kLaterLungeFactor;
    ReturnToIdle();
  }

  Routine AimAndLunge() {
    co_await Watch(timeLookPlayer, speedLookAt);
    const Vec2 goal = Prey();
    SetTrigger("isAttack");
    aimLine->Show(object->Position2D(), goal);
    co_await Seconds(kBeat);
    while (!LungeTowards(goal))
      co_await NextFrame();
    aimLine->Hide();
  }

  // Off the screen the lunge waits, blade and all. Tells whether it has arrived.
  bool LungeTowards(Vec2 goal) {
    if (!enemy->enemyInScreen) return false;
    boxCollider2D->SetEnabled(true);
    return RushTowards(goal, normalSpeed, speedAdd) < kArrived;
  }

  Routine BlinkAway() {
    ShowEffect(effectBlink);
    co_await Seconds(kBeat);
    Mover().Stop();
    object->SetPosition2D(GetPointBlink(object->Position2D()));
    if (FourChancesInTen()) {
      shipArea->isBlink = true;
      StopRoutine(kAttackLoop);
      StartRoutine(kAttackLoop, StartSwordBladeAction());
    } else {
      co_await Seconds(kBeat);
      ReturnToIdle();
    }
  }

  Vec2 GetPointBlink(Vec2 position) const {
    const int count = std::ssize(listPoint);
    return listPoint.at(position.x < 0 ? Random::Range(0, count / 2)
                                       : Random::Range(kFirstRightPoint, count));
  }

  void ReturnToIdle() {
    enemy->SetNextPath();
    shipArea->isBlink = true;
  }

  Ref<EnemySwordShipArea> shipArea;
  // The blade.
  Ref<BoxCollider> boxCollider2D;
  Ref<ParticleSystem> effectBlink;
  Ref<WarningLine> aimLine;
  float speedLookAt = 8;
  float normalSpeed = 6;
  float timeLookPlayer = 1;
  // The seconds that the flight back takes.
  float speedReturn = 1;
  // On the screen: where it blinks to from the left half, then from the right.
  std::vector<Vec2> listPoint;

  float timeLoop = 4;
  // Only a new ship's first attack starts from the higher factor; it is kept from one life to the next.
  float speedAdd = kFirstLungeFactor;
  Tween flightBack;
};
REGISTER_COMPONENT(EnemySwordShipController);

}  // namespace korvane
