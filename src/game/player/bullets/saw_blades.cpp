#include "game/player/bullets/saw_blades.h"

#include <algorithm>

#include "core/util/helper_hask.h"
#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/ubh_bullet_player.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/hostile_contacts.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSeekRadius = 10;
constexpr int kMostTargets = 5;
constexpr float kSecondsOutOfSight = 0.15f;

constexpr float kSecondsBeforeBouncing = 0.15f;
constexpr float kSecondsToFlyOff = 1.5f;
// From the screen's edge: where a blade turns, and where it may turn again.
constexpr float kBounceMargin = 0.15f;
constexpr float kClearMargin = 0.2f;

}  // namespace

void Aircraft12BulletController::BulletMove(Vec2 direction, float launchSpeed, const Aircraft& aircraft) {
  const bool seeks = typeBullet == TypeBullet::SecondGun;
  speed = launchSpeed;
  heading = seeks ? Vec2(object->Up()) : direction;
  isNearBoder = {};
  StartRoutine(seeks ? Seek() : Bounce(aircraft.SkillDuration()));
}

void Aircraft12BulletController::FindTargets() {
  Physics::OverlapCircle(object->Position2D(), kSeekRadius, LayerMask::All(), nearby);
  targets.clear();
  for (const Ref<Collider>& near : nearby) {
    if (near->GetComponent<EnemyCollisionManager>() && !near->HasTag(Tags::kHazard))
      targets.push_back(near->object);
  }
  // Of equal height they keep the order found, which a stable sort would need a buffer for: each is
  // moved in behind the last that is not higher.
  const auto height = [](const Ref<Object>& enemy) { return enemy->Position().y; };
  for (auto next = targets.begin(); next != targets.end(); ++next)
    std::rotate(std::ranges::upper_bound(targets.begin(), next, height(*next), {}, height), next, next + 1);
}

Routine Aircraft12BulletController::Seek() {
  int reached = 0;
  FindTargets();
  for (size_t next = 0; next < targets.size(); ++next) {
    const Ref<Object> target = targets[next];
    // One that has died on the way is passed over.
    while (target && target->IsActiveInScene()) {
      const Vec2 way = target->Position2D() - object->Position2D();
      const bool arrives = glm::length(way) <= speed * Time::Delta();
      if (arrives) {
        object->SetPosition(target->Position());
      } else {
        if (isInScene) heading = glm::normalize(way);
        Advance();
      }
      co_await NextFrame();
      if (!arrives) continue;
      if (++reached == kMostTargets) {
        Bullet::ReleaseOn(object);
        co_return;
      }
      break;
    }
  }
  for (;;) {
    Advance();
    co_await NextFrame();
  }
}

Routine Aircraft12BulletController::Bounce(float seconds) {
  co_await Seconds(kSecondsBeforeBouncing);
  for (float flown = 0; flown < seconds + kSecondsToFlyOff; flown += Time::Delta()) {
    Advance();
    if (flown <= seconds) TurnAtEdges();
    co_await NextFrame();
  }
  Bullet::ReleaseOn(object);
}

// A side and an end each turn it once as it comes into their edge, and again only once it has left that
// edge: a saw that has just turned off the top near a corner still turns off the side, and stays on the
// screen.
void Aircraft12BulletController::TurnAtEdges() {
  const MainScene& scene = *MainScene::Instance();
  const Vec2 at = object->Position2D();
  const float fromSides =
      std::min(scene.posAnchorRight->Position().x - at.x, at.x - scene.posAnchorLeft->Position().x);
  const float fromEnds =
      std::min(scene.posAnchorTop->Position().y - at.y, at.y - scene.posAnchorBottom->Position().y);
  TurnAtEdge(fromSides, isNearBoder.sides, heading.x);
  TurnAtEdge(fromEnds, isNearBoder.ends, heading.y);
}

void Aircraft12BulletController::TurnAtEdge(float room, bool& isNear, float& along) {
  if (room >= kClearMargin) isNear = false;
  if (room <= kBounceMargin && !std::exchange(isNear, true)) along = -along;
}

void Aircraft12BulletController::Advance() {
  object->SetPosition(object->Position() + Vec3(heading * speed * Time::Delta(), 0));
}

void Aircraft12BulletController::OnInvisible() {
  isInScene = false;
  if (typeBullet == TypeBullet::SecondGun)
    Delay(this, kSecondsOutOfSight, [this] { Bullet::ReleaseOn(object); });
}

void Aircraft12BulletController::OnTriggerEnter(Collider& other) {
  if (typeBullet == TypeBullet::ActiveSkill) EraseIfBullet(other);
}

void Aircraft12BulletController::Describe(Schema<Aircraft12BulletController>& s) {
  s.Base<Component>().Fields(FIELD(typeBullet));
}
REGISTER_COMPONENT(Aircraft12BulletController);

void Aircraft12GunController::Shot() {
  if (CanFireLines(1)) FireLines(1, timeNextMissile, [this](int, int) { return ReleaseBlade(); });
}

bool Aircraft12GunController::ReleaseBlade() {
  const Ref<UbhBulletPlayer> blade = TakeBullet().As<UbhBulletPlayer>();
  if (!blade) return false;
  blade->object->SetRotation(object->Rotation());
  const Vec2 direction = HelperHask::GetDirectionFromAngle_2(object->Right(), angle);
  blade->GetComponent<Aircraft12BulletController>()->BulletMove(direction, m_bulletSpeed,
                                                                *playerInitScript->aircraft);
  ChangePower();
  blade->SetPower(spriteUse, powerUse, playerInitScript, TypeGunPlayerShotBulletHell::None);
  return true;
}

void Aircraft12GunController::Describe(Schema<Aircraft12GunController>& s) {
  s.Base<TessarShootSetData>().Fields(FIELD(angle), FIELD(timeNextMissile));
}
REGISTER_COMPONENT(Aircraft12GunController);

}  // namespace korvane
