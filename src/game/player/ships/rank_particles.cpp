/*
 * Hands out rank auras for ship widgets: the holder in the scene keeps the templates, and the
 * static calls reach them through it and share one named pool. Spawn gives back an empty reference
 * while no holder exists.
 */
#include "game/player/ships/rank_particles.h"

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/ui/widget.h"

namespace korvane {
namespace {

// In world units, for which the auras are made.
constexpr float kShipCanvas = 1.84f;

Pool& Auras() {
  return Pool::Named("AircraftRankFX");
}

}  // namespace

Ref<Object> RankParticles::Spawn(Rank rank, Ref<Object> widget, int sortingOrder) {
  if (!instance || rank < Rank::X1 || rank > Rank::X6) return {};
  // X1 takes index 0, and at() throws past the end, so the list has to reach as far as X6.
  const Ref<Object> aura =
      Auras().SpawnUnder(instance->listFxRankX.at(ToInt(rank) - ToInt(Rank::X1)), widget);
  // Only the width counts: a widget 3.68 wide scales its aura by 2.
  aura->SetLocalScale(Vec3(widget->GetComponent<Widget>()->Size().x / kShipCanvas));
  for (const Ref<ParticleSystem>& part : aura->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    part->sortingOrder = sortingOrder;
    part->unscaled = true;
  }
  return aura;
}

void RankParticles::Despawn(Ref<Object> aura) {
  if (aura) Auras().Despawn(aura);
}

void RankParticles::OnCreated() {
  if (instance) return object->Destroy();
  instance = this;
}

void RankParticles::Describe(Schema<RankParticles>& s) {
  s.Base<Component>().Fields(FIELD(listFxRankX).Required());
}
REGISTER_COMPONENT(RankParticles);

}  // namespace korvane
