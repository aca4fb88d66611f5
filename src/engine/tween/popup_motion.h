// The way every popup opens: it comes to the front, the screen dims and the window springs to its size.
// It runs on real time, since many popups pause the game.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Widget;

class PopupMotion : public Component {
 public:
  static void Describe(Schema<PopupMotion>& s);

  // Whether the open popup in front of all others is a dialog, which takes every tap outside it, even on what
  // is drawn above it.
  static bool IsModalInFront();

  bool IsOpening() const;
  void SkipOpening();
  // What the close button does unless the popup binds its own operation.
  void Close() { object->SetActive(false); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  static void Restack();
  void SetLift(int newLift);
  void Pose();

  Ref<Widget> dim;
  Ref<Object> window;
  float dimAlpha = 0.7f;
  // A page that fills the screen stays at its size.
  bool springs = true;
  bool modal = false;
  float elapsed = 0;
  // What its place among the open popups adds to its panel's depth.
  int lift = 0;
};

}  // namespace engine
