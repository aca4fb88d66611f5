/*
 * Polls the saved game ten times a second and redraws the ship, rank, name and level from it, so
 * nothing has to announce a change. The sprite and labels are set on each pass, but the ship's
 * animation is started only when the type or rank differs from the pair last shown.
 */
#include "app/home/change_plane_show.h"

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/player/ships/aircraft_animations.h"
#include "kit/delay.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"

namespace korvane {

void ChangePlaneShow::Describe(Schema<ChangePlaneShow>& s) {
  s.Base<Component>().Fields(FIELD(ship).Required(), FIELD(sRank).Required(), FIELD(lName).Required(),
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
  // A stored rank outside C to X6 is shown as the nearer end.
  const Rank rank = std::clamp(CacheGame::GetSpaceShipRank(type), Rank::C, Rank::X6);
  const std::pair look(type, ToInt(rank));
  // exchange stores the new pair and returns the old one. Without the comparison the animation
  // would be started anew ten times a second.
  if (std::exchange(shown, look) != look) ship->PlayAnimations(type, ToInt(rank), /*sortingOrder=*/0);
  sRank->SetSprite(HangarValue::RankSpriteName(rank));
  lName->SetText(HangarValue::AircraftNames(type));
  // Against its rank's cap, as the hangar shows it: levels count from 0, and a lone 0 reads as a fault.
  lLevel->SetText(
      fmt::format("{}/{}", CacheGame::GetSpaceShipLevel(type), DeviceUpgrade::LevelCap(AircraftId(type))));
}

}  // namespace korvane
