/*
 * Holds an on or off state and shows it by activating and deactivating other objects. Taps and
 * code both change it through SetOn, which switches off a radio's siblings before it raises
 * onChange.
 */
#include "engine/ui/toggle.h"

#include "engine/content/schema.h"

namespace engine {

void Toggle::Describe(Schema<Toggle>& s) {
  s.Base<Button>().Fields(FIELD(on), FIELD(radio), FIELD(whenOn), FIELD(whenOff), FIELD(shows),
                          FIELD(onChange));
  s.Operations(OP(SetOn));
}
REGISTER_COMPONENT(Toggle);

void Toggle::SetOn(bool newState) {
  if (newState == on) return;
  on = newState;
  if (on && radio) SwitchOffSiblings();
  ShowState();
  onChange.Raise();
}

void Toggle::Click() {
  // For a radio that is already on, this changes nothing, but the click below still goes through.
  SetOn(radio || !on);
  Button::Click();
}

void Toggle::OnEnabled() {
  Button::OnEnabled();
  ShowState();
}

void Toggle::SwitchOffSiblings() {
  if (!object->Parent()) return;
  for (const Ref<Object>& sibling : object->Parent()->Children()) {
    const Ref<Toggle> other = sibling->GetComponent<Toggle>();
    // Goes through SetOn, so each sibling that was on updates its objects and raises its own
    // onChange.
    if (other && other != this && other->radio) other->SetOn(false);
  }
}

void Toggle::ShowState() {
  if (whenOn) whenOn->SetActive(on);
  if (whenOff) whenOff->SetActive(!on);
  for (const Ref<Object>& page : shows) {
    if (page) page->SetActive(on);
  }
}

}  // namespace engine
