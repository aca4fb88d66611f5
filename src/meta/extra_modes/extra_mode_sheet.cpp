/*
 * Fills the extra mode's widgets from the state in VellCacheGame and HaskCacheGame: the sheet gets
 * the mode's texts, banner and reward goals, and the device strips get what may be flown and what
 * has been used. ExtraModeSheet::Show also writes the thresholds to
 * VellCacheGame::listRewardValue, which the result screen reads afterwards, so it has to run
 * before the reached rewards are counted. ShowResult then goes over the same cells with what was
 * won.
 */
#include "meta/extra_modes/extra_mode_sheet.h"

#include "core/save/hask_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/content/schema.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

// Both lists ascend, because the result screen finds the number of reached thresholds by binary
// search, and both hold one threshold for each of the six rewards.
const std::vector<int> kRescueThresholds = {1, 2, 4, 6, 8, 10};
const std::vector<int> kWaveThresholds = {1, 5, 10, 15, 18, 20};

}  // namespace

USES_ASSETS("term",
            "{title_mode_extra,msg_mode_extra,msg_mode_extra_reward}_"
            "{rescue,timer,survive,stone_wall,boss_slayer,overcome_obstacle,road_rampage,kill_them_all}",
            "title_available_{aircraft,drone,wing}", "msg_{aircraft,drone,wing}_each_attemp");

void ExtraModeSheet::Describe(Schema<ExtraModeSheet>& s) {
  s.Base<Component>().Fields(FIELD(lTitle).Required(), FIELD(lDescriptionMode).Required(),
                             FIELD(lDescriptionReward).Required(), FIELD(listBannerModeSprite).Required(),
                             FIELD(cells).Required(), FIELD(listLockReward).Required());
}
REGISTER_COMPONENT(ExtraModeSheet);

void ExtraModeSheet::Show() {
  const Mode_Extra mode = HaskCacheGame::GetTypeNewModeExtraForHask();
  // A mode other than these three leaves in force the thresholds that were there before.
  if (mode == Mode_Extra::Rescue) VellCacheGame::listRewardValue = kRescueThresholds;
  if (mode == Mode_Extra::Timer || mode == Mode_Extra::Survive)
    VellCacheGame::listRewardValue = kWaveThresholds;

  lTitle->SetText(VellCacheGame::GetNameModeByType(mode));
  // Outside this range no term is built, and both labels keep the text that they had.
  if (mode >= Mode_Extra::Rescue && mode < Mode_Extra::CommingSoon) {
    const std::string name = Utf8Lower(EnumName(mode));
    lDescriptionMode->SetTerm("msg_mode_extra_" + name);
    lDescriptionReward->SetTerm("msg_mode_extra_reward_" + name);
  }
  for (int i = 0; i < std::ssize(listBannerModeSprite); ++i)
    listBannerModeSprite[i]->SetActive(i == ToInt(mode));
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i]->ShowPromise();
    // `at` throws if the sheet has more cells than the list has thresholds.
    cells[i]->goal->SetNumber(VellCacheGame::listRewardValue.at(i));
  }
}

void ExtraModeSheet::ShowResult(const std::vector<ItemVolumeKorvaneMail>& won) {
  for (size_t i = 0; i < cells.size(); ++i) {
    // With two rewards won, cells 0 and 1 show them without a lock, and the locks from index 2 on
    // are switched on.
    listLockReward.at(i)->SetActive(i >= won.size());
    if (i < won.size()) cells[i]->ShowWon(won[i]);
  }
}

void ExtraModeDevices::Describe(Schema<ExtraModeDevices>& s) {
  s.Base<Component>().Fields(FIELD(lObjective).Required(), FIELD(lObjectiveEachAttemp).Required(),
                             FIELD(groupAircraft).Required(), FIELD(groupDrone).Required());
}
REGISTER_COMPONENT(ExtraModeDevices);

DailyDevices ExtraModeDevices::Aircraft() {
  return {DeviceKind::Aircraft, VellCacheGame::GetListAircraftCanUse(), VellCacheGame::GetListAircraftUsed()};
}

DailyDevices ExtraModeDevices::Drones() {
  return {DeviceKind::Wingman, VellCacheGame::GetListDroneCanUse(), VellCacheGame::GetListDroneUsed()};
}

void ExtraModeDevices::Show() {
  const Type_Mode_Extra kind = VellCacheGame::typeModeExtra;
  const std::string name = Utf8Lower(EnumName(kind));
  lObjective->SetTerm("title_available_" + name);
  lObjectiveEachAttemp->SetTerm("msg_" + name + "_each_attemp");
  // For a wing both groups are switched off, and the two texts are all that is shown.
  groupAircraft->object->SetActive(kind == Type_Mode_Extra::Aircraft);
  groupDrone->object->SetActive(kind == Type_Mode_Extra::Drone);
  if (kind == Type_Mode_Extra::Aircraft) groupAircraft->Show(Aircraft());
  if (kind == Type_Mode_Extra::Drone) groupDrone->Show(Drones());
}

}  // namespace korvane
