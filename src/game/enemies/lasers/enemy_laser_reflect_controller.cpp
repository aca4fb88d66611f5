// The armoured enemy that opens to fire two reflecting beams in opposite directions, and sweeps them. It can
// be hit only while it is open.
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/lasers/enemy_laser_reflect.h"
#include "game/fight/enemy/enemy_action_2017.h"

namespace korvane {
namespace {

constexpr float kOpeningSeconds = 0.75f;
constexpr float kAimingSeconds = 0.25f;
constexpr float kCoolingSeconds = 0.3f;
constexpr float kSettlingSeconds = 0.21f;
// It idles open before its armour closes.
constexpr float kClosingSeconds = 1;
constexpr float kHalfTurn = 180;

}  // namespace

class EnemyLaserReflectController : public EnemyAbility {
 public:
  void ActiveLaserReflectLoop(float timeLoop);

  void OnEnabled() override;
  static void Describe(Schema<EnemyLaserReflectController>& s);

 private:
  Routine Volley();
  Routine FireBeams();
  Routine RepeatVolley(float timeLoop);
  void SetOpen(bool open);

  Ref<EnemyLaserReflect> enemyLaserReflectLeft;
  Ref<EnemyLaserReflect> enemyLaserReflectRight;
  // Where the right beam's sweep starts and ends, in degrees from the right.
  float angle = 0;
  float angleRotate = 0;
  // From the warning to the sweep; the sweep; from its start until the beams go out.
  float timeBetweenRotate = 1;
  float timeRotate = 1;
  float timeShowLaser = 1;
  Ref<Object> shield;
  Ref<CircleCollider> circleCollider2D;
};

// Each call fires a volley at once; BeginOnce guards only the repeating, so that a further call
// does not have to add a second loop.
void EnemyLaserReflectController::ActiveLaserReflectLoop(float timeLoop) {
  Log::Error("Active Laser Reflect Loop");
  StartRoutine(Volley());
  if (BeginOnce()) StartRoutine(RepeatVolley(timeLoop));
}

void EnemyLaserReflectController::OnEnabled() {
  EnemyAbility::OnEnabled();
  // If the enemy was switched off in mid-volley, the closing at the volley's end was not reached,
  // so the closed form is set again here.
  SetOpen(false);
  Delay(this, EnemyLaserReflect::kFadeSeconds, [this] { enemy->SetNextPath(); });
}

Routine EnemyLaserReflectController::Volley() {
  PausePath();
  SetOpen(true);
  co_await Seconds(kOpeningSeconds);
  SetTrigger("isAttack1");
  SetTrigger("isAttack2");
  co_await Seconds(kAimingSeconds);
  co_await FireBeams();
  // Hiding only begins the fade. The enemy holds its place for exactly that long and moves on when
  // the beams are out.
  co_await Seconds(EnemyLaserReflect::kFadeSeconds);
  enemy->SetNextPath();
  co_await Seconds(kCoolingSeconds);
  SetTrigger("isAttack3");
  co_await Seconds(kSettlingSeconds);
  SetTrigger("isIdle");
  co_await Seconds(kClosingSeconds);
  SetOpen(false);
}

Routine EnemyLaserReflectController::FireBeams() {
  // Taking the same half turn from both ends of the sweep keeps the beams in one line. With angle
  // 0 and angleRotate 30, the right one goes from 0 to 30 and the left one from -180 to -150.
  enemyLaserReflectLeft->Show(angle - kHalfTurn);
  enemyLaserReflectRight->Show(angle);
  // The beams warn for one second, so at the default of 1 the sweep starts about when they begin
  // to burn. A smaller value makes the warning lines sweep first.
  co_await Seconds(timeBetweenRotate);
  enemyLaserReflectLeft->StartRotateLaser(angle - kHalfTurn, angleRotate - kHalfTurn, timeRotate);
  enemyLaserReflectRight->StartRotateLaser(angle, angleRotate, timeRotate);
  // This runs alongside the sweep, not after it. With a value below timeRotate the beams start to
  // fade while they are still turning.
  co_await Seconds(timeShowLaser);
  enemyLaserReflectLeft->Hide();
  enemyLaserReflectRight->Hide();
}

Routine EnemyLaserReflectController::RepeatVolley(float timeLoop) {
  while (true) {
    co_await Seconds(timeLoop);
    // Off the screen only this round is skipped; the loop goes on and looks again after another
    // timeLoop.
    if (enemy->enemyInScreen) StartRoutine(Volley());
  }
}

// The three must change together: the collider is on exactly while the shield is off, and the
// animation shows which form holds.
void EnemyLaserReflectController::SetOpen(bool open) {
  shield->SetActive(!open);
  circleCollider2D->SetEnabled(open);
  anim->SetBool("isForm2", open);
}

void EnemyLaserReflectController::Describe(Schema<EnemyLaserReflectController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(enemyLaserReflectLeft).Required(),
                                FIELD(enemyLaserReflectRight).Required(), FIELD(shield).Required(),
                                FIELD(circleCollider2D).Required());
  s.Fields(FIELD(angle), FIELD(angleRotate), FIELD(timeBetweenRotate), FIELD(timeRotate),
           FIELD(timeShowLaser));
  s.Operations(OP(ActiveLaserReflectLoop));
}
REGISTER_COMPONENT(EnemyLaserReflectController);

}  // namespace korvane
