// A value from 0 to 1 that the player drags along the control's longer side: from the left, or from the
// top. A scroll bar is a slider whose thumb shows how much of a list is in view.
#pragma once

#include "engine/content/event_list.h"
#include "engine/ui/control.h"

namespace engine {

class Image;
class Widget;

class Slider : public Control {
 public:
  static void Describe(Schema<Slider>& s);

  float Value() const { return value; }
  // Raises onChange if the value changed.
  void SetValue(float newValue);

  bool KeepsDrags() const override { return true; }
  void OnEnabled() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerDrag(const Pointer& pointer) override;

  EventList onChange;

 protected:
  int Axis() const;
  Rect Track() const;
  void Show(float newValue);

  Ref<Widget> thumb;

 private:
  // The places of the thumb's centre at 0 and at 1.
  std::pair<float, float> Travel() const;

  float value = 0;
  // The number of places at which it can rest; 0 for anywhere.
  int steps = 0;
  Ref<Image> fill;
};

class ScrollBar : public Slider {
 public:
  // The share of the list that is in view.
  float BarSize() const { return barSize; }
  // For the scroll view: raises nothing. The bar hides while everything is in view.
  void Follow(float position, float shareInView);

  // It lies beside the rows, and must not take their taps.
  bool WantsFingerRoom() const override { return false; }

 private:
  float barSize = 1;
};

}  // namespace engine
