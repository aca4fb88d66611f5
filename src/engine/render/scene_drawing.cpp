#include "engine/render/scene_drawing.h"

#include "engine/content/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/scene/run.h"

namespace engine {
namespace {

// Not reset with the run: a painter outlives it.
uint64_t sceneSerial = 0;

// By the kind that each component carries: a cast per component of every object drawn took a quarter
// of a fight's frame.
template <class T, class Visit>
void ForEachEnabled(const Object& object, Visit visit) {
  for (const auto& component : object.ComponentList()) {
    if (component->GetBaseKind() != T::kKind || !component->IsActiveAndEnabled()) continue;
    T& found = static_cast<T&>(*component);
    Guarded(&found, [&] { visit(found); });
  }
}

void DrawTree(const Object& object, DrawState state, DrawList& list) {
  if (!object.IsActiveInScene()) return;
  state.localToWorld = Affine::Of(object);
  list.SetState(state);
  ForEachEnabled<DrawGroup>(object, [&](DrawGroup& group) { group.Enclose(list); });
  state = list.State();
  if (state.alpha <= 0 || state.clip.IsEmpty()) return;

  float alphaBelow = state.alpha;
  ForEachEnabled<Drawable>(object, [&](Drawable& drawable) {
    list.SetState(state);
    list.SetOrder(drawable.DrawLayer(), drawable.DrawOrder());
    state.layer = list.State().layer;
    alphaBelow *= Clamp01(drawable.AlphaForChildren());
    drawable.Draw(list);
  });
  state.alpha = alphaBelow;
  for (const Object* child : object.ChildList())
    DrawTree(*child, state, list);
}

}  // namespace

void DrawScene(DrawList& list) {
  list.Begin(Camera::MainWorldToView());
  const DrawState top = list.State();
  for (const Object* root : Scenes::Roots())
    DrawTree(*root, top, list);
  list.Finish();
}

uint64_t SceneSerial() {
  return sceneSerial;
}

ON_PHASE(BetweenScenes) {
  ++sceneSerial;
}

}  // namespace engine
