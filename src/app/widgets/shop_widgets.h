// Two small parts of the offer screens: a tooltip, and an item of a magnifying carousel.
#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

namespace korvane {

// Closes at the next touch, wherever that lands.
class ToolTipShop : public Component {
 public:
  static void Describe(Schema<ToolTipShop>& s);

  void ChangeToolTipOpen(Vec3 position, std::string_view text);
  void OnFrame() override;

 private:
  Ref<Label> lToolTip;
};

// Shrinks and sinks with its distance from the middle of its scroll view.
class FishEye : public Component {
 public:
  static void Describe(Schema<FishEye>& s);

  void OnLateFrame() override;

 private:
  Ref<ScrollView> myPanel;
  float cellWidth = 180;
  // The share of its size that it has lost one cell away.
  float downScale = 0.4f;
  float higherY = -380;
  float lowerY = -480;
  // When it arrives in the middle.
  EventList onCentred;
  bool isCentred = false;
};

}  // namespace korvane
