/*
 * Puts the rank's number into a sprite name pattern and hands the result to the renderer of each
 * part.
 */
#include "game/fight/rank_look.h"

#include "engine/content/schema.h"
#include "engine/render/sprite_catalog.h"
#include "engine/render/sprite_renderer.h"

namespace korvane {

void RankLook::ShowAll(const Object& device, Rank rank) {
  for (const Ref<RankLook>& look : device.GetComponentsInChildren<RankLook>(Inactive::Include))
    look->GetComponent<SpriteRenderer>()->SetSprite(look->SpriteAt(rank));
}

std::string RankLook::SpriteAt(Rank rank) const {
  // A rank beyond X keeps the drawing of X.
  const int look = ToInt(std::clamp(rank, Rank::C, Rank::X));
  // The pattern must hold a "#", or replace throws out_of_range.
  return std::string(sprite).replace(sprite.find('#'), 1, std::to_string(look));
}

void RankLook::Describe(Schema<RankLook>& s) {
  s.Base<Component>().Fields(FIELD(sprite));
  // Builds the names through SpriteAt itself, so a missing drawing is reported here by name.
  s.Check([](RankLook& self) {
    for (int rank = ToInt(Rank::C); rank <= ToInt(Rank::X); ++rank) {
      const std::string name = self.SpriteAt(static_cast<Rank>(rank));
      if (!SpriteCatalog::Find(name)) throw std::runtime_error("no sprite named '" + name + "'");
    }
  });
}
REGISTER_COMPONENT(RankLook);

}  // namespace korvane
