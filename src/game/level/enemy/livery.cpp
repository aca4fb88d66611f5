#include "game/level/enemy/livery.h"

#include "engine/base/folders.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "kit/level/level_manager.h"

namespace korvane {
namespace {

struct WorldLivery {
  static void Describe(Schema<WorldLivery>& s) { s.Fields(FIELD(rank), FIELD(shells)); }

  int rank = 1;
  std::vector<std::string> shells;
};

const WorldLivery& LiveryOf(int world) {
  static const auto worlds =
      FromContent<std::vector<WorldLivery>>(LoadYaml(Folders::Content() + "/settings/liveries.yaml"));
  return worlds.at(std::clamp<int>(world, 1, worlds.size()) - 1);
}

}  // namespace

std::string Livery::SpriteIn(int world) const {
  const WorldLivery& livery = LiveryOf(world);
  return fmt::format("{}_{}_{}", art, livery.shells.at(shade % livery.shells.size()), livery.rank);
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
