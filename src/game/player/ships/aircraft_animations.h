// A ship as the menus show it: its idle animation in the look of its rank, with an aura from X1 up.
#pragma once

#include "core/prelude.h"

namespace korvane {

class AircraftAnimations : public Component {
 public:
  void PlayAnimations(int type, int rank, int sortingOrder);
  // The hologram that stands in for the ship in an extra mode.
  void PlayAnimationsExtraMode();
  // The aura goes back to its pool, which would otherwise lose it with this object.
  void OnDestroyed() override;

  static void Describe(Schema<AircraftAnimations>& s);

 private:
  // The large picture, for a widget much wider than the ship is in battle.
  bool portrait = false;
  Ref<Object> rankFX;
};

}  // namespace korvane
