// Gives a set of drops the gold of the level's world, from content/settings/purses.yaml: the later worlds pay
// more, since their devices cost more.
#include "engine/content/content_file.h"
#include "engine/content/schema.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/level_manager.h"

namespace korvane {
namespace {

using Purses = std::map<std::string, std::vector<std::array<int, 2>>>;

ContentFile<Purses> purses("settings/purses.yaml");

}  // namespace

class WorldPurse : public Component {
 public:
  void OnEnabled() override {
    const std::vector<std::array<int, 2>>& worlds = purses.Get().at(purse);
    const Ref<LevelManager> level = LevelManager::Current();
    const int world = std::clamp<int>(level ? level->world : 1, 1, std::ssize(worlds));
    const Ref<EnemyDropItem> drops = GetComponent<EnemyDropItem>();
    drops->valueDropMin = worlds.at(world - 1)[0];
    drops->valueDropMax = worlds.at(world - 1)[1];
  }

  static void Describe(Schema<WorldPurse>& s) { s.Base<Component>().Fields(FIELD(purse).Required()); }

 private:
  // A key of purses.yaml.
  std::string purse;
};
REGISTER_COMPONENT(WorldPurse);

}  // namespace korvane
