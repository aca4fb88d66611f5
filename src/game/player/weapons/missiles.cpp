/*
 * Flies missiles frame by frame and decides what they home in on. Ignite starts a flight without a
 * target; a routine then waits and sets m_target or isDarting, and OnFrame asks AimPoint where to
 * turn before it moves the object along its own heading. The subclasses differ in the routines
 * they start and in how they override AimPoint. Ignite clears the target, so a routine has to
 * choose one after it. OnDisabled resets the flight, because the same object may fly again.
 */
#include "game/player/weapons/missiles.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/physics.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/render/view.h"
#include "engine/shot/bullet.h"
#include "engine/time/local_clock.h"
#include "engine/tween/tween.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {
namespace {

// A missile flies straight for this long before it looks around.
constexpr float kArmingSeconds = 0.25f;
constexpr float kBossArmingSeconds = 0.29f;

// The sixth boss cannot be locked on to.
constexpr std::string_view kTargetTags[] = {
    "Enemy",      "EnemyNhen_Child", "Boss1",        "Boss2",         "Boss3",         "Boss3_Shield_Core",
    "Boss4",      "Boss5",           "Boss7",        "Boss8",         "Boss9",         "Boss10",
    "Boss11",     "Boss12",          "Boss17",       "Boss16",        "BossThienSu",   "BossNhenCua",
    "BossDomDom", "BossBoLanCut",    "BossBuomChua", "BossHalloween", "BossSummerCore"};

// Takes whatever is on the enemy layer, without the tag test of FindNewEnemy. The result is empty
// when nothing is in view.
Ref<Object> AnyEnemyOnScreen() {
  const std::vector<Ref<Object>> enemies = FindEnemiesOnScreen();
  return enemies.empty() ? Ref<Object>() : Random::Pick(enemies);
}

}  // namespace

std::vector<Ref<Object>> FindEnemiesOnScreen() {
  const Rect screen = view::Area();
  std::vector<Ref<Object>> enemies;
  // Duplicates stay in: an object found through two colliders is listed twice, and a random pick
  // then favours it.
  for (const Ref<Collider>& collider : Physics::OverlapRect(screen.min, screen.max, {EnemyLayer().Bit()})) {
    enemies.push_back(collider->object);
  }
  return enemies;
}

void HomingMissile::OnCreated() {
  timelineInObj = GetComponent<LocalClock>();
}

void HomingMissile::Ignite() {
  m_target = {};
  currentVelocity = initialVelocity;
  isFlying = true;
}

void HomingMissile::OnDisabled() {
  isFlying = false;
  m_target = {};
  // Its shot may still be moving it out, which must not go on into its next life.
  Tweens::Kill(object);
}

void HomingMissile::OnFrame() {
  if (!isFlying) return;
  // It loses the frame in which its target goes, and flies straight on from the next.
  if (m_target && !m_target->IsActiveInScene()) {
    m_target = {};
    return;
  }

  const float seconds = Time::Delta() * LocalScale();
  if (const std::optional<Vec2> aim = AimPoint()) {
    const Vec2 way = *aim - object->Position2D();
    const Quat facing = RotationZ(std::atan2(way.y, way.x) * kRadToDeg);
    // The factor is a share of the turn that remains, so the missile turns fast at first and eases
    // in. With a speedRotation of 5, a frame of 0.02 s closes a tenth of the gap. The clamp keeps
    // a long frame from turning it past its target.
    object->SetRotation(Slerp(object->Rotation(), facing, Clamp01(seconds * speedRotation)));
  }
  // The speed grows before the move, so a frame already travels at its new speed: from 2, with an
  // acceleration of 10, a frame of 0.1 s moves at 3 and covers 0.3.
  currentVelocity += acceleration * seconds;
  object->Move(object->Rotation() * direction * currentVelocity * seconds);
}

std::optional<Vec2> HomingMissile::AimPoint() {
  return m_target ? std::optional(m_target->Position2D()) : std::nullopt;
}

float HomingMissile::LocalScale() const {
  return ShotTimeScale(timelineInObj);
}

Wait HomingMissile::OnLocalScale(float seconds) const {
  // The scale is read through the virtual method, so an override paces these waits as well as the
  // flight.
  return OnScaledClock([this] { return LocalScale(); }, seconds);
}

Routine HomingMissile::LetGoIfLevelEnds() {
  co_await OnLocalScale(timeFollow);
  // Looks once, when the wait ends. A level that finishes later does not clear the target here.
  if (IsLevelFinished()) m_target = {};
}

void HomingMissile::Describe(Schema<HomingMissile>& s) {
  s.Base<Component>().Fields(FIELD(timeFollow), FIELD(initialVelocity), FIELD(acceleration),
                             FIELD(speedRotation), FIELD(direction));
}

void MissileHommingCtrl::OnCreated() {
  HomingMissile::OnCreated();
  if (typeMissile != TypeMissile::Boss2Missile) return;
  // The bounds are in hundredths, so 128 to 188 give 1.28 to 1.88 seconds. The delay is drawn on
  // creation and not in FindTarget, so later launches of this object reuse it.
  timeDelayBoss2MissileExplosion =
      Random::Range(timeDelayMissileExplosionMin, timeDelayMissileExplosionMax) / 100;
}

void MissileHommingCtrl::FindTarget() {
  Ignite();
  switch (typeMissile) {
    case TypeMissile::PlayerMissile:
      StartRoutine(FindEnemy());
      break;
    case TypeMissile::EnemyMissile:
      StartRoutine(FindPlayer());
      break;
    case TypeMissile::Boss2Missile:
      StartRoutine(MissileBoss2FindPlayer());
      break;
    case TypeMissile::PlayerNewMissile:
      StartRoutine(MissileNewPlayer());
      break;
  }
}

Routine MissileHommingCtrl::FindEnemy() {
  co_await OnLocalScale(kArmingSeconds);
  m_target = FindNewEnemy();
  co_await LetGoIfLevelEnds();
}

Ref<Object> MissileHommingCtrl::FindNewEnemy() {
  // The first match in the order of the physics query wins, which need not be the nearest enemy.
  for (const Ref<Object>& enemy : FindEnemiesOnScreen()) {
    if (std::ranges::count(kTargetTags, enemy->tag) > 0) return enemy;
  }
  return {};
}

Routine MissileHommingCtrl::FindPlayer() {
  co_await Seconds(kArmingSeconds);
  m_target = Scenes::FindByTag(Tags::kPlayer);
  co_await Seconds(timeFollow);
  // Unlike the player's missile it lets go whether or not the level is over, and then flies
  // straight on, still accelerating.
  m_target = {};
}

Routine MissileHommingCtrl::MissileBoss2FindPlayer() {
  co_await Seconds(kBossArmingSeconds);
  m_target = Scenes::FindByTag(Tags::kPlayer);
  // Without a player there is no timed burst either: the missile just keeps flying straight.
  if (!m_target) co_return;
  co_await Seconds(timeDelayBoss2MissileExplosion);
  Pool_Boss2MissileExplosion(object);
  Bullet::ReleaseOn(object);
}

void MissileHommingCtrl::Pool_Boss2MissileExplosion(Ref<Object> bulletTrans) {
  EffectList::Play(&EffectList::fxBoss2MissileExplosion, bulletTrans->Position());
}

// Never sets m_target. While isDarting is true AimPoint supplies the enemies, and once it is false
// the empty target makes the missile fly straight.
Routine MissileHommingCtrl::MissileNewPlayer() {
  co_await Seconds(timeDelay);
  isDarting = true;
  co_await Seconds(timeFollow);
  isDarting = false;
}

void MissileHommingCtrl::OnDisabled() {
  HomingMissile::OnDisabled();
  // A missile put away in the middle of its darting must not begin its next flight that way.
  isDarting = false;
}

std::optional<Vec2> MissileHommingCtrl::AimPoint() {
  if (!isDarting) return HomingMissile::AimPoint();
  const std::vector<Ref<EnemyCollisionBase>>& enemies = EnemyCollisionBase::enemyCollisionBases;
  // Picks anew in each frame, so the heading is pulled from one enemy to another and settles on
  // none while there are several.
  const Ref<EnemyCollisionBase> enemy = enemies.empty() ? Ref<EnemyCollisionBase>() : Random::Pick(enemies);
  // With no enemy the aim lies beside the missile itself, which turns it towards one fixed heading
  // wherever it is.
  return enemy ? enemy->object->Position2D() : object->Position2D() + DirectionOf(0);
}

float MissileHommingCtrl::LocalScale() const {
  // The other kinds ignore the local clock, in flight as in OnLocalScale.
  return typeMissile == TypeMissile::PlayerMissile ? HomingMissile::LocalScale() : 1;
}

void MissileHommingCtrl::Describe(Schema<MissileHommingCtrl>& s) {
  s.Base<HomingMissile>().Fields(FIELD(typeMissile), FIELD(timeDelayMissileExplosionMin),
                                 FIELD(timeDelayMissileExplosionMax), FIELD(timeDelay));
  s.Operations(OP(FindTarget));
}
REGISTER_COMPONENT(MissileHommingCtrl);

void MissileFindAllEnemy::FindTarget(Ref<Object> enemy) {
  // A report of a fight tells by it the missiles that wait before they ignite.
  if (!isUnDelay) Log::Debug("Undelay");
  StartRoutine(Seek(enemy));
}

// With isUnDelay it ignites at once and takes its target after 0.25 + 0.4 = 0.65 s. Otherwise it
// stays unlit for 1 s and gets this target 0.25 s later, though AimPoint may have picked one for
// it in the meantime.
Routine MissileFindAllEnemy::Seek(Ref<Object> enemy) {
  constexpr float kIgnitionDelay = 1;
  constexpr float kClimbSeconds = 0.4f;
  if (!isUnDelay) co_await Seconds(kIgnitionDelay);
  Ignite();
  co_await OnLocalScale(kArmingSeconds);
  // Started rather than awaited, so that the follow time runs alongside. Awaiting it would hold
  // back the choice of a target until that time was over.
  StartRoutine(LetGoIfLevelEnds());
  if (isUnDelay) co_await OnLocalScale(kClimbSeconds);
  m_target = enemy ? enemy : AnyEnemyOnScreen();
}

std::optional<Vec2> MissileFindAllEnemy::AimPoint() {
  // A delayed missile searches from its first frame of flight, and again in the frame after it
  // drops a lost target. While the screen is empty the search repeats each frame.
  if (!m_target && !isUnDelay) m_target = AnyEnemyOnScreen();
  return HomingMissile::AimPoint();
}

void MissileFindAllEnemy::Describe(Schema<MissileFindAllEnemy>& s) {
  s.Base<HomingMissile>().Fields(FIELD(isUnDelay));
}
REGISTER_COMPONENT(MissileFindAllEnemy);

}  // namespace korvane
