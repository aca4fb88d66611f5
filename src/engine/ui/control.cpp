/*
 * Keeps the greyed look of the widgets at and below a control in step with its interactable flag,
 * and checks that its object has something to be touched on.
 */
#include "engine/ui/control.h"

#include <stdexcept>

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/ui/widget.h"

namespace engine {

void Control::Describe(Schema<Control>& s) {
  s.Base<Component>().Fields(FIELD(interactable));
  s.Operations(OP(SetInteractable));
  s.Check([](Control& control) {
    if (!control.GetComponent<Widget>() && !control.GetComponent<Collider>()) {
      throw std::invalid_argument("a control needs a widget or a collider on its object, to be touched on");
    }
  });
}

void Control::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  GreyWidgets(!on);
}

void Control::OnEnabled() {
  // The flag can be filled in as a field, without SetInteractable, so its look is applied here.
  if (!interactable) GreyWidgets(true);
}

void Control::GreyWidgets(bool greyed) {
  for (const Ref<Widget>& widget : object->GetComponentsInChildren<Widget>(Inactive::Include)) {
    widget->SetGreyed(greyed);
  }
}

}  // namespace engine
