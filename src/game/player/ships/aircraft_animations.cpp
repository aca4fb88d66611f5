/*
 * Shows a ship by playing the frames that match its type and rank and attaching the rank's
 * particles. The component holds one aura at a time and gives it back before taking another or
 * going away.
 */
#include "game/player/ships/aircraft_animations.h"

#include "engine/animation/frame_animation.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "game/player/ships/rank_particles.h"

namespace korvane {

USES_ASSETS("frames", "aircraft{1,2,3,6,7,8,9,10,11,12}_e{1..7}_{idle,portrait}", "aircraft_holo_idle_0");

void AircraftAnimations::PlayAnimations(int type, int rank, int sortingOrder) {
  // Ranks above X have no frames of their own and use those of X. The aura below still gets the
  // true rank.
  const int look = std::min(rank, ToInt(Rank::X));
  GetComponent<FrameAnimation>()->Play(
      fmt::format("aircraft{}_e{}_{}", type, look, portrait ? "portrait" : "idle"));
  RankParticles::Despawn(rankFX);
  rankFX = RankParticles::Spawn(static_cast<Rank>(rank), object, sortingOrder);
}

void AircraftAnimations::PlayAnimationsExtraMode() {
  GetComponent<FrameAnimation>()->Play("aircraft_holo_idle_0");
  // Emptying the reference as the aura is returned keeps a later call from returning it twice.
  RankParticles::Despawn(std::exchange(rankFX, {}));
}

void AircraftAnimations::OnDestroyed() {
  RankParticles::Despawn(std::exchange(rankFX, {}));
}

void AircraftAnimations::Describe(Schema<AircraftAnimations>& s) {
  s.Base<Component>().Fields(FIELD(portrait));
}
REGISTER_COMPONENT(AircraftAnimations);

}  // namespace korvane
