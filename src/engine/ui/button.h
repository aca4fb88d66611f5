// Something to tap. It sinks under the finger, and clicks when the finger lifts on it without having
// scrolled.
#pragma once

#include "engine/content/event_list.h"
#include "engine/ui/control.h"

namespace engine {

class Button : public Control {
 public:
  static void Describe(Schema<Button>& s);
  // What the game plays for the buttons that ask for `clickSound`. Lasts for the process.
  static bool SetClickSound(void (*play)());

  // As if it had been tapped.
  virtual void Click();

  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;
  void OnPointerClick(const Pointer& pointer) override;
  void OnDisabled() override;
  void Enclose(DrawList& list) override;

  EventList onClick;
  EventList onPress;
  EventList onRelease;

 private:
  // Off by default, since most handlers choose their own sound.
  bool clickSound = false;
  float sink = 5;
  bool pressed = false;
};

}  // namespace engine
