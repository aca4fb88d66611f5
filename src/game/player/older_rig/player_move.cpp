// The older rig's steering: while a finger is down on this object's collider, it drags another object about
// the screen, and further than the finger goes by the sensitivity setting.
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "game/fight/main_scene.h"

namespace korvane {

class PlayerMove : public Singleton<PlayerMove> {
 public:
  void OnPointerDown(const Pointer& pointer) override {
    finger = Camera::Main()->ScreenToWorld(pointer.position);
    wanted = planeUse->Position2D();
  }

  void OnPointerDrag(const Pointer& pointer) override {
    const MainScene& scene = *MainScene::Instance();
    if (scene.gameStopping || scene.playerStopMove) return OnPointerDown(pointer);
    const Vec2 now = Camera::Main()->ScreenToWorld(pointer.position);
    wanted += (now - std::exchange(finger, now)) * (1 + CacheGame::GetSpeedPlayer());

    const Vec2 least{scene.posAnchorLeft->LocalPosition().x, scene.posAnchorBottom->LocalPosition().y};
    const Vec2 most{scene.posAnchorRight->LocalPosition().x, scene.posAnchorTop->LocalPosition().y};
    planeUse->SetPosition(Vec3(glm::clamp(wanted, least + kMargin, most - kMargin), 0));
  }

  static void Describe(Schema<PlayerMove>& s) { s.Base<Component>().Fields(FIELD(planeUse).Required()); }

 private:
  static constexpr Vec2 kMargin{0.21f, 0.5f};

  Ref<Object> planeUse;
  Vec2 finger{0};
  // Where the object would be but for the screen's edges.
  Vec2 wanted{0};
};
REGISTER_COMPONENT(PlayerMove);

}  // namespace korvane
