#include "game/level/enemy/livery.h"

#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "kit/level/level_manager.h"

namespace korvane {
namespace {

// Dusk is baked too, but is too dark for a small foe against the sky.
constexpr std::string_view kShells[] = {"jade", "ember", "plum", "violet"};
constexpr int kWorldsPerRank = 6;
constexpr int kHighestRank = 3;

}  // namespace

std::string Livery::SpriteIn(int world) const {
  const int worldsPassed = std::max(world - 1, 0);
  const std::string_view shell = kShells[(worldsPassed + shade) % std::size(kShells)];
  return fmt::format("{}_{}_{}", art, shell, std::min(1 + worldsPassed / kWorldsPerRank, kHighestRank));
}

void Livery::OnEnemyRestarted() {
  const Ref<LevelManager> level = LevelManager::Current();
  GetComponent<SpriteRenderer>()->SetSprite(SpriteIn(level ? level->world : 1));
}

void Livery::Describe(Schema<Livery>& s) {
  s.Base<Component>().Fields(FIELD(art), FIELD(shade));
}
REGISTER_COMPONENT(Livery);

}  // namespace korvane
