/*
 * Places, tints and plays the flashes, which are this object's children; their order decides which
 * place each one takes.
 */
#include "game/fight/ships/muzzle_flashes.h"

#include "engine/content/schema.h"
#include "engine/render/particle_system.h"

namespace korvane {

void MuzzleFlashes::Arrange(Rank rank, int quantity) {
  // Searched from the back, so the last layout that fits wins; stricter ones belong later in the
  // list.
  const auto layout = std::find_if(layouts.rbegin(), layouts.rend(), [&](const MuzzleLayout& candidate) {
    return rank >= candidate.fromRank && quantity >= candidate.fromQuantity;
  });
  // With no fitting layout the flashes stay as they are.
  if (layout == layouts.rend()) return;
  for (int i = 0; i < object->ChildCount(); ++i) {
    Object& flash = *object->Child(i);
    // With three places and five children, the last two are switched off.
    const bool isUsed = i < std::ssize(layout->places);
    flash.SetActive(isUsed);
    if (!isUsed) continue;
    flash.SetLocalPosition2D(layout->places[i]);
    flash.SetLocalScale(layout->scale);
  }
}

void MuzzleFlashes::SetColorBand(int band) {
  if (listColorFx_ShootMainWeapon.empty()) return;
  // Bands beyond the list wrap round: with three colours, band 4 takes the second.
  const Color color = listColorFx_ShootMainWeapon[band % listColorFx_ShootMainWeapon.size()];
  for (const Ref<Object>& flash : object->Children()) {
    Color& tint = flash->GetComponent<ParticleSystem>()->color;
    // Each flash keeps its own alpha.
    tint = color.WithAlpha(tint.a);
  }
}

void MuzzleFlashes::Flash() {
  // Several calls in one frame play the flashes once.
  if (std::exchange(flashedFrame, Time::Frame()) == Time::Frame()) return;
  // Playing changes no child, so the list is walked in place rather than copied at every shot.
  for (const Object* flash : object->ChildList())
    flash->GetComponent<ParticleSystem>()->Play();
}

void MuzzleLayout::Describe(Schema<MuzzleLayout>& s) {
  s.Fields(FIELD(fromRank), FIELD(fromQuantity), FIELD(places), FIELD(scale));
}

void MuzzleFlashes::Describe(Schema<MuzzleFlashes>& s) {
  s.Base<Component>().Fields(FIELD(layouts), FIELD(listColorFx_ShootMainWeapon));
}
REGISTER_COMPONENT(MuzzleFlashes);

}  // namespace korvane
