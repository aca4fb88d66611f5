// A plane that leans into its sideways movement by picking one of its ranked "right" animations, mirrored
// for the left, and that wears the skin of its rank.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Animator;
}

namespace korvane {

class PlaneSpineCtrl : public Component {
 public:
  static void Describe(Schema<PlaneSpineCtrl>& s);

  int MinRank() const { return minRank; }
  int MaxRank() const { return maxRank; }
  int Rank() const { return rank; }
  // Out of range, it is logged and clamped.
  void SetRank(int value);
  float Inclination() const { return inclination; }

  void OnStarted() override;
  void OnFrame() override;

 private:
  float inclinationPerSpeed = 1;
  float oldPosX = 0;
  Ref<Animator> skeletonAnimation;
  std::vector<std::string> right;
  std::vector<std::string> skins;
  float inclination = 0;
  int minRank = 0;
  int maxRank = 0;
  int rank = 0;
  std::string idle;
  std::string shown;
};

}  // namespace korvane
