// The lock-on fan: each of its bullets picks a target, flies straight at it, and bounces once off the
// screen's edge.
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/shot/shot_pattern.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kAimSeconds = 0.05f;
constexpr float kEdgeBand = 0.15f;
constexpr float kSecondsAfterBounce = 4;

}  // namespace

class BulletLockOnCustom : public Component {
 public:
  void MoveToTarget(Ref<Object> target, float speed) { StartRoutine(Fly(target, speed)); }

 private:
  Routine Fly(Ref<Object> target, float speed) {
    // The target is looked at only after this wait, and only once: from then on the course is
    // fixed, however the target moves.
    co_await Seconds(kAimSeconds);
    const Vec2 way = target ? target->Position2D() - object->Position2D() : Vec2(0);
    // The target may have gone during the wait, or the bullet may sit exactly on it. Either way
    // there is no direction to normalise, so the bullet is given back.
    if (way == Vec2(0)) co_return Bullet::ReleaseOn(object);
    Vec2 dir = Normalized(way);
    bool hasBounced = false;
    while (true) {
      object->Move({dir * speed * Time::Delta(), 0});
      // The flag is tested first because the bullet can still be inside the edge band in the next
      // frame, where a second call would turn it back towards the edge. The bounce also starts the
      // countdown that ends the flight.
      if (!hasBounced && Bounce(dir)) {
        hasBounced = true;
        Delay(this, kSecondsAfterBounce, [this] { Bullet::ReleaseOn(object); });
      }
      co_await NextFrame();
    }
  }

  // In a corner, only off the side.
  bool Bounce(Vec2& dir) const {
    const Rect screen = Camera::MainArea();
    const Vec2 position = object->Position2D();
    for (const int axis : {0, 1}) {
      // On a screen whose x runs from -3 to 3, the side bands begin at -2.85 and 2.85. Turning
      // only the sign of one axis keeps the speed as it was.
      if (position[axis] > screen.min[axis] + kEdgeBand && position[axis] < screen.max[axis] - kEdgeBand)
        continue;
      dir[axis] = -dir[axis];
      return true;
    }
    return false;
  }
};
REGISTER_COMPONENT(BulletLockOnCustom);

class NwayShootBulletLockOn : public ShotPattern {
 public:
  void Shot() override {
    if (!CanFireLines(m_wayNum)) return;
    FireLines(m_wayNum, m_nextLineDelay, [this](int, int) { return FireOne(); }, LinePause::OnLocalClock);
  }

  static void Describe(Schema<NwayShootBulletLockOn>& s) {
    s.Base<ShotPattern>().Fields(FIELD(m_wayNum), FIELD(m_nextLineDelay), FIELD(m_targetTagName),
                                 FIELD(m_randomSelectTagTarget));
  }

 private:
  bool FireOne() {
    const Ref<Bullet> bullet = TakeBullet();
    if (!bullet) return false;
    // Looked up for each bullet as it is fired, not once for the fan, so later bullets can get
    // another target. The bullet's template must carry BulletLockOnCustom.
    const Ref<Object> target = FindTargetByTag(m_targetTagName, m_randomSelectTagTarget);
    bullet->GetComponent<BulletLockOnCustom>()->MoveToTarget(target, m_bulletSpeed);
    return true;
  }

  int m_wayNum = 5;
  float m_nextLineDelay = 0.1f;
  std::string m_targetTagName;
  bool m_randomSelectTagTarget = false;
};
REGISTER_COMPONENT(NwayShootBulletLockOn);

}  // namespace korvane
