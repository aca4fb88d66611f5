// Tweens that code starts: a change of something over time, which then looks after itself.
//
//   Tweens::Move(object, {0, 4, 0}, 1).SetEase(Ease::InBack).OnComplete(this, [this] { Attack(); });
//   co_await Finished(Tweens::Fade(object, 0, 0.3f));
//
// A tween reads its start value when its delay is over. It is no routine: it goes on while its target is
// inactive, and ends when it completes, is killed or its target is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/tween/ease.h"

namespace engine {

struct TweenState;

// A handle. Dropping it ends nothing, and every call on one that has ended, or is empty, is harmless.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

  // OutQuad unless set; a sequence is linear.
  Tween SetEase(Ease ease) const;
  Tween SetEase(const Curve& curve) const;
  Tween SetDelay(float seconds) const;
  // How often it plays in all. A sequence can only loop by restarting.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween InRealTime() const;
  // The end value is added to the start value.
  Tween SetRelative(bool relative = true) const;
  // Positions are rounded to whole units.
  Tween Snapped() const;

  Tween OnStart(Owner owner, std::function<void()> callback) const;
  Tween OnUpdate(Owner owner, std::function<void()> callback) const;
  // Of a path. Index 0 is where it starts.
  Tween OnWaypoint(Owner owner, std::function<void(int)> callback) const;
  Tween OnComplete(Owner owner, std::function<void()> callback) const;

  void Pause() const;
  void Play() const;
  // Stops where it is, without completing.
  void Kill() const;
  // Jumps to its end, with the callbacks. An endless tween is left alone.
  void Complete() const;
  bool IsActive() const;

 protected:
  friend class Sequence;
  std::weak_ptr<TweenState> state;
};

// Plays tweens one after another, on its own clock. Set a step up before it is added.
class Sequence : public Tween {
 public:
  explicit Sequence(Owner target);

  Sequence Append(const Tween& step) const;
  // Starts together with the step before.
  Sequence Join(const Tween& step) const;
  Sequence AppendInterval(float seconds) const;
};

Wait Finished(Tween tween);

enum class PathShape { Straight, Curved };

namespace Tweens {

Tween Number(Owner target, float from, float to, float seconds, std::function<void(float)> apply);
// Unlike AfterSeconds it is ended by Kill and KillAll, so a scene change drops it.
Tween DelayedCall(Owner target, float seconds, std::function<void()> callback);

Tween Move(Ref<Object> target, Vec3 to, float seconds);
Tween MoveX(Ref<Object> target, float to, float seconds);
Tween MoveY(Ref<Object> target, float to, float seconds);
Tween MoveLocal(Ref<Object> target, Vec3 to, float seconds);
Tween MoveLocalX(Ref<Object> target, float to, float seconds);
Tween MoveLocalY(Ref<Object> target, float to, float seconds);
// The short way round; a relative turn may be of any length.
Tween Rotate(Ref<Object> target, float toDegrees, float seconds);
Tween RotateLocal(Ref<Object> target, float toDegrees, float seconds);
Tween Scale(Ref<Object> target, Vec3 to, float seconds);
// What they change is told in appearance.h.
Tween Tint(Ref<Object> target, Color to, float seconds);
Tween Fade(Ref<Object> target, float toAlpha, float seconds);

// Jolts the local position `vibrato` times a second, ever less, and ends where it began. Each jolt swings
// back across the centre, up to `randomness` degrees askew.
Tween Shake(Ref<Object> target, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90);
// At an even pace from where the target is, through the world points.
Tween Path(Ref<Object> target, std::vector<Vec3> points, float seconds,
           PathShape shape = PathShape::Straight);

// The tweens and sequences started on that object or component.
void Kill(Owner target);
void KillAll();

}  // namespace Tweens
}  // namespace engine
