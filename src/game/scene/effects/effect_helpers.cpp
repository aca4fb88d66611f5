// Small behaviours that content puts on effects and lines. No code names them.
#include "core/prelude.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/timers.h"
#include "engine/time/local_clock.h"
#include "game/fight/main_scene.h"

namespace korvane {

// Keeps particles moving in real time while a skill has slowed the game: a looping system at every pace of
// the player's own clock but the slowed one, any other only while that clock stands still. Only the player's
// pause holds them; at the level's end they go on under its popups.
class EffectTimeSphere : public Component {
 public:
  void OnFrame() override {
    constexpr float kSlowed = 0.05f;
    const Ref<ParticleSystem> particles = GetComponent<ParticleSystem>();
    const Ref<MainScene> scene = MainScene::Instance();
    if (!particles || (scene && scene->gameStopping)) return;
    const float pace = Clocks::Scale("Player");
    if (particles->loop ? pace != kSlowed : pace < kSlowed) particles->Advance(Time::kRealDelta);
  }
};
REGISTER_COMPONENT(EffectTimeSphere);

// Wipes the trail on its object, so that a pooled one draws no streak from where it last was.
class RestartTrail : public Component {
 public:
  void OnDisabled() override {
    if (const Ref<TrailRenderer> trail = GetComponent<TrailRenderer>()) trail->Clear();
  }
};
REGISTER_COMPONENT(RestartTrail);

class DestroyThisTime : public Component {
 public:
  void OnStarted() override {
    AfterSeconds(this, timeDestroy, [this] { object->Destroy(); });
  }

  static void Describe(Schema<DestroyThisTime>& s) { s.Base<Component>().Fields(FIELD(timeDestroy)); }

 private:
  float timeDestroy = 1;
};
REGISTER_COMPONENT(DestroyThisTime);

// Undoes the turn of another object, its parent unless one is named, and so stays upright on the screen.
class RotateFollowObject : public Component {
 public:
  void OnFrame() override {
    const Ref<Object> turning = parentTranform ? parentTranform : object->Parent();
    if (isRotate && turning) object->SetLocalAngle(-turning->LocalAngle());
  }

  static void Describe(Schema<RotateFollowObject>& s) {
    s.Base<Component>().Fields(FIELD(isRotate), FIELD(parentTranform));
  }

 private:
  bool isRotate = true;
  Ref<Object> parentTranform;
};
REGISTER_COMPONENT(RotateFollowObject);
REGISTER_COMPONENT_AS("RotationChild", RotateFollowObject);

// Makes the line on its object swell and shrink between two widths.
class LineRendererEffect : public Component {
 public:
  NESTED_ENUM(TypeEffect, None, Scale);

  void Scale() {
    GetComponent<LineRenderer>()->SetWidth(startWidth);
    isScale = true;
  }

  void OnEnabled() override {
    if (typeEffect == TypeEffect::Scale) Scale();
  }

  void OnFrame() override {
    constexpr float kWidthPerFrame = 0.02f;
    if (!isScale) return;
    const Ref<LineRenderer> line = GetComponent<LineRenderer>();
    if (line->width >= endWidth) isShrinking = true;
    if (line->width <= startWidth) isShrinking = false;
    line->SetWidth(line->width + (isShrinking ? -kWidthPerFrame : kWidthPerFrame));
  }

  void OnDisabled() override { isScale = isShrinking = false; }

  static void Describe(Schema<LineRendererEffect>& s) {
    s.Base<Component>().Fields(FIELD(typeEffect), FIELD(startWidth), FIELD(endWidth));
    s.Operations(OP(Scale));
  }

 private:
  TypeEffect typeEffect = TypeEffect::None;
  float startWidth = 0;
  float endWidth = 0;
  bool isScale = false;
  bool isShrinking = false;
};
REGISTER_COMPONENT(LineRendererEffect);

// Scrolls the sprite along the line on its object, and repeats it rather than let it stretch.
class LineControllTexture : public Component {
 public:
  void OnFrame() override {
    const Ref<LineRenderer> line = GetComponent<LineRenderer>();
    if (line->points.size() < 2) return;
    line->textureOffset -= Time::Delta() * speed;
    line->textureScale = glm::distance(line->points[0], line->points[1]) / textureRatio;
  }

  static void Describe(Schema<LineControllTexture>& s) {
    s.Base<Component>().Fields(FIELD(textureRatio), FIELD(speed));
  }

 private:
  // The length of line that one copy covers.
  float textureRatio = 4;
  float speed = 1;
};
REGISTER_COMPONENT(LineControllTexture);

}  // namespace korvane
