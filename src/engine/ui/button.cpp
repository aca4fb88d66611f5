/*
 * Raises a button's press, release and click events from pointer calls, and draws it shifted while
 * it is held. Pointer down sets the flag that drawing reads, and pointer up or disabling clears
 * it. The click sound is one function shared by all buttons.
 */
#include "engine/ui/button.h"

#include "engine/content/schema.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

void (*playClickSound)() = nullptr;

}  // namespace

void Button::Describe(Schema<Button>& s) {
  s.Base<Control>().Fields(FIELD(onClick), FIELD(onPress), FIELD(onRelease), FIELD(clickSound), FIELD(sink));
  s.Operations(OP(Click));
}
REGISTER_COMPONENT(Button);

bool Button::SetClickSound(void (*play)()) {
  playClickSound = play;
  return true;
}

void Button::Click() {
  if (clickSound && playClickSound) playClickSound();
  onClick.Raise();
}

void Button::OnPointerDown(const Pointer&) {
  pressed = true;
  onPress.Raise();
}

void Button::OnPointerUp(const Pointer&) {
  // The flag falls before the handlers run. A lift after the button was disabled mid-press raises
  // nothing.
  if (std::exchange(pressed, false)) onRelease.Raise();
}

void Button::OnPointerClick(const Pointer&) {
  Click();
}

void Button::OnDisabled() {
  pressed = false;
}

// Only the picture sinks, so tweens and layouts of the object are not disturbed.
void Button::Enclose(DrawList& list) {
  if (!pressed) return;
  DrawState sunk = list.State();
  sunk.worldToView.origin += sunk.LocalToView().Direction({0, -sink});
  list.SetState(sunk);
}

}  // namespace engine
