/*
 * Draws the random parts of a boss-assault run and stores them, so that a resumed run finds what
 * it drew before. The allowed aircraft are drawn when a read finds their list empty. Rewards
 * gather in one stored JSON record, whose length decides the kind of the next one.
 */
#include "core/save/hask/boss_assault_run.h"

#include <array>

#include "core/prelude.h"
#include "core/save/mode_draws.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"

namespace korvane {

void DataJsonRewardBossAssault::Describe(Schema<DataJsonRewardBossAssault>& s) {
  s.Fields(FIELD(listRewards));
}

namespace save {
namespace {

// A tier drawn from these weights indexes the three tables below, so all four arrays need the same
// number of entries.
constexpr int kTierWeights[] = {70, 15, 10, 5};
constexpr AmountRange kGoldByTier[] = {{2000, 4000}, {4001, 6000}, {6001, 8000}, {8001, 10000}};
constexpr AmountRange kCardsByTier[] = {{2, 3}, {4, 5}, {6, 7}, {8, 9}};
constexpr AmountRange kGemsByTier[] = {{30, 60}, {61, 90}, {91, 120}, {121, 150}};

// Reward keys, the general card first.
constexpr std::array kAircraftCards = {9, 10, 11, 12, 13, 14, 24, 25, 38, 48, 52};
constexpr std::array kWingmanCards = {15, 16, 17, 18, 19, 20, 32, 39, 50, 51};
constexpr std::array kWingCards = {28, 29, 30, 37, 44, 49};

// One tier sets the amount for whichever kind the position picks: tier 1 gives 4100 to 6000 gold
// after rounding, 4 or 5 cards, or 61 to 90 gems.
ItemVolumeKorvaneMail DrawReward(size_t position) {
  const int tier = DrawTier(kTierWeights);
  const auto cards = [tier](DeviceKind kind) {
    return ItemVolumeKorvaneMail{BossAssaultRun::GetKeyCard(kind), DrawAmount(kCardsByTier[tier])};
  };
  switch (position) {
    case 0:
      return {RewardKey::ITEM_GOLD, DrawGold(kGoldByTier[tier])};
    case 1:
      return cards(DeviceKind::Aircraft);
    case 2:
      return cards(DeviceKind::Wingman);
    case 3:
      return cards(DeviceKind::Wing);
    case 4:
      return {RewardKey::ITEM_GEM, DrawAmount(kGemsByTier[tier])};
    default:
      return {};
  }
}

}  // namespace

int BossAssaultRun::currentHPBossAssaultCache = 0;
RUN_WIDE(BossAssaultRun::currentHPBossAssaultCache);

std::vector<int> BossAssaultRun::GetListAircraftCanUse() {
  const StoredList allowed = AircraftAllowed();
  if (allowed.Get().empty()) allowed.Set(DrawAllowedAircraft(AircraftTypeEnum::ThunderBolt));
  return allowed.Get();
}

DataJsonRewardBossAssault BossAssaultRun::GetListRewardResult() {
  // Text that yields no record is replaced with an empty list, which starts the rewards again at
  // gold.
  if (auto stored = FromJson<DataJsonRewardBossAssault>(GetRewardResultBossAssault())) return *stored;
  const DataJsonRewardBossAssault none;
  SetRewardResultBossAssault(ToJson(none));
  return none;
}

ItemVolumeKorvaneMail BossAssaultRun::GetNextRewardResult() {
  DataJsonRewardBossAssault won = GetListRewardResult();
  // The count before the append is the position: with two rewards stored, the third is a wingman
  // card.
  won.listRewards.push_back(DrawReward(won.listRewards.size()));
  SetRewardResultBossAssault(ToJson(won));
  return won.listRewards.back();
}

int BossAssaultRun::GetKeyCard(DeviceKind kind) {
  if (kind == DeviceKind::Aircraft) return Random::Pick(kAircraftCards);
  if (kind == DeviceKind::Wingman) return Random::Pick(kWingmanCards);
  return Random::Pick(kWingCards);
}

void BossAssaultRun::ClearDataBossAssault() {
  SetDataBossAssault("");
  SetDataWaveBossAssault("");
  SetCurrentWaveBossAssault(1);
  SetCurrentHPBossAssault(0);
  SetCurrentIndexBG(-1);
  ClearAircraftUsed();
  ClearListAircraftCanUse();
  SetRewardResultBossAssault("");
}

}  // namespace save
}  // namespace korvane
