// The equipped ship on the home screen's pad, with its name, rank and level. It follows whatever changes
// them: the hangar, a gift, or another saved game.
#pragma once

#include "core/singleton.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class AircraftAnimations;

class ChangePlaneShow : public Singleton<ChangePlaneShow> {
 public:
  static void Describe(Schema<ChangePlaneShow>& s);

  void ChangePlaneShowInUI();

  void OnEnabled() override;

 private:
  Ref<AircraftAnimations> ship;
  Ref<Image> sRank;
  Ref<Label> lName;
  Ref<Label> lLevel;
  // The type and rank on the pad.
  std::pair<int, int> shown;
};

}  // namespace korvane
