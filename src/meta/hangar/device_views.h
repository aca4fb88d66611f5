// The parts from which the hangar's pages and panels are put together.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// A device, large, in the look of a rank. The ranks above X share X's look and add an aura.
class DevicePreview : public Component {
 public:
  static void Describe(Schema<DevicePreview>& s);

  void Show(Device device, Rank rank);

 private:
  Ref<Image> sPortrait;
  Ref<Image> sAura;
};

// A rank's badge, which glows from rank B on.
class RankBadge : public Component {
 public:
  static void Describe(Schema<RankBadge>& s);

  void Show(Rank rank);
  // The badge of one rank under the glow of another.
  void Show(Rank rank, Rank glow);

 private:
  Ref<Image> sBadge;
  Ref<Image> sGlow;
};

// Cards held against cards needed: a device's own in blue, and the general ones after them in green.
class CardBar : public Component {
 public:
  static void Describe(Schema<CardBar>& s);

  void Show(int specific, int general, int needed);
  void ShowMax();

 private:
  Ref<Image> sBlueProgress;
  Ref<Image> sGreenProgress;
  Ref<Label> lCardNumber;
};

}  // namespace korvane
