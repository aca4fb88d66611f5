// A sample enemy of the kit that stops on its path to run circles, and leaves sideways when told.
#include <cmath>

#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/level/enemy/enemy_action_2017.h"

namespace korvane {

class Enemy2 : public EnemyAction2017 {
 public:
  static constexpr float kLeaveSeconds = 4;
  static constexpr float kLeaveDistance = 20;

  static void Describe(Schema<Enemy2>& s) {
    s.Base<EnemyAction2017>();
    s.Operations(OP(MoveCircle), OP(GoAway));
  }

  void Restart() override {
    EnemyAction2017::Restart();
    circling = false;
    leaving = 0;
  }

  // A circle of radius 2 at a radian a second: clockwise, or anticlockwise for a negative first property.
  void MoveCircle() {
    if (const Ref<PathMover> mover = M_SplineMove()) mover->Pause();
    angle = 0;
    circling = true;
  }

  void GoAway() {
    circling = false;
    dir = Vec2{dir.y, -dir.x};
    leaving = kLeaveSeconds;
  }

  void OnFrame() override {
    EnemyAction2017::OnFrame();
    const float dt = Time::Delta();
    if (circling && !isRemoved && currentHP >= 1) {
      const float side = !properties.empty() && properties[0] < 0 ? 1.f : -1.f;
      dir = {2 * std::cos(angle), side * 2 * std::sin(angle)};
      object->SetPosition(object->Position() + Vec3(dir * dt, 0));
      angle += dt;
    } else if (leaving > 0 && glm::length(dir) > 0) {
      leaving -= dt;
      object->SetPosition(object->Position() +
                          Vec3(Normalized(dir) * (kLeaveDistance / kLeaveSeconds * dt), 0));
    }
  }

 private:
  Vec2 dir{0};
  float angle = 0;
  bool circling = false;
  float leaving = 0;
};
REGISTER_COMPONENT(Enemy2);

}  // namespace korvane
