/*
 * Moves the ball that players can shoot back up, and runs the diamond and the homing crystal, two
 * projectiles that wait and then go off. The ball falls by repeated pushes, is driven away by
 * player bullets, and turns into a diamond at a screen edge or a dead zone. The diamond counts
 * down, flashes and explodes, unless the boss's thunder strike is on, and may then fire a gun. The
 * homing crystal flies for a set time, halts, and hands over to its gun.
 */
#include <algorithm>

#include "engine/base/math.h"
#include "engine/collision/body.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/hydra/hydra.h"
#include "game/bosses/world/hydra/hydra_weapons.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kEdgeTestsAfter = 0.35f, kHittableAfter = 0.5f, kDropAfter = 1.5f;
constexpr float kDropInterval = 0.2f, kDropAgainAfterHit = 0.5f;
constexpr Vec2 kDrop{0, -1.5f};
constexpr float kFirstDropBoost = 1.2f;
constexpr float kSideMargin = 0.5f, kTopMargin = 0.25f;
constexpr float kDiamondFlashTime = 0.35f, kBurstWait = 0.15f;
constexpr float kHomingStopToFlash = 0.05f, kFlashToFire = 0.05f;

// SceneAnchors fills this by position, so the members must stay in the order left, right, top,
// bottom.
struct Anchors {
  float left = -3.6f, right = 3.6f, top = 6.4f, bottom = -6.4f;
};

Anchors SceneAnchors() {
  return {ScreenAnchor(&MainScene::posAnchorLeft).x, ScreenAnchor(&MainScene::posAnchorRight).x,
          ScreenAnchor(&MainScene::posAnchorTop).y, ScreenAnchor(&MainScene::posAnchorBottom).y};
}

}  // namespace

// The crystal ball.

void BossHydraDiamondCircleUltimate::OnEnabled() {
  if (!circleCollider2D) circleCollider2D = object->GetComponentInChildren<CircleCollider>(Inactive::Include);
  if (!rigid) rigid = GetComponent<Body>();
  if (!ubhBullet) ubhBullet = GetComponent<Bullet>();
  if (tweenScale) {
    tweenScale->SetEnabled(true);
    tweenScale->Restart();
  }
  speedTemp = speed;
  speedDropTemp = speedDrop;
  // A ball can be enabled more than once, so its state starts over here. Edge tests begin after
  // 0.35 seconds and hits after 0.5, so a ball that starts near an edge does not burst at once.
  isStart = spawned = false;
  if (rigid) rigid->velocity = Vec2{0};
  if (circleCollider2D) circleCollider2D->SetEnabled(false);
  Delay(this, kEdgeTestsAfter, [this] { isStart = true; });
  Delay(this, kHittableAfter, [this] {
    if (circleCollider2D) circleCollider2D->SetEnabled(true);
  });
  StartDropFirst();
  Delay(this, kDropAfter, [this] { StartDrop(); });
}

void BossHydraDiamondCircleUltimate::OnDisabled() {
  if (tweenScale) tweenScale->SetEnabled(false);
}

Routine BossHydraDiamondCircleUltimate::DropFirst() {
  isDrop = true;
  speedTemp = speed;
  speedDropTemp = speedDrop;
  if (!rigid) co_return;
  // The first push is 1.2 times the later one: with a speedDrop of 2 it is -3.6 downwards, against
  // -3 in Drop.
  const Vec2 push = kDrop * speedDrop * kFirstDropBoost;
  rigid->AddForce(push);
  while (isDrop) {
    co_await Seconds(kDropInterval);
    // A hit during the wait clears isDrop; without this second test one more push down would
    // follow it.
    if (!isDrop) break;
    rigid->AddImpulse(push);
  }
}

// The drop pulls at the same strength throughout: the working value is kept, but not used.
Routine BossHydraDiamondCircleUltimate::Drop() {
  isDrop = true;
  speedTemp = speed;
  speedDropTemp = speedDrop;
  while (isDrop && rigid) {
    speedDropTemp = std::clamp(speedDropTemp + speedDrop, speedDrop, speedDropMax);
    rigid->AddForce(kDrop * speedDrop);
    co_await Seconds(kDropInterval);
  }
}

void BossHydraDiamondCircleUltimate::OnTriggerEnter(Collider& other) {
  if (other.HasTag("PlayerBullet")) {
    // Hits in quick succession push harder: with a speed of 2 and a speedMax of 5 the working
    // value goes to 4, then 5. Drop puts it back to speed.
    speedTemp = std::clamp(speedTemp + speed, speed, speedMax);
    isDrop = false;
    // A fall is cancelled so that the hit does not have to overcome it first. Upward speed is
    // kept, and further hits add to it.
    if (rigid && rigid->velocity.y < 0) rigid->velocity = Vec2{0};
    const Ref<Object> shot = other.object;
    dir = shot->Position2D() - object->Position2D();
    if (rigid) rigid->AddImpulse(-dir * speedTemp * Time::Delta());
    Pool_EffectTriggerBullet(shot);
    if (const Ref<BulletPlayerValue> value = shot->GetComponentInParent<BulletPlayerValue>())
      value->Despawn();
    Delay(this, kDropAgainAfterHit, [this] { StartDrop(); });
  }
  if (other.HasTag("DeadZone")) SpawnDiamon();
}

void BossHydraDiamondCircleUltimate::Pool_EffectTriggerBullet(Ref<Object> bulletObject) const {
  const Ref<EffectList> effects = EffectList::Instance();
  if (effects && bulletObject && bulletObject->IsActiveInScene())
    EffectList::Play(&EffectList::enemyTriggerBullet, bulletObject->Position());
}

void BossHydraDiamondCircleUltimate::OnFrame() {
  const Anchors anchors = SceneAnchors();
  Vec3 at = object->Position();
  at.x = std::clamp(at.x, anchors.left, anchors.right);
  object->SetPosition(at);
  if (!isStart) return;
  // The sides burst inside the screen and the top outside it: with edges at 3.6 and 6.4 the limits
  // are 3.1 to either side and 6.65 above. The bottom limit is raised by index.
  if (at.x >= anchors.right - kSideMargin) SpawnDiamon();
  if (at.x <= anchors.left + kSideMargin) SpawnDiamon();
  if (at.y >= anchors.top + kTopMargin) SpawnDiamon();
  if (at.y <= anchors.bottom + index) SpawnDiamon();
}

// Once in each life: in a corner two edges are met in the same frame.
void BossHydraDiamondCircleUltimate::SpawnDiamon() {
  if (std::exchange(spawned, true)) return;
  isDrop = false;
  Pool::Named("EnemyPool").Spawn(diamond, object->Position());
  if (ubhBullet) {
    ubhBullet->Release();
  } else {
    object->SetActive(false);
  }
}

void BossHydraDiamondCircleUltimate::Describe(Schema<BossHydraDiamondCircleUltimate>& s) {
  s.Base<Component>().Fields(FIELD(diamond).Required(), FIELD(tweenScale), FIELD(ubhBullet), FIELD(rigid),
                             FIELD(speed), FIELD(speedMax), FIELD(speedDrop), FIELD(speedDropMax),
                             FIELD(circleCollider2D), FIELD(index));
  s.Operations(OP(SpawnDiamon), OP(StartDropFirst), OP(StartDrop));
}
REGISTER_COMPONENT(BossHydraDiamondCircleUltimate);

// The countdown diamond.

void EnemyDiamond::OnEnabled() {
  if (!bossHydraAction) bossHydraAction = FindHydra();
  if (!bossHydraAction) {
    const Vec3 at = object->Position();
    // The 90 degrees turn it away from the middle: at (0, 5) the angle is 180, at (3, 0) it is 90.
    object->SetAngle(glm::degrees(std::atan2(at.y, at.x)) + 90);
  }
  if (sprAnim) sprAnim->color = kWhite;
  StartRoutine(StartCountDownTime());
}

Routine EnemyDiamond::StartCountDownTime() {
  // A timeCountDown of 3 makes three waits of one second; 0 or less goes straight on to the flash.
  for (int count = timeCountDown; count >= 1; --count)
    co_await RealSeconds(1);
  StartRoutine(PoolExplosiveSmall());
}

Routine EnemyDiamond::PoolExplosiveSmall() {
  time = kDiamondFlashTime;
  const Ref<BossHydraAction> boss = bossHydraAction;
  co_await FlashWhile(sprAnim, time, [boss] { return boss && boss->isUltiThunder; });
  // During a strike the routine ends here with no explosion and no shot, and the diamond stays on
  // the field.
  if (boss && boss->isUltiThunder) co_return;
  if (fx_Exp) Pool::Named("ExplosionPool").SpawnEffect(fx_Exp, object->Position());
  co_await Seconds(kBurstWait);
  // With a boss, the gun fires only if this object is also a diamond circle; without a boss,
  // having a gun is enough. Otherwise the diamond is put away.
  const bool fires = !gun.empty() && (!boss || GetComponent<BossHydraDiamondCircle>());
  if (!fires) co_return DeActive();
  const Ref<UbhShotCtrl> burst = boss ? GunOfPhase(gun, boss) : GunOfPhase(gun, {});
  if (burst) burst->StartShotRoutine();
}

void EnemyDiamond::Describe(Schema<EnemyDiamond>& s) {
  s.Base<Component>().Fields(FIELD(timeCountDown), FIELD(fx_Exp), FIELD(bossHydraAction), FIELD(sprAnim),
                             FIELD(gun));
  s.Operations(OP(DeActive));
}
REGISTER_COMPONENT(EnemyDiamond);

// The homing crystal.

void BossHydraCrystalBulletHoming::OnEnabled() {
  if (!ubhBullet) ubhBullet = GetComponent<Bullet>();
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  StartRoutine(Fly());
}

Routine BossHydraCrystalBulletHoming::Fly() {
  co_await Seconds(timeStartShoot);
  if (!gun) co_return DeActiveBullet();
  // Just the sprite is hidden: the object stays active for the gun, which starts 0.1 seconds
  // later, after the flash. OnEnabled shows the sprite again for the next flight.
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  if (ubhBullet) ubhBullet->Halt();
  co_await Seconds(kHomingStopToFlash);
  if (fx_Exp) Pool::Named("ExplosionPool").SpawnEffect(fx_Exp, object->Position());
  co_await Seconds(kFlashToFire);
  gun->StartShotRoutine();
}

void BossHydraCrystalBulletHoming::DeActiveBullet() {
  if (ubhBullet) {
    ubhBullet->Release();
  } else {
    object->SetActive(false);
  }
}

void BossHydraCrystalBulletHoming::Describe(Schema<BossHydraCrystalBulletHoming>& s) {
  s.Base<Component>().Fields(FIELD(spriteRenderer), FIELD(gun), FIELD(ubhBullet), FIELD(fx_Exp),
                             FIELD(timeStartShoot));
  s.Operations(OP(DeActiveBullet));
}
REGISTER_COMPONENT(BossHydraCrystalBulletHoming);

}  // namespace korvane
