/*
 * Moves pooled bullets and times waits on the clock that paces them. Take draws a bullet from the
 * pool, Launch sets it flying, and OnFrame ages, steers and moves it until its flight's release
 * time, the lost distance or other code releases it. Disabling it wipes what the next user must
 * not inherit.
 */
#include "engine/shot/bullet.h"

#include <memory>

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/time/local_clock.h"

namespace engine {
namespace {

// A bullet this far from the middle has slipped past every border and will not come back.
constexpr float kLostDistance = 40;

// A moment of 0 means never, so it has not passed at any age.
bool HasPassed(float moment, float age) {
  return moment > 0 && age >= moment - Time::kTolerance;
}

}  // namespace

float ShotTimeScale(Ref<LocalClock> clock) {
  const float scale = clock ? clock->Scale() : 0;
  return scale != 0 ? scale : 1;
}

Wait OnShotClock(Ref<LocalClock> clock, float seconds) {
  return OnScaledClock([clock] { return ShotTimeScale(clock); }, seconds);
}

Wait OnScaledClock(std::function<float()> scale, float seconds) {
  // The count is held by pointer so that copies of the condition share it. At a scale of 0.5, a
  // wait of 1 second takes 2 seconds of frame time.
  return Until([scale = std::move(scale), left = std::make_shared<double>(seconds)] {
    *left -= static_cast<double>(Time::Delta()) * scale();
    return *left <= Time::kTolerance;
  });
}

Pool& Bullet::Supply() {
  static Pool& pool = Pool::Named("ShotPool");
  return pool;
}

Ref<Bullet> Bullet::Take(const Template& original, Vec3 position) {
  if (!original || !original.GetComponent<Bullet>()) return {};
  return Supply().Spawn(original, position)->GetComponent<Bullet>();
}

void Bullet::ReleaseOn(Ref<Object> object) {
  if (!object) return;
  if (const Ref<Bullet> bullet = object->GetComponent<Bullet>()) bullet->Release();
}

void Bullet::Launch(float launchSpeed, float angle, const Flight& launchFlight) {
  speed = launchSpeed;
  flight = launchFlight;
  // The target is not reset here, so Home may be called before Launch as well as after.
  age = swing = 0;
  flying = true;
  object->SetAngle(angle);
}

void Bullet::Home(Ref<Object> newTarget, float degreesPerSecond) {
  target = newTarget;
  homingRate = degreesPerSecond;
}

void Bullet::Release() {
  Supply().Despawn(object);
  object->SetActive(false);
}

void Bullet::OnCreated() {
  clock = GetComponent<LocalClock>();
}

void Bullet::OnFrame() {
  if (!flying) return;
  const float seconds = Time::Delta() * ShotTimeScale(clock);
  age += seconds;
  if (HasPassed(flight.releaseAt, age)) return Release();
  // Age runs on during the pause: with pauseAt 1 and resumeAt 3 the bullet rests for 2 seconds.
  // With resumeAt 0 it stays put, though releaseAt still applies.
  if (HasPassed(flight.pauseAt, age) && !HasPassed(flight.resumeAt, age)) return;

  Steer(seconds);
  // The upper bound is applied last, so maxSpeed wins if the two cross.
  speed = std::min(std::max(speed + flight.acceleration * seconds, flight.minSpeed), flight.maxSpeed);
  Object& self = *object;
  const Vec3 position = self.LocalPosition() + self.LocalRotation() * Vec3(0, speed * seconds, 0);
  self.SetLocalPosition(position);
  // The placements are worked out now, while the bullet is at hand in memory, rather than when the
  // colliders below it are next read from far away: the same figures, found sooner.
  for (const Object* child : self.ChildList())
    child->Position();
  if (glm::dot(position, position) > kLostDistance * kLostDistance) Release();
}

void Bullet::OnDisabled() {
  flying = false;
  target = {};
}

void Bullet::Steer(float seconds) {
  float turn = flight.turn * seconds;
  if (flight.waveRange != 0) {
    const float newSwing = flight.waveRange / 2 * std::sin(age * flight.waveSpeed);
    // Only the change in the swing is turned: a range of 60 swings 30 degrees to either side, and
    // going from 10 to 14 turns by 4. So the wave adds to the other turns instead of overriding
    // them.
    turn += newSwing - std::exchange(swing, newSwing);
  }
  if (target && target->IsActiveInScene()) {
    const float wanted = DeltaAngle(object->Angle(), AngleOf(target->Position2D() - object->Position2D()));
    // At 90 degrees a second, a frame of 1/60 second turns by at most 1.5 degrees, and never past
    // the target.
    turn += MoveTowards(0, wanted, homingRate * seconds);
  }
  if (turn != 0) object->Rotate(turn);
}

void Flight::Describe(Schema<Flight>& s) {
  s.Fields(FIELD(acceleration), FIELD(minSpeed), FIELD(maxSpeed), FIELD(turn), FIELD(waveRange),
           FIELD(waveSpeed), FIELD(pauseAt), FIELD(resumeAt), FIELD(releaseAt));
}

void Bullet::Describe(Schema<Bullet>& s) {
  s.Base<Component>().Operations(OP(Release), OP(Halt));
}
REGISTER_COMPONENT(Bullet);

}  // namespace engine
