/*
 * Leaves diamond circles along the screen edges and lets the thunder strike set them off. Crystal
 * shots and spiral laser lines place a circle where they touch a bound, and an active circle
 * enters itself in static lists shared by the whole fight. The strike sorts those circles from top
 * to bottom, gives each a bolt and a warning line, and after a charge fires the bolts one by one.
 * A circle that is struck grows, bursts and is put away, which takes it off the list of targets.
 * When the bolts are hidden again, the strike calls back to its caller.
 */
#include <algorithm>

#include "engine/base/math.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/camera.h"
#include "engine/render/lightning_bolt.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/hydra/hydra.h"
#include "game/bosses/world/hydra/hydra_weapons.h"
#include "game/enemies/warning_line.h"
#include "game/fight/effects/effect_list.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kCircleRadius = 0.4f, kCircleArms = 0.25f;
constexpr float kGrowRange = 1.5f, kGrowStep = 0.25f, kGrowDelay = 0.25f;
constexpr float kBurstWait = 0.5f, kBurstFade = 0.2f;
constexpr float kLinePointWait = 0.02f, kLineBaseFade = 0.2f, kLineRadius = 0.2f;
constexpr int kCirclesPerLine = 4;
constexpr float kChargeSeconds = 1.5f, kBoltInterval = 0.2f, kBoltLinger = 2;

// Turns it to face away from the middle of the screen.
void FaceOutwards(Object& object) {
  // The angle depends on the position alone, so the object must be in place first. At (0, -6) it
  // is 0, at (-3.6, 0) it is 270.
  const Vec3 at = object.Position();
  object.SetAngle(glm::degrees(std::atan2(at.y, at.x)) + 90);
}

void SetEdge(EdgeCollider& edge, const std::vector<Vec2>& world) {
  // Collider points are in the space of their own object, so world points are converted, and the
  // whole list is rebuilt on each call.
  edge.points.clear();
  for (const Vec2 point : world)
    edge.points.push_back(Vec2(edge.object->ToLocal(Vec3(point, 0))));
}

}  // namespace

// A circle.

std::vector<Ref<BossHydraDiamondCircle>> BossHydraDiamondCircle::listDiamondCircle;
std::vector<Ref<Object>> BossHydraDiamondCircle::listDiamondCircleObj;
std::vector<Ref<CircleCollider>> BossHydraDiamondCircle::listCollider;
RUN_WIDE(BossHydraDiamondCircle::listDiamondCircle, BossHydraDiamondCircle::listDiamondCircleObj,
         BossHydraDiamondCircle::listCollider);

void BossHydraDiamondCircle::OnEnabled() {
  if (sprAnim) sprAnim->color = kWhite;
  if (warning) warning->SetActive(false);
  FaceOutwards(*object);
  if (tweenScale_Obj) {
    tweenScale_Obj->SetEnabled(true);
    tweenScale_Obj->Restart();
  }
  if (!ubhBullet) ubhBullet = GetComponent<Bullet>();
  if (!circleCollider2D) circleCollider2D = object->GetComponentInChildren<CircleCollider>(Inactive::Include);
  if (circleCollider2D) {
    // Grow leaves a larger radius behind, so a reused circle gets its starting size back. Its
    // collider stays off for the first 0.25 seconds.
    circleCollider2D->radius = kCircleRadius;
    circleCollider2D->SetEnabled(false);
  }
  if (!bossHydraAction || !bossHydraAction->object->IsActiveInScene()) bossHydraAction = FindHydra();
  // A shot that lands after the boss has fallen leaves nothing.
  if (!bossHydraAction || bossHydraAction->bossFx) {
    // Returning before the lists are filled keeps this circle from becoming a target. It is put
    // away a frame later and not inside its own OnEnabled, where the call that activated it may
    // still be at work.
    StartRoutine(PutAwaySoon());
    return;
  }
  listDiamondCircle.push_back(Ref<BossHydraDiamondCircle>(this));
  listDiamondCircleObj.push_back(object);
  if (circleCollider2D) listCollider.push_back(circleCollider2D);
  Delay(this, kCircleArms, [this] {
    if (circleCollider2D) circleCollider2D->SetEnabled(true);
  });
}

void BossHydraDiamondCircle::OnDisabled() {
  if (warning) warning->SetActive(false);
  // UltiThunder and the strike pick their targets from these lists, so a circle that is off must
  // not stay in them. For a circle that was never added, this removes nothing.
  std::erase(listDiamondCircle, Ref<BossHydraDiamondCircle>(this));
  std::erase(listCollider, circleCollider2D);
  if (tweenScale_Obj) tweenScale_Obj->SetEnabled(false);
}

// Called by the strike when a bolt has reached the circle. With a shootingTime of 2, growth starts
// at 0.25 seconds, Burst at 2.25, the explosion comes at 2.75 and the circle is gone at 2.95. A
// negative time counts as 0.
void BossHydraDiamondCircle::ExpCircle(float shootingTime) {
  if (warning) warning->SetActive(true);
  StartRoutine(Flash());
  Delay(this, kGrowDelay, [this, shootingTime] {
    StartRoutine(Grow(kGrowRange));
    if (fx_Circle) fx_Circle->Play();
    Delay(this, std::max(0.f, shootingTime), [this] { StartRoutine(Burst()); });
  });
}

void BossHydraDiamondCircle::DeActive() {
  if (fx_Circle) fx_Circle->Stop();
  PutAway();
}

Routine BossHydraDiamondCircle::Flash() {
  time = 0.2f;
  const Ref<BossHydraAction> boss = bossHydraAction;
  co_await FlashWhile(sprAnim, time, [boss] { return boss && boss->isUltiThunder; }, StopAsked::AfterFlash);
}

Routine BossHydraDiamondCircle::Grow(float range) {
  if (!circleCollider2D) co_return;
  circleCollider2D->SetEnabled(true);
  circleCollider2D->radius = 0;
  // With a range of 1.5 the radius gains 0.15 every 0.25 seconds, so full size takes about 2.5
  // seconds. The scale below stays at 1 until the radius passes 0.8, and reaches 1.875 at 1.5.
  const float step = range / 10;
  while (circleCollider2D->radius < range) {
    co_await Seconds(kGrowStep);
    circleCollider2D->radius += step;
    object->SetLocalScale(Vec3(std::max(1.f, circleCollider2D->radius / kCircleRadius * 0.5f)));
  }
}

Routine BossHydraDiamondCircle::Burst() {
  if (!object->IsActiveInScene()) co_return;
  co_await Seconds(kBurstWait);
  if (fx_Exp) Pool::Named("ExplosionPool").SpawnEffect(fx_Exp, object->Position());
  co_await Seconds(kBurstFade);
  // Undoes the scale set by Grow, so that a reused circle starts at normal size.
  object->SetLocalScale(Vec3(1));
  PutAway();
}

Routine BossHydraDiamondCircle::PutAwaySoon() {
  co_await NextFrame();
  PutAway();
}

// A circle goes back the way it came: through its bullet if it has one, else to the pool that
// spawned it. One made by a spiral line belongs to no pool and is just switched off, which makes
// it a spare for that line again.
void BossHydraDiamondCircle::PutAway() {
  if (ubhBullet) return ubhBullet->Release();
  for (const std::string_view name : {"ItemPool", "EnemyPool"}) {
    if (Pool& pool = Pool::Named(name); pool.IsSpawned(object)) return pool.Despawn(object);
  }
  object->SetActive(false);
}

void BossHydraDiamondCircle::Describe(Schema<BossHydraDiamondCircle>& s) {
  s.Base<Component>().Fields(FIELD(ubhBullet), FIELD(bossHydraAction), FIELD(circleCollider2D),
                             FIELD(fx_Circle), FIELD(tweenScale_Obj), FIELD(sprAnim), FIELD(fx_Exp),
                             FIELD(warning));
  s.Operations(OP(DeActive));
}
REGISTER_COMPONENT(BossHydraDiamondCircle);

// The crystal shot.

void BulletCrytalShootBossHydra::OnTriggerEnter(Collider& other) {
  if (!isCollider || !other.HasTag("Bound")) return;
  // One shot leaves one circle: a second bound touched in a corner is ignored once the flag is
  // cleared.
  isCollider = false;
  const Vec3 at = object->Position();
  Pool::Named("ItemPool").Spawn(bossHydraDiamondCircle, at);
  if (!bullet) bullet = object->GetComponentInParent<Bullet>();
  if (bullet) bullet->Release();
}

void BulletCrytalShootBossHydra::Describe(Schema<BulletCrytalShootBossHydra>& s) {
  s.Base<Component>().Fields(FIELD(bossHydraDiamondCircle).Required(), FIELD(bullet));
}
REGISTER_COMPONENT(BulletCrytalShootBossHydra);

// The spiral laser.

void BulletSpiralLaserBossHydra::OnEnabled() {
  if (!bullet) bullet = GetComponent<Bullet>();
  if (effect) effect->Play();
  // The bullet flies for timeShoot seconds and is halted before the lines are drawn, so that they
  // start from a fixed place.
  Delay(this, timeShoot, [this] {
    if (bullet) bullet->Halt();
    Draw();
  });
}

void BulletSpiralLaserBossHydra::OnDisabled() {
  if (effect) effect->Stop();
}

void BulletSpiralLaserBossHydra::Draw() {
  if (effect) effect->Play();
  for (const Ref<BulletSpiralLaserElementBossHydra> line : drawLines)
    line->StartDrawLine();
}

void BulletSpiralLaserBossHydra::Describe(Schema<BulletSpiralLaserBossHydra>& s) {
  s.Base<Component>().Fields(FIELD(effect), FIELD(drawLines), FIELD(timeShoot), FIELD(bullet));
  s.Operations(OP(Draw));
}
REGISTER_COMPONENT(BulletSpiralLaserBossHydra);

void BulletSpiralLaserElementBossHydra::OnStarted() {
  // The circles are made ahead and kept inactive, so a touch at the edge just has to switch one
  // on. Without a prefab the list stays empty and the line leaves no circles.
  for (int made = 0; made < kCirclesPerLine && bossHydraDiamonCirclePrefab; ++made) {
    const Ref<Object> circle = Instantiate(bossHydraDiamonCirclePrefab, Vec3{0}, kNoRotation);
    circle->SetActive(false);
    arrBossHydraDiamon.push_back(circle->GetComponent<BossHydraDiamondCircle>());
  }
  GrowingLine::OnStarted();
}

Routine BulletSpiralLaserElementBossHydra::AfterDrawn() {
  co_await Seconds(kLineBaseFade);
  if (effectBase && object->IsActiveInScene()) effectBase->Stop();
}

void BulletSpiralLaserElementBossHydra::OnRunOut(Ref<Object> holder) {
  if (holder) Bullet::ReleaseOn(holder);
}

void BulletSpiralLaserElementBossHydra::OnTriggerEnter(Collider& other) {
  if (!isCollider || !other.HasTag("Bound")) return;
  isCollider = false;
  // An inactive circle is free to use, whether new or already burst. While all four are on the
  // field, a touch leaves nothing.
  const auto spare = std::ranges::find_if(arrBossHydraDiamon, [](const Ref<BossHydraDiamondCircle>& circle) {
    return circle && !circle->object->IsActiveSelf();
  });
  if (spare == arrBossHydraDiamon.end()) return;
  // Just inside the edge that it touched.
  const std::string& edge = other.object->name;
  const Vec2 inwards = edge == "LeftBound"     ? Vec2{0.35f, 0}
                       : edge == "RightBound"  ? Vec2{-0.5f, 0}
                       : edge == "BottomBound" ? Vec2{0, 0.35f}
                       : edge == "TopBound"    ? Vec2{0, -0.35f}
                                               : Vec2{NAN, NAN};
  // NaN marks a bound with any other name, for which no circle is placed.
  if (std::isnan(inwards.x)) return;
  // The first point of the line past the edge stands for the contact.
  Vec2 contact = Vec2(points.empty() ? object->Position() : points.back());
  if (lineRenderer && !lineRenderer->points.empty()) contact = lineRenderer->points.back();
  const Vec2 limit{3.6f, 6.4f};
  // A contact at (4.1, 2) on RightBound is clamped to (3.6, 2) and moved in to (3.1, 2). The
  // position has to be set before the circle is activated, as its OnEnabled turns it according to
  // where it stands.
  contact = glm::clamp(contact, -limit, limit);
  (*spare)->object->SetPosition(Vec3(contact + inwards, 0));
  (*spare)->object->SetActive(true);
}

void BulletSpiralLaserElementBossHydra::Describe(Schema<BulletSpiralLaserElementBossHydra>& s) {
  s.Base<GrowingLine>().Fields(FIELD(effectBase), FIELD(bossHydraDiamonCirclePrefab).Required());
}
REGISTER_COMPONENT(BulletSpiralLaserElementBossHydra);

// The thunder strike.

void BossHydraUltiThunder::ActiveLightning(std::function<void()> callback) {
  StartRoutine(CoShowHide(std::move(callback)));
}

Routine BossHydraUltiThunder::CoShowHide(std::function<void()> callback) {
  listLightningBolt.clear();
  tracker.clear();
  listLightningBoltCollision.clear();
  // Highest first; each bolt goes to the circle of its own place in this order.
  auto& shared = BossHydraDiamondCircle::listDiamondCircle;
  std::ranges::sort(
      shared, [](const auto& a, const auto& b) { return a->object->Position().y > b->object->Position().y; });
  // Circles that go while this routine waits erase themselves from the shared list. The copy keeps
  // its length and order, so the index of a circle holds through the waits.
  const std::vector<Ref<BossHydraDiamondCircle>> circles = shared;
  const int n = std::ssize(circles);
  // Bolts are kept from one strike to the next: after a strike on three circles, one on five makes
  // two more.
  while (std::ssize(listLightningBoltCache) < n) {
    const Ref<Object> bolt = Instantiate(lightningBoltPrefab, Vec3{0}, kNoRotation, object);
    bolt->SetActive(false);
    if (const Ref<LightningBolt> drawn = bolt->GetComponent<LightningBolt>()) drawn->source = startPoint;
    listLightningBoltCache.push_back(bolt);
  }
  for (int i = 0; i < n; ++i) {
    const Ref<Object> bolt = listLightningBoltCache[i];
    const Ref<LightningBolt> drawn = bolt->GetComponent<LightningBolt>();
    const Ref<LightningTracker> follow = bolt->GetComponent<LightningTracker>();
    const Ref<BossHydraLightningBoltCollision> hit = bolt->GetComponent<BossHydraLightningBoltCollision>();
    if (!drawn || !follow || !hit || !circles[i]) continue;
    follow->startTarget = startPoint;
    hit->startPoint = startPoint;
    tracker.push_back(follow);
    listLightningBoltCollision.push_back(hit);
    listLightningBolt.push_back(drawn);
    drawn->destination = circles[i]->object;
    follow->endTarget = circles[i]->object;
    hit->endPoint = circles[i]->object;
    // The collider is off while the strike charges; Grow switches it on again from radius 0.
    if (i < std::ssize(BossHydraDiamondCircle::listCollider) && BossHydraDiamondCircle::listCollider[i])
      BossHydraDiamondCircle::listCollider[i]->SetEnabled(false);
  }
  if (n > 0) PlayParticles();
  for (int i = 0; i < n && warningLine && startPoint; ++i) {
    if (i >= std::ssize(warnings)) warnings.push_back(Instantiate(warningLine, Vec3{0}, kNoRotation));
    warnings[i]->SetActive(true);
    if (const Ref<WarningLine> line = warnings[i]->GetComponent<WarningLine>())
      line->Show(startPoint->Position2D(), circles[i]->object->Position2D());
  }
  co_await Seconds(kChargeSeconds);
  // Bolts follow each other by 0.2 seconds, and a circle begins to blow up 0.2 seconds after its
  // bolt appears. With three circles that is at 1.7, 1.9 and 2.1 seconds from the start, charge
  // included.
  for (int i = 0; i < std::ssize(listLightningBolt); ++i) {
    // The bolt has to be active first: its OnEnabled switches the hit area off, and
    // StartDrawCollider then switches it on.
    listLightningBolt[i]->object->SetActive(true);
    listLightningBoltCollision[i]->DrawnCollider();
    co_await Seconds(kBoltInterval);
    // The circle of this bolt, unless it has gone meanwhile.
    if (i < n && circles[i] && circles[i]->object->IsActiveInScene()) circles[i]->ExpCircle(shootingTime);
  }
  co_await RealSeconds(shootingTime);
  for (const Ref<Object> warning : warnings)
    warning->SetActive(false);
  StopParticles();
  for (const Ref<BossHydraLightningBoltCollision> hit : listLightningBoltCollision)
    hit->HideCollider();
  for (const Ref<LightningBolt> bolt : listLightningBolt)
    bolt->object->SetActive(false);
  // Reached even with no circles, after the charge and shootingTime. The boss relies on this call
  // to clear isUltiThunder and go on with its attacks.
  if (callback) callback();
}

void BossHydraUltiThunder::PlayParticles() {
  if (!fxBeforeShoot) return;
  fxBeforeShoot->object->SetActive(true);
  fxBeforeShoot->Play();
}

void BossHydraUltiThunder::StopParticles() {
  if (!fxBeforeShoot) return;
  fxBeforeShoot->Stop();
  fxBeforeShoot->object->SetActive(false);
}

void BossHydraUltiThunder::Pool_LightningBoltFX(Ref<Object> target) {
  const Ref<EffectList> effects = EffectList::Instance();
  if (!effects || !effects->enemyTriggerBulletLightingBolt || !target || !target->IsActiveInScene()) return;
  const Ref<Object> fx =
      Pool::Named("ExplosionPool").SpawnEffect(effects->enemyTriggerBulletLightingBolt, target->Position());
  if (fx) fx->SetParent(target);
}

void BossHydraUltiThunder::Describe(Schema<BossHydraUltiThunder>& s) {
  s.Base<Component>().Fields(FIELD(shootingTime), FIELD(waitingTime), FIELD(lightningBoltPrefab).Required(),
                             FIELD(fxBeforeShoot), FIELD(startPoint).Required(), FIELD(warningLine));
  s.Operations(OP(PlayParticles), OP(StopParticles));
}
REGISTER_COMPONENT(BossHydraUltiThunder);

// A bolt's hit area grows along it in five points.
Routine BossHydraLightningBoltCollision::StartDrawCollider() {
  if (!edgeCollider2D || !startPoint || !endPoint) co_return;
  arrpoint.clear();
  edgeCollider2D->radius = kLineRadius;
  edgeCollider2D->SetEnabled(true);
  // Four quarter steps give five points, both ends included: from (0, 4) to (2, 0) the step is
  // (0.5, -1) and the middle point (1, 2). The points come 0.02 seconds apart, so the hit area
  // runs out from the start point.
  const Vec2 step = (endPoint->Position2D() - startPoint->Position2D()) * 0.25f;
  for (int i = 0; i <= 4; ++i) {
    arrpoint.push_back(startPoint->Position2D() + step * static_cast<float>(i));
    SetEdge(*edgeCollider2D, arrpoint);
    co_await Seconds(kLinePointWait);
  }
}

Routine BossHydraLightningBoltCollision::StartHideCollider() {
  co_await Seconds(kBoltLinger);
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
}

void BossHydraLightningBoltCollision::OnEnabled() {
  if (!edgeCollider2D) edgeCollider2D = object->GetComponentInChildren<EdgeCollider>(Inactive::Include);
  // A bolt is reused, so it must not come back with the hit area of its last strike switched on.
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
}

void BossHydraLightningBoltCollision::Describe(Schema<BossHydraLightningBoltCollision>& s) {
  s.Base<Component>().Fields(FIELD(edgeCollider2D), FIELD(startPoint), FIELD(endPoint));
  s.Operations(OP(DrawnCollider), OP(HideCollider));
}
REGISTER_COMPONENT(BossHydraLightningBoltCollision);

}  // namespace korvane
