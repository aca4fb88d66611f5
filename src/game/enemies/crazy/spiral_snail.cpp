// The crazy spiral snail does not die of the fatal hit: it turns on the ship, rushes at it and bursts.
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/crazy/crazy_enemy.h"
#include "game/enemies/warning_line.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"
#include "kit/fu.h"

namespace korvane {
namespace {

constexpr float kRecoverySeconds = 0.25f;
constexpr float kGlareSeconds = 1.5f;
constexpr float kBurstDistance = 0.4f;
constexpr float kDeathDelay = 0.25f;

}  // namespace

// A fatal hit reaches the collision class below, which starts StartFindPlayerAction here instead
// of the usual death. DeathRush then glares, rushes and perhaps bursts, and only EnemyDie at its
// end really kills the enemy.
class EnemyOcXoayCrazy : public CrazyEnemy {
 public:
  void ChangeAnim_AtkStep3() {
    SetTrigger("isAttack3");
    Delay(this, kRecoverySeconds, [this] { ChangeAnimAtk_To_Idle(); });
  }

  void StartFindPlayerAction() {
    ShowDying(true);
    // The path must let go first, since the rush moves the body itself.
    Mover().Stop();
    StartRoutine(DeathRush());
  }

  bool RefusesLinks() const override { return enemy->fxDie; }

  void OnEnabled() override {
    CrazyEnemy::OnEnabled();
    ShowDying(false);
    tweenPosition->SetEnabled(false);
    // Undoes what the last life's rush left behind: Burst hides the sprite, and DeathRush tints
    // it.
    sprAnim->SetEnabled(true);
    sprAnim->color = kWhite;
  }

  static void Describe(Schema<EnemyOcXoayCrazy>& s) {
    s.Base<CrazyEnemy>().Fields(FIELD(fx_Exp), FIELD(tweenPosition).Required(), FIELD(sprAnim).Required(),
                                FIELD(fuse).Required(), FIELD(aimLine).Required(), FIELD(normalSpeed),
                                FIELD(speedLookAt));
    s.Operations(OP(ChangeAnim_AtkStep3));
  }

 private:
  void ShowDying(bool dying) {
    GetComponent<CircleCollider>()->SetEnabled(!dying);
    // The enemy needs at least a normal gun here. Only that one is switched off, because the crazy
    // gun is still to fire in Burst.
    enemy->gunCtrlList.at(0)->object->SetActive(!dying);
    fuse->SetActive(dying);
  }

  Routine DeathRush() {
    tweenPosition->Restart();
    co_await Watch(kGlareSeconds, speedLookAt);
    tweenPosition->SetEnabled(false);
    if (const Ref<EffectList> effects = EffectList::Instance()) sprAnim->color = effects->colorEffect;
    // Read once, so the line and the rush keep to this point even if the ship moves away.
    const Vec2 goal = Prey();
    aimLine->Show(object->Position2D(), goal);
    Face(goal);
    float speedAdd = 1;
    // The rush ends off the screen or once the distance is below 0.4: at 0.5 it goes on, at 0.39
    // it stops. Only an end on the screen bursts, but either end leads to EnemyDie.
    while (enemy->enemyInScreen && RushTowards(goal, normalSpeed, speedAdd) >= kBurstDistance)
      co_await NextFrame();
    if (enemy->enemyInScreen) Burst();
    EnemyDie();
  }

  void Burst() {
    aimLine->Hide();
    // Without a second gun there is no explosion either, and the sprite stays visible until the
    // death.
    if (!StartGun(true)) return;
    sprAnim->SetEnabled(false);
    Fu::SpawnExplosion(fx_Exp, object->Position());
  }

  void EnemyDie() {
    Delay(this, kDeathDelay, [this] { enemy->Die(EnemyKilledBy::Player); });
  }

  Template fx_Exp;
  Ref<PositionTween> tweenPosition;
  Ref<SpriteRenderer> sprAnim;
  // Shown from the fatal hit on.
  Ref<Object> fuse;
  Ref<WarningLine> aimLine;
  float normalSpeed = 4;
  float speedLookAt = 6;
};
REGISTER_COMPONENT(EnemyOcXoayCrazy);

class EnemyOcXoayCrazyCollision : public HalfSharingCollision {
  void Perish(EnemyKilledBy cause) override {
    // A death ordered by the server takes effect at once, without the rush.
    if (cause == EnemyKilledBy::Server) return HalfSharingCollision::Perish(cause);
    GetComponent<EnemyOcXoayCrazy>()->StartFindPlayerAction();
  }
};
REGISTER_COMPONENT(EnemyOcXoayCrazyCollision);

}  // namespace korvane
