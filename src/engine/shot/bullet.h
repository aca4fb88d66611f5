// A pooled projectile. Once launched it flies along its object's up direction until something releases
// it. On an object with a LocalClock it follows that clock.
#pragma once

#include <functional>
#include <limits>

#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace engine {

class LocalClock;
class Pool;

// How a bullet's flight changes after the launch. Times are seconds from the launch; 0 is never.
struct Flight {
  static void Describe(Schema<Flight>& s);

  float acceleration = 0;
  float minSpeed = std::numeric_limits<float>::lowest();
  float maxSpeed = std::numeric_limits<float>::max();
  // Degrees a second.
  float turn = 0;
  // The heading swings through `waveRange` degrees, at `waveSpeed` radians a second. A negative range
  // swings the other way first.
  float waveRange = 0;
  float waveSpeed = 0;
  float pauseAt = 0;
  float resumeAt = 0;
  float releaseAt = 0;
};

class Bullet : public Component {
 public:
  // Not yet flying. Empty where the template is, or has no Bullet.
  static Ref<Bullet> Take(const Template& original, Vec3 position);
  // Every bullet comes from the pool "ShotPool".
  static Pool& Supply();
  // Releases the bullet on that object, if there is one.
  static void ReleaseOn(Ref<Object> object);

  void Launch(float launchSpeed, float angle, const Flight& launchFlight = {});
  // Steers towards the target, by at most that many degrees a second, for as long as it is active.
  void Home(Ref<Object> newTarget, float degreesPerSecond);
  // Leaves it where it is, for other code to move.
  void Halt() { flying = false; }
  bool IsFlying() const { return flying; }
  // Harmless a second time. A bullet that came from no pool is deactivated.
  void Release();

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<Bullet>& s);

  float speed = 0;

 private:
  void Steer(float seconds);

  Flight flight;
  Ref<LocalClock> clock;
  Ref<Object> target;
  float homingRate = 0;
  float age = 0;
  float swing = 0;
  bool flying = false;
};

// The scale of a local clock as shots read it: a missing or stopped clock counts as 1.
float ShotTimeScale(Ref<LocalClock> clock);
// A wait of `seconds` on that clock, counted frame by frame at its scale of each frame, so that a slow-down
// that starts or ends during the wait paces the rest of it; or on the scale that `scale` gives at each frame.
Wait OnShotClock(Ref<LocalClock> clock, float seconds);
Wait OnScaledClock(std::function<float()> scale, float seconds);

}  // namespace engine
