/*
 * Keeps the rules of the endless quests and their chest; all progress lives in the saved game, and
 * only fixed tables are held here. Prepare makes the saved data usable, Advance moves a slot from
 * waiting to a new quest and from a reached target to claimable, and Claim pays points and starts
 * the next wait. Enough points fill the chest, whose opening takes its price off and sets up the
 * next one. The player's level picks the tier, which decides the possible quests and the chest's
 * size.
 */
#include "meta/endless/quest_board.h"

#include <algorithm>

#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/vell_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/time/calendar.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/rewards/draw.h"

namespace korvane {
namespace {

using Saved = VellCacheGame;
using Status = Status_Quest_Endless;

constexpr int kPointsPerQuest = 20;
constexpr int kWaitHours = 12;
constexpr int kSmallRewardPercent = 70;

// Must stay in rising order of level and begin at 0, as EndlessTier::Current searches it that way.
// A tier lists only the quests it adds to those of the tiers before it. The names are written to
// the saved game as they stand, and the prefix "use_" has a meaning in QuestsFor.
const EndlessTier kTiers[] = {
    {0,
     1,
     240,
     {"destroy_enemy", "destroy_boss", "start_endless", "reach_new_wave", "use_bata", "use_sky_wraith",
      "skill_usage", "use_galting", "use_auto_galting", "kill_red_bee", "kill_green_frog",
      "kill_arrow_machine_red", "kill_one_eye_red", "kill_ufo_red", "kill_machine_gun_bug_phare",
      "kill_machine_gun_bug_yellow", "kill_boss_world_1", "kill_boss_world_2", "kill_boss_world_3"}},
    {21,
     2,
     360,
     {"use_fury_of_ares", "use_mac_bird", "use_lazer", "use_double_galting", "receive_2000_gold", "kill_saw",
      "kill_boss_world_4", "kill_boss_world_5", "kill_boss_world_6"}},
    {35,
     3,
     480,
     {"use_twilight_x", "use_starbomb", "use_homing_missle", "use_splasher", "use_wing_of_redemption",
      "kill_spread_bug", "kill_split_shot_alien", "kill_boss_world_7", "kill_boss_world_8",
      "kill_boss_world_9"}},
    {56,
     5,
     600,
     {"use_ice_shard", "use_thunder_bolt", "use_lightning_blade", "use_wing_of_resolution",
      "kill_boss_world_10", "kill_boss_world_11", "kill_boss_world_12"}},
    {70,
     7,
     840,
     {"use_wing_of_justice", "use_wing_of_destruction", "use_wing_of_grace", "use_atomic_blaster"}},
};

// A category is drawn first and then one of its keys, so a longer list of keys does not make its
// category likelier. Those that give no amounts of their own pay 1 when small and 2 when large.
struct RewardCategory {
  struct Amounts {
    int least;
    int most;
  };

  std::vector<int> keys;
  Amounts small = {1, 1};
  Amounts large = {2, 2};
  int roundedUpTo = 1;
};

using Key = RewardKey;
const std::vector<RewardCategory> kRewardCategories = {
    {{Key::ITEM_CARD_PLANE_1, Key::ITEM_CARD_PLANE_2, Key::ITEM_CARD_PLANE_3, Key::ITEM_CARD_PLANE_4,
      Key::ITEM_CARD_PLANE_5, Key::ITEM_CARD_PLANE_6, Key::ITEM_CARD_PLANE_7, Key::ITEM_CARD_PLANE_8,
      Key::ITEM_CARD_PLANE_9}},
    {{Key::ITEM_CARD_WINGMAN_1, Key::ITEM_CARD_WINGMAN_2, Key::ITEM_CARD_WINGMAN_3, Key::ITEM_CARD_WINGMAN_4,
      Key::ITEM_CARD_WINGMAN_5, Key::ITEM_CARD_WINGMAN_6, Key::ITEM_CARD_WINGMAN_7}},
    {{Key::ITEM_CARD_WING_1, Key::ITEM_CARD_WING_2, Key::ITEM_CARD_WING_3, Key::ITEM_CARD_WING_4,
      Key::ITEM_CARD_WING_5}},
    {.keys = {Key::ITEM_GOLD}, .small = {1000, 1700}, .large = {1701, 2000}, .roundedUpTo = 100},
    {.keys = {Key::ITEM_GEM}, .small = {5, 7}, .large = {8, 10}},
};

void DrawReward(int slot) {
  const RewardCategory& category = Random::Pick(kRewardCategories);
  Saved::SetTypeEndlessReward(slot, Random::Pick(category.keys));
  // The upper end of Range is left out, hence most + 1 further down. A roll of 0 to 70 takes the
  // small amounts, 71 to 100 the large ones.
  const auto [least, most] = Random::Range(0, 101) <= kSmallRewardPercent ? category.small : category.large;
  const int step = category.roundedUpTo;
  // Whole-number division rounds up to the next multiple of the step. For gold, 1234 becomes (1234
  // + 99) / 100 * 100 = 1300, while 1700 stays 1700. A step of 1 changes nothing.
  Saved::SetValueEndlessReward(slot, (Random::Range(least, most + 1) + step - 1) / step * step);
}

bool AsksForDevice(std::string_view quest) {
  return quest.starts_with("use_");
}

// None that a slot holds, and no second one that asks for a device.
std::vector<std::string_view> QuestsFor(int slot) {
  std::vector<std::string_view> pool;
  for (const EndlessTier& tier : kTiers) {
    // At level 40 the tiers from 0, 21 and 35 all contribute.
    if (tier.fromLevel <= EndlessTier::Current().fromLevel)
      pool.insert(pool.end(), tier.quests.begin(), tier.quests.end());
  }
  for (int other = 1; other <= Saved::kQuestSlots; ++other) {
    const std::string held = Saved::GetEndlessQuest(other);
    // This includes the slot's own quest, so a replacement always differs from what it replaces.
    // The own slot is exempt only from the device rule: one device quest may give way to another.
    std::erase(pool, held);
    if (other != slot && AsksForDevice(held)) std::erase_if(pool, AsksForDevice);
  }
  return pool;
}

void DrawQuest(int slot) {
  const std::vector<std::string_view> pool = QuestsFor(slot);
  const std::string quest(Random::Pick(pool));
  // Progress is counted by quest name and not by slot, so a count left from an earlier time would
  // otherwise carry over to the new quest.
  Saved::ResetCountForQuest(quest);
  Saved::SetEndlessQuest(slot, quest);
  Saved::SetMaxLevel(slot, CacheGame::GetMaxLevel3Difficult());
  DrawReward(slot);
}

void DoReplaceQuest(int slot) {
  DrawQuest(slot);
  Saved::SetStatusQuest(slot, Status::Can_do_quest);
}

// All slots are emptied before the first draw, so that old quests do not narrow the choice; each
// later draw then avoids the new ones already placed.
void CreateDataEndless() {
  Saved::SetQuantityChest(EndlessTier::Current().gemRolls);
  for (int slot = 1; slot <= Saved::kQuestSlots; ++slot)
    Saved::SetEndlessQuest(slot, "");
  for (int slot = 1; slot <= Saved::kQuestSlots; ++slot)
    DrawQuest(slot);
}

void SetUpChest() {
  Saved::SetQuantityChest(EndlessTier::Current().gemRolls);
  Saved::SetMaxPointEndless(EndlessTier::Current().chestPoints);
}

// The chest as the saved game holds it, which a file or the server's copy may have made anything: one that
// asks for no points or more than any tier's, or holds more draws than any tier's, is set up again from the
// tier. A new game's chest, of no points, is set up without a word.
void SetUpChestIfUnknown() {
  // Finds the largest value of one field over all tiers. A chest from a lower tier lies within
  // these bounds, so it keeps its size when the player's level rises, until it is spent.
  const auto most = [](int EndlessTier::* field) { return std::ranges::max(kTiers, {}, field).*field; };
  const int needed = Saved::GetMaxPointEndless();
  const int draws = Saved::GetQuantityChest();
  const bool isKnown = needed >= 1 && needed <= most(&EndlessTier::chestPoints) && draws >= 0 &&
                       draws <= most(&EndlessTier::gemRolls);
  if (isKnown) return;
  if (needed != 0) Log::Warning("An endless chest of {} points and {} draws is set up again", needed, draws);
  SetUpChest();
}

// A slot that a file or the server's copy of the game left with a quest that the board does not know holds
// none: it has no target, and would stand done at once.
bool HoldsQuest(int slot) {
  const std::string quest = Saved::GetEndlessQuest(slot);
  if (quest.empty()) return false;
  if (Saved::GetMaxCurrentQuest(quest) > 0) return true;
  Log::Warning("The endless quest \"{}\" of slot {} is unknown, and the quests are drawn again", quest, slot);
  return false;
}

// The server's date counts on from the login by the game's own time, which the device's clock does not move:
// a game that runs on past midnight keeps its quests, and a device's date set ahead still shuts them.
bool HasComeToday(DateTime moment) {
  // The day compared is that of the device against the server's, not that of the moment, which may
  // lie any number of days back.
  return moment <= Calendar::Now() && Calendar::Now().Date() == ServerClock::Reached().Date();
}

void SpendChest() {
  SetUpChestIfUnknown();
  // The price has to come off before SetUpChest replaces it with the current tier's. With 260
  // points and a chest of 240, 20 are kept for the next.
  Saved::SetPointEndless(QuestBoard::Points() - Saved::GetMaxPointEndless());
  SetUpChest();
}

int GetRandomIndexGem() {
  return Draw::ByRunningTotal(LuckyBoxGemSheet::GetDictionary(), &LuckyBoxRow::total_percent);
}

}  // namespace

std::span<const EndlessTier> EndlessTier::All() {
  return kTiers;
}

const EndlessTier& EndlessTier::Current() {
  // The search finds the first tier above the level, and the one before it applies: 20 gives the
  // tier from 0, and 21 the tier from 21. Raising a negative level to 0 ensures that there is one
  // before it.
  const int level = std::max(CacheGame::GetMaxLevel3Difficult(), 0);
  return *std::prev(std::ranges::upper_bound(kTiers, level, {}, &EndlessTier::fromLevel));
}

// A single slot without a known quest causes all of them to be drawn again, including those that
// were in order.
void QuestBoard::Prepare() {
  for (int slot = 1; slot <= Saved::kQuestSlots; ++slot) {
    if (!HoldsQuest(slot)) CreateDataEndless();
  }
  SetUpChestIfUnknown();
}

bool QuestBoard::CanDoQuest(int slot) {
  return HasComeToday(Saved::GetNextTimeQuest(slot));
}

bool QuestBoard::CanNextTimeFreeReplace() {
  return HasComeToday(Saved::GetNextTimeReplace());
}

bool QuestBoard::IsReplacementFree(int slot) {
  return Saved::GetStatusQuest(slot) != Status::Wait && CanNextTimeFreeReplace();
}

// By the wait's clock, whose 0 ends it.
bool QuestBoard::IsWaiting(int slot) {
  return Saved::GetStatusQuest(slot) == Status::Wait && WaitLeft(slot).left > TimeSpan();
}

CountdownLabel::Left QuestBoard::WaitLeft(int slot) {
  return CountdownLabel::SecondsTo(Saved::GetNextTimeQuest(slot), Calendar::Now());
}

// The status is read again after a wait has ended, since DoReplaceQuest changes it. While the
// device's date differs from the server's, CanDoQuest is false and a reached target does not
// become claimable.
void QuestBoard::Advance(int slot) {
  if (Saved::GetStatusQuest(slot) == Status::Wait && !IsWaiting(slot)) DoReplaceQuest(slot);
  if (!CanDoQuest(slot) || Saved::GetStatusQuest(slot) != Status::Can_do_quest) return;
  const std::string quest = Saved::GetEndlessQuest(slot);
  if (Saved::GetCurrentQuest(quest) >= Saved::GetMaxCurrentQuest(quest))
    Saved::SetStatusQuest(slot, Status::Can_claim);
}

void QuestBoard::Replace(int slot) {
  // Uses up the day's free replacement by moving the next to midnight: after one at 15:00 on the
  // 5th, the next is free from 00:00 on the 6th. If none is free now, the saved time is left
  // alone.
  if (CanNextTimeFreeReplace()) Saved::SetNextTimeReplace(Calendar::Now().Date().AddDays(1));
  SkipWait(slot);
}

void QuestBoard::SkipWait(int slot) {
  // CanDoQuest also reads this time, so without the change the new quest could not be completed
  // until the old wait had run out.
  Saved::SetNextTimeQuest(slot, Calendar::Now());
  DoReplaceQuest(slot);
}

// Does not check the status; callers do that first. The reward was drawn along with the quest and
// stays in the slot until the next draw, so it can still be read after the wait has begun.
ItemVolumeKorvaneMail QuestBoard::Claim(int slot) {
  Saved::SetPointEndless(BoundedSum(Points(), kPointsPerQuest));
  Saved::SetNextTimeQuest(slot, Calendar::Now().AddHours(kWaitHours));
  Saved::SetStatusQuest(slot, Status::Wait);
  return {Saved::GetTypeEndlessReward(slot), Saved::GetValueEndlessReward(slot)};
}

bool QuestBoard::ClaimAgain(int slot, std::string_view quest) {
  // Its target may stand unreached there, as the progress of this game's fights is kept apart.
  if (Saved::GetEndlessQuest(slot) != quest || Saved::GetStatusQuest(slot) == Status::Wait) return false;
  Claim(slot);
  return true;
}

int QuestBoard::Points() {
  return std::max(Saved::GetPointEndless(), 0);
}

// May write to the saved game, since a chest with impossible numbers is set up again before the
// comparison.
bool QuestBoard::IsChestFull() {
  SetUpChestIfUnknown();
  return Points() >= Saved::GetMaxPointEndless();
}

// Callers check that the chest is full. The rewards are drawn before SpendChest, which sets the
// number of draws anew for the next chest.
std::vector<ItemVolumeKorvaneMail> QuestBoard::OpenChest() {
  SetUpChestIfUnknown();
  std::vector<ItemVolumeKorvaneMail> rewards;
  for (int roll = 0; roll < Saved::GetQuantityChest(); ++roll) {
    const LuckyBoxRow& row = LuckyBoxGemSheet::Get(GetRandomIndexGem());
    rewards.push_back({KorvaneMail::ItemIndex.at(row.name), row.amount});
  }
  SpendChest();
  return rewards;
}

// Repeats only the spending and draws no rewards; if the points do not fill the chest, nothing is
// taken.
bool QuestBoard::OpenChestAgain() {
  if (!IsChestFull()) return false;
  SpendChest();
  return true;
}

}  // namespace korvane
