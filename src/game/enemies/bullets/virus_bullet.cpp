// The virus's spore wobbles along a small loop and sinks. The player's shots push it about, and at an edge of
// the screen it turns into a pickup.
#include "engine/collision/body.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/camera.h"
#include "engine/shot/bullet.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/items/item_controller.h"
#include "kit/const.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kFreeFlightSeconds = 0.25f;
constexpr float kEdgeRuleDelay = 0.35f;
constexpr float kHarmlessSeconds = 1;
constexpr float kSinkInterval = 1.5f;
constexpr float kSinkDelayAfterHit = 1;
constexpr float kEdgeBand = 0.15f;

}  // namespace

class BulletEnemyVirus : public Component {
 public:
  // The delays overlap, counted from the moment it is enabled: the loop path starts at 0.25 s, the
  // edge rule at 0.35 s, the collider at 1 s and the first sink at 1.5 s. A hit can therefore come
  // only once the path is in place.
  void OnEnabled() override {
    isStart = false;
    speedTemp = speed;
    GetComponent<Collider>()->SetEnabled(false);
    Delay(this, kFreeFlightSeconds, [this] { StartMove(); });
    Delay(this, kEdgeRuleDelay, [this] { isStart = true; });
    Delay(this, kHarmlessSeconds, [this] { GetComponent<Collider>()->SetEnabled(true); });
    sinking = StartRoutine(Sink(kSinkInterval));
  }

  void OnDisabled() override { LeavePath(); }

  void OnFrame() override {
    const Rect screen = Camera::MainArea();
    const Vec2 position = object->Position2D();
    object->SetPosition2D({std::clamp(position.x, screen.min.x, screen.max.x), position.y});
    // Only x is clamped, so it can still sink below the screen. The inner rectangle is smaller by
    // the band on each side, so a spore held at the very edge counts as outside it; with x from -3
    // to 3, it turns into a pickup beyond 2.85.
    const Rect inside{screen.min + kEdgeBand, screen.max - kEdgeBand};
    if (isStart && !inside.Contains(position)) SpawnDiamon();
  }

  void OnTriggerEnter(Collider& other) override {
    if (other.HasTag("PlayerBullet")) BePushedBy(*other.object);
    if (other.HasTag(Tags::kDeadZone)) Bullet::ReleaseOn(object);
  }

  static void Describe(Schema<BulletEnemyVirus>& s) {
    s.Base<Component>().Fields(FIELD(newPath_Loop).Required(), FIELD(diamond), FIELD(speed), FIELD(speedMax),
                               FIELD(speedDrop));
  }

 private:
  void StartMove() {
    GetComponent<Bullet>()->Halt();
    newPathTransform = Pool::Named(Const::pathPool).Spawn(newPath_Loop, object->Position());
    const Ref<PathMover> mover = GetComponent<PathMover>();
    mover->moveToPath = true;
    mover->SetPath(newPathTransform->GetComponent<Path>());
  }

  void LeavePath() {
    GetComponent<PathMover>()->Stop();
    // The exchange empties the reference, so the same path is not handed back twice when a hit is
    // followed by OnDisabled.
    Pool::Named(Const::pathPool).Despawn(std::exchange(newPathTransform, {}));
  }

  Routine Sink(float delay) {
    co_await Seconds(delay);
    // Reached only when the wait has passed without another hit, since each hit restarts this
    // routine. That is what drops the push back to its first strength.
    speedTemp = speed;
    while (true) {
      GetComponent<Body>()->AddForce({0, -kSinkInterval * speedDrop});
      co_await Seconds(kSinkInterval);
    }
  }

  void BePushedBy(Object& shot) {
    // The mover has to let go first, or it would go on steering the spore along the loop. Nothing
    // puts it back on a path before it is next enabled.
    LeavePath();
    sinking.Stop();
    sinking = StartRoutine(Sink(kSinkDelayAfterHit));
    // Each hit adds one time step: at 0.02 s, 6 becomes 6.02, and 200 hits without a pause reach
    // 10.
    speedTemp = std::min(speedTemp + Time::Delta(), speedMax);
    const Ref<Body> rigid = GetComponent<Body>();
    // A falling spore is stopped first, so the push is not spent on its fall; a rising one keeps
    // its speed, and pushes add up.
    if (rigid->velocity.y < 0) rigid->velocity = Vec2(0);
    // Points away from the shot and grows with the distance between the centres. A shot 0.5 below,
    // at strength 6 and a step of 0.02 s, gives 0.06 upwards.
    rigid->AddImpulse((object->Position2D() - shot.Position2D()) * speedTemp * Time::Delta());
    EffectList::Play(&EffectList::enemyTriggerBullet, shot.Position());
    if (const Ref<HitValue> value = shot.GetComponent<HitValue>()) value->Despawn();
  }

  void SpawnDiamon() {
    ItemController::Spawn(diamond, object->Position());
    Bullet::ReleaseOn(object);
  }

  Template newPath_Loop;
  Template diamond;
  // The strength of a push, which grows from the first to the second under steady fire.
  float speed = 6;
  float speedMax = 10;
  float speedDrop = 1.2f;

  Ref<Object> newPathTransform;
  RoutineHandle sinking;
  float speedTemp = 0;
  bool isStart = false;
};
REGISTER_COMPONENT(BulletEnemyVirus);

}  // namespace korvane
