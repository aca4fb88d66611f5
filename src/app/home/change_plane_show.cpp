#include "app/home/change_plane_show.h"

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/hangar/hangar_value.h"

namespace korvane {

USES_ASSETS("sprite", "aircraft{1..3}_e{1..7}_portrait", "aircraft{6..12}_e{1..7}_portrait");

void ChangePlaneShow::Describe(Schema<ChangePlaneShow>& s) {
  s.Base<Component>().Fields(FIELD(sShip).Required(), FIELD(sRank).Required(), FIELD(lName).Required(),
                             FIELD(lLevel).Required());
}
REGISTER_COMPONENT(ChangePlaneShow);

void ChangePlaneShow::OnEnabled() {
  constexpr float kRefreshSeconds = 0.1f;
  DoActionEveryTime(this, kRefreshSeconds, [this] { ChangePlaneShowInUI(); },
                    {.doOnStart = true, .time = TimeKind::Real});
}

void ChangePlaneShow::ChangePlaneShowInUI() {
  const int type = CacheGame::GetSpaceShipUserSelected();
  const Rank rank = std::clamp(CacheGame::GetSpaceShipRank(type), Rank::C, Rank::X6);
  sShip->SetForeignSprite(fmt::format("aircraft{}_e{}_portrait", type, ToInt(std::min(rank, Rank::X))));
  sRank->SetSprite(HangarValue::RankSpriteName(rank));
  lName->SetText(HangarValue::AircraftNames(type));
  lLevel->SetNumber(CacheGame::GetSpaceShipLevel(type));
}

}  // namespace korvane
