/*
 * Drives the boss's weapons: volleys that take their bullets one at a time, the saws and spheres
 * those volleys launch, scythes that dash at the player, a laser gun, and a shared list of
 * bullets. StartShoot does the work common to the volleys and hands each bullet to the pattern's
 * own Aim, which starts the saw or sets the sphere's course. From then on each bullet steers
 * itself with tweens, delays and per-frame checks. A bullet can be enabled more than once, so its
 * enable and disable hooks must put its flags back.
 */
#include <algorithm>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/collision/body.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/timers.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/death/death.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/enemies/shots/basic_shots.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kBackOff = 0.5f, kEdgeTestsAfter = 0.25f, kEdgeMargin = 0.5f, kExitSeconds = 0.75f;
constexpr float kExitDistance = 5;
constexpr float kBounceMargin = 0.25f;
constexpr float kFirstLasers = 1.5f, kLaserWarning = 1, kDefaultLaserLoop = 6;
constexpr float kScytheHalt = 0.5f, kScytheSpin = 0.25f, kScytheBetween = 1.25f, kDashDelay = 0.75f;
constexpr float kScytheBurstFlash = 0.25f, kScytheFire = 0.5f, kScytheGone = 0.25f;
constexpr float kGunRecoil = 1, kGunFires = 1.1f, kGunRest = 0.5f, kRecoilStep = 0.04f, kRecoilDepth = 0.12f;
constexpr float kRegistryGrace = 1;

Ref<Object> Player() {
  return Scenes::FindByTag(Tags::kPlayer);
}

void Restart(const Ref<TweenComponent>& tween, bool on = true) {
  if (!tween) return;
  tween->SetEnabled(on);
  if (on) tween->Restart();
}

}  // namespace

void BossDeathVolley::Shot() {
  StartRoutine(StartShoot());
}

Routine BossDeathVolley::StartShoot() {
  m_shooting = true;
  while (true) {
    if (!object->IsActiveInScene()) {
      StopAllRoutines();
      break;
    }
    const Ref<Bullet> bullet = TakeBullet();
    // Counted even when no bullet was to be had, so the volley ends after its number of tries. As
    // the count is tested after the shot, a bullet number of 0 still gives one try.
    ++numMissileShoted;
    if (bullet) {
      bullet->object->SetRotation(object->Rotation());
      Aim(*bullet);
    }
    if (numMissileShoted >= m_bulletNum) {
      numMissileShoted = 0;
      break;
    }
    // There is no wait after the last bullet: three bullets with timeNextMissile 0.5 leave at 0,
    // 0.5 and 1, and the volley ends at 1.
    co_await Seconds(timeNextMissile);
  }
  m_shooting = false;
  fired.Raise();
  finished.Raise();
}

// Chainsaws.

void BossDeathChainSawController::Aim(Bullet& bullet) {
  if (const Ref<BossDeathChainSawBullet> saw = bullet.GetComponent<BossDeathChainSawBullet>()) {
    saw->isAttackPlayer = false;
    saw->AttackPlayer();
  }
}

void BossDeathChainSawController::Describe(Schema<BossDeathChainSawController>& s) {
  s.Base<ShotPattern>().Fields(FIELD(timeNextMissile));
}
REGISTER_COMPONENT(BossDeathChainSawController);

void BossDeathChainSawBullet::StoreAnchors() {
  anchorTopRight = ScreenAnchor(&MainScene::posAnchorTopRight);
  anchorTopLeft = ScreenAnchor(&MainScene::posAnchorTopLeft);
  anchorBottomRight = ScreenAnchor(&MainScene::posAnchorBottomRight);
  anchorBottomLeft = {-anchorBottomRight.x, anchorBottomRight.y, anchorBottomRight.z};
  anchorsStored = true;
}

void BossDeathChainSawBullet::OnStarted() {
  StoreAnchors();
  if (!rigid) rigid = GetComponent<Body>();
}

void BossDeathChainSawBullet::OnEnabled() {
  if (!rigid) rigid = GetComponent<Body>();
  isFollowPath = true;
  isAttackPlayer = false;
  AttackPlayer();
}

void BossDeathChainSawBullet::OnDisabled() {
  if (gun) gun->StopShotRoutine();
  isFollowPath = true;
  isAttackPlayer = false;
}

void BossDeathChainSawBullet::AttackPlayer() {
  if (isAttackPlayer) return;
  if (listPointStart.empty()) {
    // Before its first start the saw has no anchors of its own yet.
    float y = anchorTopRight.y;
    if (!anchorsStored) y = ScreenAnchor(&MainScene::posAnchorTopRight).y;
    // Two points at the height of the top edge, kept for later attacks. A list filled in
    // beforehand needs at least two entries, as the draw below yields 0 or 1 and at() throws past
    // the end.
    listPointStart = {{-2, y, 0}, {2, y, 0}};
  }
  Tweens::Kill(object);
  isAttackPlayer = true;
  pointStart = listPointStart.at(Random::Range(0, 10) % 2);
  // The heading runs from the chosen point through the saw and onward; the player's place is not
  // used. A saw at (0, 3) with the point (-2, 6) heads along (2, -3).
  const Vec3 away = object->Position() - pointStart;
  const Vec3 step = glm::length(away) > 0 ? glm::normalize(away) : Vec3{0, -1, 0};
  Tweens::Move(object, object->Position() + step, kBackOff).OnComplete(this, [this, away] {
    if (rigid) rigid->velocity = Vec2(away) * speed;
    // Edge tests wait a quarter second more, or a saw starting near the top could be caught by
    // that edge at once.
    Delay(this, kEdgeTestsAfter, [this] { isFollowPath = false; });
  });
}

void BossDeathChainSawBullet::OnFrame() {
  if (Input::TrialKeyPressed("space")) {
    isAttackPlayer = false;
    AttackPlayer();
  }
  if (isFollowPath) return;
  Vec3 p = object->Position();
  const Vec3 br = anchorBottomRight, bl = anchorBottomLeft, tl = anchorTopLeft;
  Vec3 exit;
  // The sides are tested before bottom and top, so in a corner the side wins. With the right edge
  // at 3, a saw at 2.6 is past 2.5: it is set to 3 and will later leave towards (8, 0).
  if (p.x > br.x - kEdgeMargin) {
    p.x = br.x;
    exit = {br.x + kExitDistance, 0, 0};
  } else if (p.x < bl.x + kEdgeMargin) {
    p.x = bl.x;
    exit = {bl.x - kExitDistance, 0, 0};
  } else if (p.y < bl.y + kEdgeMargin) {
    p.y = bl.y;
    exit = {0, bl.y - kExitDistance, 0};
  } else if (p.y > tl.y - kEdgeMargin) {
    p.y = tl.y;
    exit = {0, tl.y + kExitDistance, 0};
  } else {
    return;
  }
  if (rigid) rigid->velocity = Vec2{0};
  object->SetPosition(p);
  RunAround(exit);
}

void BossDeathChainSawBullet::RunAround(Vec3 exit) {
  // The lap runs along the very edges that OnFrame tests for, so those tests stay off until a new
  // attack turns them on.
  isFollowPath = true;
  isAttackPlayer = false;
  std::vector<Vec3> lap = GetPointPath();
  // The tween starts from where the saw is, so its own position is dropped from the front; four
  // corners and the return to the start remain.
  lap.erase(lap.begin());
  // Its gun opens at the first waypoint, where it stands.
  ShootBullet(0);
  Tweens::Path(object, lap, timeRun).OnComplete(this, [this, exit] {
    dem = 0;
    if (gun) gun->StopShotRoutine();
    isFollowPath = true;
    Tweens::Move(object, exit, kExitSeconds).OnComplete(this, [this] { Bullet::ReleaseOn(object); });
  });
}

std::vector<Vec3> BossDeathChainSawBullet::GetPointPath() {
  const Vec3 p = object->Position();
  const Vec3 tr = anchorTopRight, tl = anchorTopLeft, bl = anchorBottomLeft, br = anchorBottomRight;
  const bool even = Random::Range(0, 6) % 2 == 0;
  std::array<Vec3, 4> corners;
  const bool between = bl.y < p.y && p.y < tr.y;
  const bool across = bl.x < p.x && p.x < tr.x;
  if (p.x > 0 && between) {
    // Each order begins at one end of the saw's own side and finishes at the other, so the closed
    // lap does not cut across the screen. From (3, 1) on the right, an even draw goes up first:
    // top right, top left, bottom left, bottom right, and back.
    corners = even ? std::array{tr, tl, bl, br} : std::array{br, bl, tl, tr};
  } else if (p.x < 0 && between) {
    corners = even ? std::array{tl, tr, br, bl} : std::array{bl, br, tr, tl};
  } else if (p.y > 0 && across) {
    corners = even ? std::array{tl, bl, br, tr} : std::array{tr, br, bl, tl};
  } else if (p.y < 0 && across) {
    corners = even ? std::array{br, tr, tl, bl} : std::array{bl, tl, tr, br};
  } else {
    corners = even ? std::array{tl, bl, br, tr} : std::array{tr, br, bl, tl};
  }
  return {p, corners[0], corners[1], corners[2], corners[3], p};
}

void BossDeathChainSawBullet::ShootBullet(int index) {
  if (index == 0 && gun && object->IsActiveInScene()) gun->StartShotRoutine();
}

void BossDeathChainSawBullet::Describe(Schema<BossDeathChainSawBullet>& s) {
  s.Base<Component>().Fields(FIELD(speed), FIELD(rigid), FIELD(listPointStart), FIELD(gun), FIELD(timeRun),
                             FIELD(isFollowPath), FIELD(isAttackPlayer));
  s.Operations(OP(AttackPlayer));
}
REGISTER_COMPONENT(BossDeathChainSawBullet);

// Cross spheres.

void BossDeathCrossSphereController::Aim(Bullet& bullet) {
  const float turn = Random::Range(angleMin, angleMax);
  const Vec3 right = object->Right();
  // The turn is clockwise from the shooter's right: unrotated, 0 sends the sphere right and 90
  // straight down.
  dir = Vec3(RotationZ(-turn) * right);
  if (const Ref<BossDeathCrossSphereBullet> sphere = bullet.GetComponent<BossDeathCrossSphereBullet>())
    sphere->BulletReflectInScene(dir, useAutoRelease, autoReleaseTime);
}

void BossDeathCrossSphereController::Describe(Schema<BossDeathCrossSphereController>& s) {
  s.Base<ShotPattern>().Fields(FIELD(angleMin), FIELD(angleMax), FIELD(timeNextMissile),
                               FIELD(useAutoRelease), FIELD(autoReleaseTime));
}
REGISTER_COMPONENT(BossDeathCrossSphereController);

void BossDeathCrossSphereBullet::OnStarted() {
  anchorLeft = ScreenAnchor(&MainScene::posAnchorLeft);
  anchorRight = ScreenAnchor(&MainScene::posAnchorRight);
  anchorTop = ScreenAnchor(&MainScene::posAnchorTop);
  anchorBottom = ScreenAnchor(&MainScene::posAnchorBottom);
  Lasers(false);
}

void BossDeathCrossSphereBullet::OnEnabled() {
  selfTimeCount = 0;
  if (!bullet) bullet = GetComponent<Bullet>();
  Delay(this, kFirstLasers, [this] { ShootLaserLoop(); });
}

void BossDeathCrossSphereBullet::OnDisabled() {
  // Cleared so that on its next use the sphere stands still until BulletReflectInScene gives it a
  // course, and can start its laser loop again.
  isShootLaserLoop = isInScene = false;
  if (objRotate) objRotate->SetLocalAngle(Random::Range(0, 10) % 2 == 0 ? 45 : 0);
  if (fx_Sign) {
    fx_Sign->Stop();
    fx_Sign->object->SetActive(false);
  }
  Lasers(false);
}

void BossDeathCrossSphereBullet::BulletReflectInScene(Vec3 direction, bool autoRelease, float releaseTime) {
  dir = direction;
  useAutoRelease = autoRelease;
  autoReleaseTime = releaseTime;
  isInScene = true;
}

void BossDeathCrossSphereBullet::ShootLaserLoop() {
  if (std::exchange(isShootLaserLoop, true)) return;
  StartRoutine(StartShootLaserLoop());
}

void BossDeathCrossSphereBullet::OnFrame() {
  if (!isInScene) return;
  const float dt = Time::Delta();
  const auto step = [&] { object->SetPosition(object->Position() + dir * speed * dt); };
  step();
  if (object->Position().x >= anchorRight.x - kBounceMargin) {
    dir.x = -dir.x;
    // A second step in the new direction takes back the overshoot. With the limit at 2.75 and
    // steps of 0.1, 2.7 goes to 2.8, turns, and returns to 2.7. Left at 2.8, a shorter next step
    // could end past the limit and turn it outwards again.
    step();
  }
  if (object->Position().x <= anchorLeft.x + kBounceMargin) {
    dir.x = -dir.x;
    step();
  }
  if (!object->IsActiveInScene()) return;
  selfTimeCount += dt;
  if (useAutoRelease && selfTimeCount >= autoReleaseTime && bullet) bullet->Release();
}

Routine BossDeathCrossSphereBullet::StartShootLaserLoop() {
  // One round is a second of warning, timeShowLaser of burning beams and timeLoopShootLaser of
  // pause: with 2 seconds of burning and the default pause of 6, a round lasts 9. The sign stays
  // on through warning and burning.
  while (object->IsActiveInScene() && isActiveInscene) {
    if (timeLoopShootLaser == 0) timeLoopShootLaser = kDefaultLaserLoop;
    Restart(tweenScale);
    if (fx_Sign) {
      fx_Sign->object->SetActive(true);
      fx_Sign->Play();
    }
    for (const Ref<EnemyBeam> beam : lineBaseLaser)
      beam->Charge();
    co_await Seconds(kLaserWarning);
    if (!isActiveInscene) break;
    Restart(tweenScale, false);
    Lasers(true);
    co_await Seconds(timeShowLaser);
    if (fx_Sign) {
      fx_Sign->Stop();
      fx_Sign->object->SetActive(false);
    }
    Lasers(false);
    co_await Seconds(timeLoopShootLaser);
  }
  Lasers(false);
}

void BossDeathCrossSphereBullet::Lasers(bool on) {
  for (const Ref<EnemyBeam> beam : lineBaseLaser)
    on ? beam->Burn() : beam->Extinguish();
}

void BossDeathCrossSphereBullet::Describe(Schema<BossDeathCrossSphereBullet>& s) {
  s.Base<Component>().Fields(FIELD(speed), FIELD(timeShowLaser), FIELD(timeLoopShootLaser),
                             FIELD(lineBaseLaser), FIELD(fx_Sign), FIELD(tweenScale), FIELD(objRotate));
  s.Operations(OP(ShootLaserLoop));
}
REGISTER_COMPONENT(BossDeathCrossSphereBullet);

// Scythes.

void BossDeathDeeathScytheBullet::OnEnabled() {
  if (!playerTransForm) playerTransForm = Player();
  if (!bullet) bullet = GetComponent<Bullet>();
  StartRoutine(AttackPlayer());
}

Routine BossDeathDeeathScytheBullet::AttackPlayer() {
  co_await Seconds(kScytheHalt);
  if (bullet) bullet->Halt();
  co_await Seconds(kScytheSpin);
  for (int i = 0; i < numAttackPlayer; ++i) {
    StartRoutine(StartAttackPlayer(i));
    // An attack is 0.75 seconds of preparation plus the dash, so this wait leaves half a second
    // between the end of one dash and the next attack. With timeDuration 1, attacks start 2.25
    // seconds apart.
    co_await Seconds(timeDuration + kScytheBetween);
  }
}

Routine BossDeathDeeathScytheBullet::StartAttackPlayer(int i) {
  if (!playerTransForm || !playerTransForm->IsActiveInScene()) playerTransForm = Player();
  if (!playerTransForm) co_return;
  const Vec3 towards = playerTransForm->Position() - object->Position();
  const Vec3 step = glm::length(towards) > 0 ? glm::normalize(towards) : Vec3{0, -1, 0};
  if (tweenRotation) tweenRotation->duration = timeRotateFast;
  Tweens::Move(object, object->Position() - step, kBackOff).OnComplete(this, [this] {
    if (fx_Fire) fx_Fire->Play();
  });
  co_await Seconds(kDashDelay);
  // The player's place is read again after the wait, so the dash goes to where the ship is now,
  // not where it was when the scythe drew back. Without a player the scythe stays put.
  const Vec3 target = playerTransForm ? playerTransForm->Position() : object->Position();
  Tweens::Move(object, target, timeDuration).OnComplete(this, [this, i] {
    if (tweenRotation) tweenRotation->duration = timeRotateSlow;
    // Only the third dash, i = 2, leads to the burst: an effect on arrival, a random centre angle
    // 0.25 seconds later, the gun 0.5 after that, and release a further 0.25 on, one second in
    // all.
    if (i != 2) return;
    if (fx_Explore) fx_Explore->Play();
    Delay(this, kScytheBurstFlash, [this] {
      if (fx_No) fx_No->Play();
      if (nwayShot) nwayShot->m_centerAngle = static_cast<float>(Random::Range(0, 360));
      Delay(this, kScytheFire, [this] {
        if (gun) gun->StartShotRoutine();
        Delay(this, kScytheGone, [this] { Bullet::ReleaseOn(object); });
      });
    });
  });
}

void BossDeathDeeathScytheBullet::Describe(Schema<BossDeathDeeathScytheBullet>& s) {
  s.Base<Component>().Fields(FIELD(bossDeathAction), FIELD(timeDuration), FIELD(gun), FIELD(numAttackPlayer),
                             FIELD(timeRotateFast), FIELD(timeRotateSlow), FIELD(fx_Fire), FIELD(fx_Explore),
                             FIELD(fx_No), FIELD(tweenRotation), FIELD(nwayShot));
}
REGISTER_COMPONENT(BossDeathDeeathScytheBullet);

// Gun lasers.

void BossDeathGunLaser::Warn(bool shown) {
  for (const Ref<LineRenderer> line : {lineSignLeft, lineSignRight}) {
    if (line) line->object->SetActive(shown);
  }
  Restart(tweenRotationLeft, shown);
  Restart(tweenRotationRight, shown);
  if (warningArea) warningArea->SetActive(shown);
}

void BossDeathGunLaser::StartLaser() {
  if (!playerTrans || !playerTrans->IsActiveInScene()) playerTrans = Player();
  const Vec2 towards = playerTrans ? playerTrans->Position2D() - object->Position2D() : Vec2{0, -1};
  Warn(true);
  // One turning step towards the ship: the warning shows where it will fire.
  const float aim = glm::degrees(std::atan2(towards.y, towards.x)) + 90;
  const float share = std::min(1.f, Time::Delta() * speedLookAt);
  object->SetRotation(glm::slerp(object->Rotation(), RotationZ(aim), share));
  Delay(this, kGunRecoil, [this] {
    if (!child) return;
    Sequence(child)
        .Append(Tweens::MoveLocalY(child, kRecoilDepth, kRecoilStep))
        .Append(Tweens::MoveLocalY(child, 0, kRecoilStep));
  });
  Delay(this, kGunFires, [this] {
    Warn(false);
    if (gun) gun->StartShotRoutine();
    Delay(this, kGunRest, [this] { object->SetRotation(kNoRotation); });
  });
}

void BossDeathGunLaser::Describe(Schema<BossDeathGunLaser>& s) {
  s.Base<Component>().Fields(FIELD(gun), FIELD(speedLookAt), FIELD(tweenRotationLeft),
                             FIELD(tweenRotationRight), FIELD(lineSignLeft), FIELD(lineSignRight),
                             FIELD(child), FIELD(warningArea));
  s.Operations(OP(StartLaser));
}
REGISTER_COMPONENT(BossDeathGunLaser);

// The registry of its bullets.

std::vector<Ref<BossDeathBullet>> BossDeathBullet::listBullet;
RUN_WIDE(BossDeathBullet::listBullet);

void BossDeathBullet::OnEnabled() {
  listBullet.push_back(Ref<BossDeathBullet>(this));
}

void BossDeathBullet::OnDisabled() {
  // The entry outlasts the disabling by a second, and the delay is given no owner, so it is not
  // tied to the component being disabled.
  AfterSeconds(kNoOwner, kRegistryGrace, [self = Ref<BossDeathBullet>(this)] {
    const auto found = std::ranges::find(listBullet, self);
    // Only one entry goes. A bullet enabled again within the second is in the list twice, and one
    // entry must remain for its new use. OnDestroyed may already have removed them, hence the
    // test.
    if (found != listBullet.end()) listBullet.erase(found);
  });
}

void BossDeathBullet::OnDestroyed() {
  // Removes every entry of this bullet, as a quick return to use can have left more than one.
  std::erase(listBullet, Ref<BossDeathBullet>(this));
}

void BossDeathBullet::Describe(Schema<BossDeathBullet>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(BossDeathBullet);

}  // namespace korvane
