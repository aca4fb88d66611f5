// Two small pieces of the event screens. The promotion button is all template: its look, its contents and its
// countdown text. The end-time guard takes an event's end-time element off a very tall screen.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/ui/label.h"

namespace korvane {

class ButtonPromoteEvent : public Component {
 public:
  static void Describe(Schema<ButtonPromoteEvent>& s);

 private:
  Ref<Label> lCountdown;
  std::vector<Ref<Object>> insideObjects;
};

class CheckShowEventEndTime : public Component {
 public:
  static void Describe(Schema<CheckShowEventEndTime>& s);

  // Taller than 2.15 times its width.
  static bool HidesOn(float screenWidth, float screenHeight);

  void OnCreated() override;
};

}  // namespace korvane
