// A component that answers touches on the widget of its own object.
#pragma once

#include "engine/render/drawable.h"

namespace engine {

class Control : public DrawGroup {
 public:
  // A finger needs this much room, however small the art is.
  static constexpr float kLeastTouchSide = 88;

  static void Describe(Schema<Control>& s);

  // A disabled control is greyed. It still keeps touches from what lies behind it.
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on);

  // Whether a drag that starts here stays here, and does not go to a scroll view above.
  virtual bool KeepsDrags() const { return false; }
  // Whether a small widget's touch area grows to kLeastTouchSide.
  virtual bool WantsFingerRoom() const { return true; }

  void OnEnabled() override;
  void Enclose(DrawList&) override {}

 protected:
  virtual void GreyWidgets(bool greyed);

 private:
  bool interactable = true;
};

}  // namespace engine
