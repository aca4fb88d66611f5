// The auras that menus show about ships of the ranks X1 to X6. Every scene has one holder; a second destroys
// itself. The auras come from the pool "AircraftRankFX", and go with their scene.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"

namespace korvane {

class RankParticles : public Component {
 public:
  // Fitted to the widget that shows the ship, and drawn at that depth. Empty for a rank without an aura.
  static Ref<Object> Spawn(Rank rank, Ref<Object> widget, int sortingOrder);
  // Harmless on anything else.
  static void Despawn(Ref<Object> aura);

  void OnCreated() override;
  static void Describe(Schema<RankParticles>& s);

 private:
  static inline Ref<RankParticles> instance;
  std::vector<Template> listFxRankX;
};

}  // namespace korvane
