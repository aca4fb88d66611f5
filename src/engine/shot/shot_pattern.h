// The base of everything that a gun can fire: a fan, a spiral, a missile rack. A gun calls Shot, and the
// pattern fires one volley from its own position; while that lasts it is busy and ignores further calls.
#pragma once

#include <functional>

#include "engine/content/event_list.h"
#include "engine/shot/bullet.h"

namespace engine {

class ShotPattern : public Component {
 public:
  virtual void Shot() = 0;
  bool IsShooting() const { return m_shooting; }

  // Overrides of these two call them first. Disabling ends a volley without its events.
  void OnCreated() override;
  void OnDisabled() override;
  static void Describe(Schema<ShotPattern>& s);

  Template m_bulletPrefab;
  int m_bulletNum = 1;
  float m_bulletSpeed = 2;
  Flight flight;
  // Angles count from this object's own. The gun sets it before each shot.
  bool inheritAngle = false;
  // After each line of a volley, and at its end.
  EventList fired;
  EventList finished;

 protected:
  // Fires bullet `way` of line `line`; false ends the volley.
  using FireWay = std::function<bool(int way, int line)>;

  Ref<Bullet> TakeBullet() { return TakeBullet(object->Position()); }
  Ref<Bullet> TakeBullet(Vec3 position) { return Bullet::Take(m_bulletPrefab, position); }
  void Launch(Bullet& bullet, float speed, float angle) { Launch(bullet, speed, angle, flight); }
  void Launch(Bullet& bullet, float speed, float angle, const Flight& ownFlight);
  // False where there is no bullet to be had.
  bool Fire(float speed, float angle);

  // A whole volley: m_bulletNum bullets in lines of `ways`, with the busy flag and both events. The delay
  // between lines is scaled time, or seconds of the local clock (OnOwnClock).
  enum class LinePause { Scaled, OnLocalClock };
  void FireLines(int ways, float lineDelay, FireWay fire, LinePause pause = LinePause::Scaled);
  // Warns and gives false unless count, speed and ways are all above 0.
  bool CanFireLines(int ways) const;
  // The same for a single file of bullets, which has no ways to set.
  bool CanFireLine() const;
  // For patterns with a rhythm of their own. False while a volley runs.
  bool BeginVolley();
  void FinishVolley();

  // The local clock's scale, never 0.
  float GetTimeSphereOfObj() const { return ShotTimeScale(clock); }
  // A pause of `seconds` on the local clock (OnShotClock).
  Wait OnOwnClock(float seconds) const { return OnShotClock(clock, seconds); }
  float AngleTo(const Object& target) const { return AngleOf(target.Position2D() - object->Position2D()); }

  bool m_shooting = false;

 private:
  Routine Lines(int ways, float lineDelay, FireWay fire, LinePause pause);

  Ref<LocalClock> clock;
};

// The ways of a fan fill it from the middle outwards, on alternate sides.
float FanAngle(int way, int ways, float centre, float between);
// The first active object with that tag, or any of them at random.
Ref<Object> FindTargetByTag(std::string_view tag, bool atRandom = false);

}  // namespace engine
