// Shakes an object to and fro around its place, for a number of strokes.
#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {
namespace {

constexpr float kStrokeByStrength[] = {0.05f, 0.2f, 0.75f};
constexpr float kHoldSeconds = 0.01f;

}  // namespace

class Jitter : public Component {
 public:
  // Both shakes sideways, as Hoz does.
  NESTED_ENUM(JitterDir, Both, Ver, Hoz);

  // A negative number shakes until Stop.
  void Play(int numberOfJitters) {
    if (!shouldPlay) return;
    if (strength >= 0 && strength < std::ssize(kStrokeByStrength))
      distancePerJitter = kStrokeByStrength[strength];
    Stop();
    const Vec3 axis = jitterDir == JitterDir::Ver ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    shaking = StartRoutine(JitterRoutine(numberOfJitters, axis * distancePerJitter));
  }

  void Stop() {
    shaking.Stop();
    objectToJitter->SetLocalPosition(basePosition);
  }

  void UpdateBasePosition() { basePosition = objectToJitter->LocalPosition(); }

  void OnCreated() override { UpdateBasePosition(); }

  void OnDisabled() override {
    if (shouldPlay && objectToJitter) Stop();
  }

  static void Describe(Schema<Jitter>& s) {
    s.Base<Component>().Fields(FIELD(objectToJitter).Required(), FIELD(strength), FIELD(distancePerJitter),
                               FIELD(jitterDir), FIELD(shouldPlay));
    s.Operations(OP(Play), OP(Stop), OP(UpdateBasePosition));
  }

 private:
  Routine JitterRoutine(int strokes, Vec3 stroke) {
    for (; strokes != 0; --strokes) {
      objectToJitter->SetLocalPosition(basePosition + stroke);
      co_await Seconds(kHoldSeconds);
      objectToJitter->SetLocalPosition(basePosition - stroke);
      co_await Seconds(kHoldSeconds);
    }
    Stop();
  }

  Ref<Object> objectToJitter;
  // 0, 1 or 2 chooses the stroke; with any other it is distancePerJitter.
  int strength = 0;
  float distancePerJitter = 0;
  JitterDir jitterDir = JitterDir::Both;
  bool shouldPlay = true;

  Vec3 basePosition{0};
  RoutineHandle shaking;
};
REGISTER_COMPONENT(Jitter);

}  // namespace korvane
