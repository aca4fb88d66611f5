/*
 * Draws and stores what a day of extra modes needs, and makes the rewards of a finished run.
 * ClearDataModeExtra picks the modes and empties the four lists of aircraft and drones; each
 * allowed list is then filled again by its first getter call. Rewards are drawn position by
 * position when asked for, so two calls with the same reach can differ.
 */
#include "core/save/vell/extra_mode_day.h"

#include <array>

#include "core/prelude.h"
#include "core/save/hask/boss_assault_run.h"
#include "core/save/mode_draws.h"
#include "engine/base/random.h"
#include "engine/base/run_wide.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"

namespace korvane::save {
namespace {

struct ModeLook {
  const char* titleTerm;
  const char* icon;
};

// In the order of Mode_Extra.
constexpr ModeLook kModeLooks[] = {
    {"title_mode_extra_rescue", "icon_rescue"},     {"title_mode_extra_timer", "TimeRush_Icon"},
    {"title_mode_extra_survive", "Blackhole_Icon"}, {"title_mode_extra_stone_wall", ""},
    {"title_mode_extra_boss_slayer", ""},           {"title_mode_extra_overcome_obstacle", ""},
    {"title_mode_extra_road_rampage", ""},          {"title_mode_extra_kill_them_all", ""},
};

// A mode outside the table gets the "coming soon" title and no icon, so a stored value with no row
// here can still be shown. A new mode needs its row at the index of its enum value.
ModeLook LookOf(Mode_Extra mode) {
  const int index = ToInt(mode);
  return index >= 0 && index < std::ssize(kModeLooks) ? kModeLooks[index]
                                                      : ModeLook{"notifi_pvp_coming_soon", ""};
}

// The drawn tier indexes both tables below, so all three arrays must keep the same length.
constexpr int kTierWeights[] = {70, 20, 10};
constexpr AmountRange kGoldByTier[] = {{1000, 2000}, {2001, 2500}, {2501, 3000}};
constexpr AmountRange kGemsByTier[] = {{10, 20}, {21, 30}, {31, 50}};

// One tier is drawn for each position and sets the size of its reward: tier 2 gives gold from 2501
// to 3000 at position 0, but three key cards at position 2.
ItemVolumeKorvaneMail DrawReward(int position) {
  const int tier = DrawTier(kTierWeights);
  const int count = tier + 1;
  switch (position) {
    case 0:
      return {RewardKey::ITEM_GOLD, DrawGold(kGoldByTier[tier])};
    case 1:
      return {ExtraModeDay::GetItemRandom(), count};
    case 2:
      return {BossAssaultRun::GetKeyCard(DeviceKind::Aircraft), count};
    case 3:
      return {BossAssaultRun::GetKeyCard(DeviceKind::Wingman), count};
    case 4:
      return {BossAssaultRun::GetKeyCard(DeviceKind::Wing), count};
    case 5:
      return {RewardKey::ITEM_GEM, DrawAmount(kGemsByTier[tier])};
    default:
      return {};
  }
}

}  // namespace

USES_ASSETS("term", "title_mode_extra_{rescue,timer,survive,stone_wall,boss_slayer,overcome_obstacle}",
            "title_mode_extra_{road_rampage,kill_them_all}", "notifi_pvp_coming_soon");

Type_Mode_Extra ExtraModeDay::typeModeExtra = Type_Mode_Extra::Aircraft;
std::vector<int> ExtraModeDay::listRewardValue = {1, 2, 4, 6, 8, 10};
RUN_WIDE(ExtraModeDay::typeModeExtra, ExtraModeDay::listRewardValue);

std::string ExtraModeDay::GetNameModeByType(Mode_Extra mode) {
  return Localize(LookOf(mode).titleTerm);
}

std::string ExtraModeDay::GetImageModeByType(Mode_Extra mode) {
  return LookOf(mode).icon;
}

std::vector<int> ExtraModeDay::GetListAircraftCanUse() {
  const StoredList allowed = AircraftAllowed();
  // An empty list means "not drawn yet". The draw is stored before it is returned, so later reads
  // give the same aircraft until the list is cleared.
  if (allowed.Get().empty()) allowed.Set(DrawAllowedAircraft(AircraftTypeEnum::AtomicBlaster));
  return allowed.Get();
}

std::vector<int> ExtraModeDay::GetListDroneCanUse() {
  const StoredList allowed = DronesAllowed();
  if (allowed.Get().empty()) {
    for (const Device drone : Device::All(DeviceKind::Wingman)) {
      allowed.AddOnce(drone.type);
    }
  }
  return allowed.Get();
}

void ExtraModeDay::ClearDataModeExtra() {
  constexpr std::array kAircraftModes = {Mode_Extra::Rescue, Mode_Extra::Timer};
  SetTypeModeExtraAircraft(Random::Pick(kAircraftModes));
  // Only the aircraft's mode is random; the wing's mode is left as it was.
  SetTypeModeExtraDrone(Mode_Extra::Survive);
  ClearAircraftUsed();
  ClearListAircraftCanUse();
  ClearDroneUsed();
  ClearListDroneCanUse();
}

std::vector<ItemVolumeKorvaneMail> ExtraModeDay::GetRewardResultModeExtra(int reach) {
  std::vector<ItemVolumeKorvaneMail> rewards;
  // The bound is inclusive: a reach of 3, the index of progress 6 in listRewardValue, gives four
  // rewards, namely gold, a consumable, and aircraft and wingman key cards. Past 5, DrawReward
  // adds empty ones.
  for (int position = 0; position <= reach; ++position) {
    rewards.push_back(DrawReward(position));
  }
  return rewards;
}

int ExtraModeDay::GetItemRandom() {
  constexpr std::array kConsumables = {RewardKey::ITEM_POWER_UP, RewardKey::ITEM_ACTIVESKILL,
                                       RewardKey::ITEM_LIFE};
  return Random::Pick(kConsumables);
}

}  // namespace korvane::save
