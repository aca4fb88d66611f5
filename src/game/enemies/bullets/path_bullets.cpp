// Bullets that follow a path instead of flying straight.
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/shot/bullet.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"

namespace korvane {

// A path mover that takes over from the bullet's own flight.
class SplineMoveBullet : public PathMover {
 public:
  NESTED_ENUM(Axis, None, X, Y);

  void ChangeSpeed(float value) { speed = value; }

  void OnFrame() override {
    if (const Ref<Bullet> bullet = GetComponent<Bullet>(); bullet && IsMoving()) bullet->Halt();
    const Vec2 before = object->Position2D();
    PathMover::OnFrame();
    if (lockPosition == Axis::X) object->SetPosition2D({before.x, object->Position().y});
    if (lockPosition == Axis::Y) object->SetPosition2D({object->Position().x, before.y});
  }

  static void Describe(Schema<SplineMoveBullet>& s) {
    s.Base<PathMover>().Fields(FIELD(lockPosition));
    s.Operations(OP(ChangeSpeed));
  }

 private:
  // The path does not move it along this one.
  Axis lockPosition = Axis::None;
};
REGISTER_COMPONENT(SplineMoveBullet);

// Sends its bullet along one of several paths, with its picture held level. In the campaign it goes with the
// boss.
class RandomMove : public Component {
 public:
  void SetNextPath() {
    const Ref<SplineMoveBullet> mover = GetComponent<SplineMoveBullet>();
    if (!mover) return;
    mover->moveToPath = true;
    mover->SetPath(listPathRandom.at(DrawPath()).GetComponent<Path>());
  }

  void OnEnabled() override {
    startRotate = object->Angle();
    SetNextPath();
  }

  void OnPhysicsStep() override {
    object->Child(0)->SetAngle(-startRotate);
    const Ref<MainScene> scene = MainScene::Instance();
    if (scene && scene->bossDead && IsMode(Mode::Campaign)) Bullet::ReleaseOn(object);
  }

  static void Describe(Schema<RandomMove>& s) {
    s.Base<Component>().Fields(FIELD(listPathRandom).Required());
    s.Operations(OP(SetNextPath));
  }

 private:
  // Favours the earlier paths.
  int DrawPath() const {
    const int count = std::ssize(listPathRandom);
    if (count == 1) return 0;
    const int first = Random::Range(0, count);
    return first > 0 ? Random::Range(0, first) : Random::Range(1, count);
  }

  // In the screen's own coordinates.
  std::vector<Template> listPathRandom;
  float startRotate = 0;
};
REGISTER_COMPONENT(RandomMove);

}  // namespace korvane
