/*
 * Fills and shows a card with a device's picture, rank, name and a message chosen by the kind of
 * device and of news. The rank is read from the saved game, not passed in, so a caller has to
 * store a new rank before opening the card, as PanelEvolve does.
 */
#include "meta/hangar/evolve/panel_congratulations.h"

#include <algorithm>
#include <map>

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_views.h"

namespace korvane {
namespace {

// These words are pieces of term names, not shown text. A kind without an entry makes the at() in
// ShowPanel throw.
const std::map<DeviceKind, std::string_view> kNouns = {
    {DeviceKind::Aircraft, "aircraft"}, {DeviceKind::Wingman, "drone"}, {DeviceKind::Wing, "wing"}};

}  // namespace

USES_ASSETS("term", "panel_congrat_{new,new_rank}_{aircraft,drone,wing}");

void PanelCongratulations::Describe(Schema<PanelCongratulations>& s) {
  s.Base<Component>().Fields(FIELD(preview).Required(), FIELD(sRank).Required(), FIELD(lName).Required(),
                             FIELD(lMessage).Required());
  s.Operations(OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PanelCongratulations);

void PanelCongratulations::ShowPanel(Device device, CongraType type) {
  const Rank rank = CacheGame::GetDeviceRank(device);
  preview->Show(device, rank);
  // A new ship or wing of the first rank glows as the second on its card; a new drone has no glow.
  sRank->Show(rank, device.kind == DeviceKind::Wingman ? rank : std::max(rank, Rank::B));
  // A wingman with a new rank, for example, gets the term panel_congrat_new_rank_drone.
  lName->SetText(HangarValue::DeviceName(device));
  const std::string_view news = type == CongraType::NewRank ? "new_rank" : "new";
  lMessage->SetTerm(fmt::format("panel_congrat_{}_{}", news, kNouns.at(device.kind)));
  object->SetActive(true);
  SoundManager::SoundGetReward();
}

void PanelCongratulations::OnClickBtnBack() {
  object->SetActive(false);
  Log::Debug("Back PanelCongratulation");
}

}  // namespace korvane
