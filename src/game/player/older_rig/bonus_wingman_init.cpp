// A gift made once for each installation: whoever owns the auto gatling or the laser gets the drone that
// succeeded it.
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"

namespace korvane {

class BonusWingmanInit : public Component {
 public:
  void OnStarted() override {
    if (WasGiven()) return;
    SetWasGiven();
    GiveSuccessor(WingmanTypeEnum::AutoGatlingGun, WingmanTypeEnum::DoubleGalting);
    GiveSuccessor(WingmanTypeEnum::Lazer, WingmanTypeEnum::HomingMissile);
  }

 private:
  STORED_FLAG(WasGiven, SetWasGiven, save::Int("TrawingmanchoUser"));

  static void GiveSuccessor(WingmanTypeEnum owned, WingmanTypeEnum successor) {
    if (CacheGame::GetWingManIsUnlocked(owned) == 1) CacheGame::SetWingManIsUnlocked(successor, 1);
  }
};
REGISTER_COMPONENT(BonusWingmanInit);

}  // namespace korvane
