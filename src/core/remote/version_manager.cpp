// Marks a saved game with the version that began it. One that is older than the mark gets version 0.
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"

namespace korvane {

class VersionManager : public Component {
 public:
  static void Describe(Schema<VersionManager>& s) { s.Base<Component>().Fields(FIELD(version)); }

  void OnCreated() override {
    if (SornCacheGame::GetVersion() < 0)
      SornCacheGame::SetVersion(CacheGame::HasFirstSessionGame() ? 0 : version);
  }

 private:
  int version = 1;
};

REGISTER_COMPONENT(VersionManager);

}  // namespace korvane
