/*
 * Adds depthAdd to a popup's outermost panels when enabled, keeps them in a list, and takes the
 * same amount off them when disabled.
 */
#include "app/widgets/change_depth_layer.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/ui/panel.h"

namespace korvane {

void ChangeDepthLayer::Describe(Schema<ChangeDepthLayer>& s) {
  s.Base<Component>().Fields(FIELD(depthAdd));
}
REGISTER_COMPONENT(ChangeDepthLayer);

void ChangeDepthLayer::Lift(Ref<Object> popup, std::optional<int> depthAdd) {
  if (!popup) return;
  Ref<ChangeDepthLayer> layer = popup->GetComponent<ChangeDepthLayer>();
  if (!layer) layer = popup->AddComponent<ChangeDepthLayer>();
  if (depthAdd) {
    // An earlier lift comes off by its own amount.
    layer->SetEnabled(false);
    layer->depthAdd = *depthAdd;
  }
  layer->SetEnabled(true);
}

void ChangeDepthLayer::OnEnabled() {
  Log::Debug("ChangeDepthLayer: {}{}", object->name, depthAdd);
  LiftPanels(*object);
}

void ChangeDepthLayer::OnDisabled() {
  // Emptying the list first means that no panel is lowered twice for one lift.
  for (const Ref<Panel>& panel : std::exchange(lifted, {})) {
    if (panel && panel->depth) *panel->depth -= depthAdd;
  }
  // Only after the loop, which still needs the old amount. The next lift without an amount of its
  // own uses this one.
  depthAdd = kUsualLift;
  SetEnabled(false);
}

// The search goes down through objects without a depth and ends at the first panel that has one.
void ChangeDepthLayer::LiftPanels(const Object& from) {
  const Ref<Panel> panel = from.GetComponent<Panel>();
  if (panel && panel->depth) {
    *panel->depth += depthAdd;
    lifted.push_back(panel);
  } else {
    for (const Object* child : from.ChildList())
      LiftPanels(*child);
  }
}

}  // namespace korvane
