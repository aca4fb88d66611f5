#include "game/player/ships/aircraft_animations.h"

#include "core/device_types.h"
#include "core/not_built.h"
#include "engine/animation/frame_animation.h"
#include "engine/content/schema.h"

namespace korvane {

REGISTER_COMPONENT(AircraftAnimations);

void AircraftAnimations::PlayAnimations(int type, int rank, int sortingOrder) {
  const int look = std::min(rank, ToInt(Rank::X));
  GetComponent<FrameAnimation>()->Play(fmt::format("aircraft{}_e{}_idle", type, look));
  if (rank > look) NotBuilt("rank auras");
}

void AircraftAnimations::PlayAnimationsExtraMode() {
  GetComponent<FrameAnimation>()->Play("aircraft_holo_idle_0");
}

}  // namespace korvane
