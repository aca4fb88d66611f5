// The flashes at a ship's main guns, which are this object's children. They move as the hull grows with its
// rank and the volley widens, and change colour together with the bullets.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"

namespace korvane {

struct MuzzleLayout {
  static void Describe(Schema<MuzzleLayout>& s);

  Rank fromRank = Rank::C;
  int fromQuantity = 0;
  // One for each flash that is shown.
  std::vector<Vec2> places;
  Vec3 scale{1};
};

class MuzzleFlashes : public Component {
 public:
  // Takes the last layout that the ship has reached.
  void Arrange(Rank rank, int quantity);
  void SetColorBand(int band);
  // Once a frame, however many bullets ask.
  void Flash();

  static void Describe(Schema<MuzzleFlashes>& s);

 private:
  std::vector<MuzzleLayout> layouts;
  // Used in turn.
  std::vector<Color> listColorFx_ShootMainWeapon;
  int64_t flashedFrame = -1;
};

}  // namespace korvane
