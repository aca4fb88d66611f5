/*
 * Places the Hydra's bomb crystals on the screen and bursts them with a laser that runs from one
 * to the next. BombCrystal_Step1 tops up a pool, switches crystals on at random places and, if the
 * head is still alive, calls StartLaserAction. Crystals enter the static listDiamond when enabled
 * and leave it when disabled, and the laser takes its targets from there. LaserRoutine sorts them
 * by height and starts DrawLink, which sets off a burst, and HideLink, which clears up, side by
 * side. Their waits are matched, so changing one constant can shift which crystals are still
 * listed at a later step.
 */
#include <algorithm>

#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "game/bosses/world/hydra/hydra.h"
#include "game/bosses/world/hydra/hydra_weapons.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr Vec3 kCrystalRest{0, 12, 0};
constexpr float kCrystalRadius = 0.8f;
constexpr float kCrystalArms = 1;
constexpr float kRearSeconds = 0.42f, kPlaceInterval = 0.15f, kHoldSeconds = 2;
constexpr float kFirstLinkWait = 0.15f, kLinkInterval = 0.5f;
constexpr float kLinkRadius = 0.2f, kLinkPointWait = 0.02f;
constexpr float kLinkHoldSeconds = 0.75f, kLinkShrinkStep = 0.005f, kCrystalFadeSeconds = 1;
constexpr float kFormTwoRest = 1.5f, kEndBombWait = 0.2f;
constexpr float kFlashHalf = 0.05f, kBurstWait = 0.25f;

// Strictly greater, because std::sort needs a comparison that is false for equal heights. Both
// references must be set.
bool IsHigher(const Ref<BossHydraDiamon>& a, const Ref<BossHydraDiamon>& b) {
  return a->object->Position().y > b->object->Position().y;
}

// The collider keeps its points in the space of its own object, so world points are converted
// here, while the line renderer gets the same points unconverted. An empty list leaves the edge
// without points.
void SetEdge(EdgeCollider& edge, const std::vector<Vec2>& world) {
  edge.points.clear();
  for (const Vec2 point : world)
    edge.points.push_back(Vec2(edge.object->ToLocal(Vec3(point, 0))));
}

}  // namespace

Ref<BossHydraAction> FindHydra() {
  const Ref<Object> boss = Scenes::FindByTag("Boss9");
  return boss ? boss->GetComponent<BossHydraAction>() : Ref<BossHydraAction>{};
}

Ref<UbhShotCtrl> GunOfPhase(const std::vector<Ref<UbhShotCtrl>>& guns, const Ref<BossHydraAction>& boss) {
  // With no boss the phase counts as 1, and every phase other than 0 and 2 also picks index 1. A
  // list too short for the index gives an empty reference, which Shoot_Step2 checks for.
  const int phase = boss ? boss->phase : 1;
  const size_t index = phase == 0 ? 0 : phase == 2 ? 2 : 1;
  return index < guns.size() ? guns[index] : Ref<UbhShotCtrl>{};
}

Routine FlashWhile(Ref<SpriteRenderer> sprite, float time, std::function<bool()> stop, StopAsked asked) {
  // `stop` is a parameter of this coroutine and lives in its frame, so the captured reference
  // stays valid across the waits. An empty `stop` never ends the flashing.
  const auto stops = [&stop, asked](StopAsked now) { return asked == now && stop && stop(); };
  while (time > 0) {
    if (stops(StopAsked::BeforeFlash)) break;
    // A pass takes off one frame's time but lasts about 0.1 s, so `time` sets a number of flashes,
    // not a duration: 0.15 at 0.02 s a frame gives 8 passes, some 0.8 s.
    time -= Time::Delta();
    if (sprite) {
      co_await Seconds(kFlashHalf);
      if (const Ref<EffectList> effects = EffectList::Instance()) sprite->color = effects->colorEffect;
      co_await Seconds(kFlashHalf);
      sprite->color = kWhite;
    }
    if (stops(StopAsked::AfterFlash)) break;
  }
  if (sprite) sprite->color = kWhite;
}

// The crystal bomb.

Routine BombCrystal_Step1(CrystalBomb bomb) {
  const Ref<BossHydraRightHeadAction> head = bomb.head;
  head->Anim().HeadChangeAnimAtk1_Atk1();
  if (head->fx_Start) head->fx_Start->Play();
  co_await Seconds(kRearSeconds);

  auto& pool = *bomb.pool;
  // A pool that already holds `count` crystals gains none. Without a prefab the pool may stay
  // short, which is why the placing loop also checks its size.
  while (std::ssize(pool) < bomb.count && bomb.prefab) {
    const Ref<Object> crystal = Instantiate(bomb.prefab, kCrystalRest, kNoRotation);
    crystal->SetActive(false);
    pool.push_back(crystal->GetComponent<BossHydraDiamon>());
  }
  // A missing boss counts as phase 0 here and gets the wider steps, unlike in GunOfPhase, where it
  // counts as 1.
  const int phase = bomb.boss ? bomb.boss->phase : 0;
  std::vector<Vec3> targets;
  float y = 2;
  for (int i = 0; i < bomb.count; ++i) {
    const float step = phase < 2 ? Random::Range(-1.5f, -1.f) : Random::Range(-1.f, -0.5f);
    // Multiplying by i widens the gaps on the way down: with a step of -1 each time, four crystals
    // land at 2, 1, -1 and -4 if the limits allow. std::clamp needs minY to be no greater than
    // maxY.
    y = std::clamp(y + step * i, bomb.minY, bomb.maxY);
    // Even crystals go to the right half and odd ones to the left, so the laser zigzags between
    // them.
    const float x = i % 2 == 0 ? Random::Range(0.f, bomb.maxX) : Random::Range(bomb.minX, 0.f);
    targets.emplace_back(x, y, 0);
  }
  for (int i = 0; i < bomb.count && i < std::ssize(pool); ++i) {
    const Ref<BossHydraDiamon> crystal = pool[i];
    if (!crystal) continue;
    crystal->object->SetPosition(targets[i]);
    crystal->object->SetActive(true);
    co_await RealSeconds(kPlaceInterval);
  }
  head->Anim().HeadChangeAnimAtk1_Atk3();
  co_await RealSeconds(kHoldSeconds);
  head->Anim().HeadChangeAnimAtk1_Atk1();
  co_await Seconds(kRearSeconds);
  // The head can fall during the waits above, and a fallen head must not start the laser.
  if (!head->IsAlive()) co_return;
  // LaserRoutine makes the head hittable again near its end, provided that it is still alive.
  if (bomb.ofBody) head->SetHittable(false);
  if (head->bossHydraBombLaserController)
    head->bossHydraBombLaserController->StartLaserAction(Ref<BossHydraAnimHead>(&head->Anim()));
}

// A crystal.

std::vector<Ref<BossHydraDiamon>> BossHydraDiamon::listDiamond;
std::vector<Ref<Object>> BossHydraDiamon::listDiamondObj;
RUN_WIDE(BossHydraDiamon::listDiamond, BossHydraDiamon::listDiamondObj);

// Undoes what Shoot_Step2 switched off in an earlier use, as crystals are reused. For the first
// second neither the image nor the collider is on, so the crystal can't be hit while fx_Start
// plays.
void BossHydraDiamon::OnEnabled() {
  if (fx_Start) fx_Start->Play();
  if (sprAnim) {
    sprAnim->SetEnabled(false);
    sprAnim->color = kWhite;
  }
  if (!ubhBullet) ubhBullet = GetComponent<Bullet>();
  if (!circleCollider2D) circleCollider2D = object->GetComponentInChildren<CircleCollider>(Inactive::Include);
  if (circleCollider2D) {
    circleCollider2D->radius = kCrystalRadius;
    circleCollider2D->SetEnabled(false);
  }
  if (!bossHydraAction) bossHydraAction = FindHydra();
  listDiamond.push_back(Ref<BossHydraDiamon>(this));
  listDiamondObj.push_back(object);
  Delay(this, kCrystalArms, [this] {
    if (sprAnim) sprAnim->SetEnabled(true);
    if (circleCollider2D) circleCollider2D->SetEnabled(true);
  });
}

// Leaves listDiamondObj alone; LaserRoutine empties that list as a whole.
void BossHydraDiamon::OnDisabled() {
  std::erase(listDiamond, Ref<BossHydraDiamon>(this));
}

void BossHydraDiamon::Shoot_Step1() {
  StartRoutine(PoolExplosiveSmall());
}

Routine BossHydraDiamon::PoolExplosiveSmall() {
  time = 0.15f;
  co_await FlashWhile(sprAnim, time, {});
  co_await Seconds(kBurstWait);
  if (particleSystem_Exp) Pool::Named("ExplosionPool").SpawnEffect(particleSystem_Exp, object->Position());
  Shoot_Step2();
}

// The object itself stays active so that its gun can fire; the laser's clean-up disables it later.
void BossHydraDiamon::Shoot_Step2() {
  if (gun.empty()) return;
  if (sprAnim) sprAnim->SetEnabled(false);
  if (circleCollider2D) circleCollider2D->SetEnabled(false);
  if (const Ref<UbhShotCtrl> burst = GunOfPhase(gun, bossHydraAction)) burst->StartShotRoutine();
}

void BossHydraDiamon::DeActive() {
  if (ubhBullet) ubhBullet->Release();
}

void BossHydraDiamon::Describe(Schema<BossHydraDiamon>& s) {
  s.Base<Component>().Fields(FIELD(gun), FIELD(ubhBullet), FIELD(bossHydraAction), FIELD(circleCollider2D),
                             FIELD(particleSystem_Exp), FIELD(fx_Start), FIELD(sprAnim));
  s.Operations(OP(Shoot_Step1), OP(Shoot_Step2), OP(DeActive));
}
REGISTER_COMPONENT(BossHydraDiamon);

// The chain laser.

void BossHydraBombLaserElement::OnCreated() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  if (!edgeCollider) edgeCollider = GetComponent<EdgeCollider>();
}

void BossHydraBombLaserElement::Describe(Schema<BossHydraBombLaserElement>& s) {
  s.Base<Component>().Fields(FIELD(lineRenderer), FIELD(edgeCollider));
}
REGISTER_COMPONENT(BossHydraBombLaserElement);

void BossHydraBombLaserController::OnStarted() {
  if (edgeColliderFirst) edgeColliderFirst->SetEnabled(false);
}

void BossHydraBombLaserController::StartLaserAction(Ref<BossHydraAnimHead> head) {
  // LaserRoutine reads chain[0] unchecked, so it must not start with an empty list.
  if (BossHydraDiamon::listDiamond.empty()) {
    head->Play("HeadIdle");
    return;
  }
  StartRoutine(LaserRoutine(head));
}

Routine BossHydraBombLaserController::LaserRoutine(Ref<BossHydraAnimHead> head) {
  const Ref<BossHydraAction> boss = bossHydraAction;
  const Ref<BossHydraRightHeadAction> rightHead = boss->bossHydraRightHeadAction;
  const int n = std::ssize(BossHydraDiamon::listDiamond);
  bossHydraBombLaserElement.clear();
  // Links are kept from strike to strike, and new ones are made only when this strike has more
  // crystals than any before.
  while (std::ssize(bossHydraBombLaserElementCache) < n) {
    const Ref<Object> link = Instantiate(bossHydraBombLaserElementPrefab, object);
    link->SetLocalPosition(Vec3{0});
    bossHydraBombLaserElementCache.push_back(link);
  }
  for (int i = 0; i < n; ++i)
    bossHydraBombLaserElement.push_back(
        bossHydraBombLaserElementCache[i]->GetComponent<BossHydraBombLaserElement>());

  // The chain keeps its own order: the crystals that it hides leave the shared list as it goes.
  std::vector<Ref<BossHydraDiamon>> chain = BossHydraDiamon::listDiamond;
  std::ranges::sort(chain, IsHigher);
  // With the shared list sorted too, its back() is the lowest crystal, on which the closing steps
  // below rely.
  BossHydraDiamon::listDiamond = chain;

  if (rightHead->fx_RightHead) rightHead->fx_RightHead->Play();
  StartRoutine(
      DrawLink(lineFirst, edgeColliderFirst, object->Position2D(), chain[0]->object->Position2D(), chain[0]));
  StartRoutine(HideLink(lineFirst, edgeColliderFirst, chain[0]));
  co_await Seconds(kFirstLinkWait);
  // Each link hides the crystal at its upper end, so the last one in the chain is left for the
  // delayed call below.
  for (int i = 0; i + 1 < n; ++i) {
    const Ref<BossHydraBombLaserElement> link = bossHydraBombLaserElement[i];
    StartRoutine(DrawLink(link->lineRenderer, link->edgeCollider, chain[i]->object->Position2D(),
                          chain[i + 1]->object->Position2D(), chain[i + 1]));
    StartRoutine(HideLink(link->lineRenderer, link->edgeCollider, chain[i]));
    co_await Seconds(kLinkInterval);
  }
  Delay(this, (n + 2) * kLinkInterval, [] { BossHydraDiamon::listDiamondObj.clear(); });
  // With three crystals this fires 2 s after the loop, when the links have hidden the two above
  // and the lowest is last in the list.
  Delay(this, (n + 1) * kLinkInterval, [] {
    if (!BossHydraDiamon::listDiamond.empty() && BossHydraDiamon::listDiamond.back())
      BossHydraDiamon::listDiamond.back()->object->SetActive(false);
  });
  co_await Seconds(kLinkInterval);

  if (rightHead->fx_RightHead) rightHead->fx_RightHead->Stop();
  head->Play("HeadAtk1_Atk3");
  if (boss->isForm2) {
    co_await Seconds(kFormTwoRest);
    head->Play("HeadIdle");
    if (!boss->isOverride) {
      boss->SetNextPath();
      co_await Seconds(kEndBombWait);
      boss->isEndBombCrystal = true;
    }
  }
  if (rightHead->IsAlive()) rightHead->SetHittable(true);
  // The list can be empty by now: in form 2 without an override this comes 2.2 s after the loop,
  // while three crystals are all hidden after 2 s.
  if (!BossHydraDiamon::listDiamond.empty() && BossHydraDiamon::listDiamond.back())
    BossHydraDiamon::listDiamond.back()->Shoot_Step1();
}

Routine BossHydraBombLaserController::DrawLink(Ref<LineRenderer> line, Ref<EdgeCollider> collider, Vec2 start,
                                               Vec2 end, Ref<BossHydraDiamon> target) {
  std::vector<Vec2> drawn;
  if (collider) {
    collider->radius = kLinkRadius;
    collider->SetEnabled(true);
  }
  if (line) line->SetEnabled(true);
  // Quarter steps give five points: from (0, 8) to (4, 0) they are (0, 8), (1, 6), (2, 4), (3, 2)
  // and (4, 0). The target starts its burst only after the last, about 0.1 s in.
  const Vec2 step = (end - start) * 0.25f;
  for (int i = 0; i <= 4; ++i) {
    drawn.push_back(start + step * static_cast<float>(i));
    if (line) line->points = drawn;
    if (collider) SetEdge(*collider, drawn);
    co_await Seconds(kLinkPointWait);
  }
  if (target) target->Shoot_Step1();
}

Routine BossHydraBombLaserController::HideLink(Ref<LineRenderer> line, Ref<EdgeCollider> collider,
                                               Ref<BossHydraDiamon> crystal) {
  co_await Seconds(kLinkHoldSeconds);
  // DrawLink started at the same moment and needs far less than the 0.75 s hold, so the line is
  // complete when it is copied here.
  std::vector<Vec2> rest = line ? line->points : std::vector<Vec2>{};
  while (!rest.empty()) {
    co_await Seconds(kLinkShrinkStep);
    // Points go from the start, so the link shrinks towards its target, and the collider follows
    // the visible line.
    rest.erase(rest.begin());
    if (line) line->points = rest;
    if (collider) SetEdge(*collider, rest);
  }
  co_await Seconds(kCrystalFadeSeconds);
  if (crystal) crystal->object->SetActive(false);
  if (collider) collider->SetEnabled(false);
}

void BossHydraBombLaserController::Describe(Schema<BossHydraBombLaserController>& s) {
  s.Base<Component>().Fields(FIELD(lineFirst).Required(), FIELD(bossHydraAction).Required(),
                             FIELD(bossHydraBombLaserElementPrefab).Required(), FIELD(edgeColliderFirst));
}
REGISTER_COMPONENT(BossHydraBombLaserController);

}  // namespace korvane
