/*
 * Pays gifts that tables name by string, through granters that each list the names they accept.
 * Grant refuses other names, translates the screen's spelling into the catalogue's and passes the
 * gift to GameContext::AddGiftToPlayer, except for a card box with a bonus, which it has drawn
 * directly. Either way the outcome lands in GameContext's popup fields. The content check runs the
 * tables' names through Knows, so a new gift in a table needs its name added to that table's
 * granter too.
 */
#include "meta/rewards/gift_granter.h"

#include <algorithm>

#include "core/game_context.h"
#include "core/prelude.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/get_card_in_box.h"

namespace korvane {
namespace {

// The names under which the catalogue knows a gift.
std::string_view CatalogueName(std::string_view gift) {
  // Only the spelling changes: "Gold2" pays as "Gold", and how much comes from the amount passed
  // to Grant.
  if (gift == "EMP") return "ActiveSkill";
  if (gift == "Gold1" || gift == "Gold2" || gift == "Gold3") return "Gold";
  return gift;
}

// These are macros because they are spliced into initializer lists, next to single names.
#define ITEMS "Gold", "Gem", "Life", "PowerUp"
#define CARDS                                                                                               \
  "AircraftGeneralCard", "Aircraft1Card", "Aircraft2Card", "Aircraft3Card", "Aircraft6Card",                \
      "Aircraft7Card", "Aircraft8Card", "Aircraft9Card", "Aircraft10Card", "Aircraft11Card",                \
      "Aircraft12Card", "DroneGeneralCard", "Drone1Card", "Drone2Card", "Drone3Card", "Drone4Card",         \
      "Drone5Card", "Drone6Card", "Drone7Card", "Drone8Card", "Drone9Card", "WingGeneralCard", "Wing1Card", \
      "Wing2Card", "Wing3Card", "Wing4Card", "Wing5Card"
#define BOXES "BoxCard1", "BoxCard2", "BoxCard3", "BoxCard4"

}  // namespace

bool GiftGranter::Knows(std::string_view gift) const {
  return std::ranges::find(gifts, gift) != gifts.end();
}

void GiftGranter::Grant(std::string_view gift, int amount, int cardBonus) const {
  // Reset first, so that a refused gift leaves the kind as unknown and not as that of the previous
  // reward.
  GameContext::typeItemPopupItemReward = GameContext::TypeItemInPopupItemReward::unknown;
  GameContext::numItemPopupItemReward = amount;
  if (!Knows(gift)) return Log::Warning("{} grants no \"{}\"", name, gift);
  const Reward* reward = RewardCatalog::FindGift(CatalogueName(gift));
  // AddGiftToPlayer draws with a fixed bonus of 1, so any other bonus has to call the draw
  // directly.
  if (reward && reward->goods == Reward::Goods::CardBox && cardBonus != 1) {
    GetCardInBox::GetCardInBoxByRate(why, Where_SourceSink::Unknown, gift, cardBonus, /*grantNow=*/true);
    // The draw writes to GetCardInBox's fields, so its result has to be copied here, as
    // AddGiftToPlayer does after its own draw.
    GameContext::typeItemPopupItemReward = GetCardInBox::typeItemPopupItemReward;
    GameContext::numItemPopupItemReward = GetCardInBox::numItemPopupItemReward;
    return;
  }
  GameContext::AddGiftToPlayer(CatalogueName(gift), amount, throughBar, why, Where_SourceSink::Unknown);
}

namespace Granters {

using Why = Why_SourceSink;

// Each granter is a function-local static, built on the first call, so its use during start-up
// does not depend on the order in which source files are initialised.
const GiftGranter& DailyLogin7() {
  static const GiftGranter granter{"the 7-day login", {ITEMS, "EMP"}, Why::DailyLogin7};
  return granter;
}
// With throughBar false, AddGiftToPlayer adds currency quietly and plays no click for items.
const GiftGranter& DailyLogin30() {
  static const GiftGranter granter{"the 30-day login",
                                   {ITEMS, "ActiveSkill", "AircraftGeneralCard", "Aircraft1Card",
                                    "Aircraft2Card", "Aircraft3Card", "Aircraft6Card", "Aircraft7Card"},
                                   Why::DailyLogin30,
                                   /*throughBar=*/false};
  return granter;
}
const GiftGranter& DailyQuestBox() {
  static const GiftGranter granter{"the daily quests' boxes", {ITEMS, "EMP", BOXES}, Why::DailyQuest};
  return granter;
}
const GiftGranter& Achievement() {
  static const GiftGranter granter{"the achievements", {ITEMS, "EMP"}, Why::Achievement};
  return granter;
}
// The only granter that knows the three sizes of gold; plain "Gold" is refused here.
const GiftGranter& LuckyWheel() {
  static const GiftGranter granter{
      "the lucky wheel",
      {"Gold1", "Gold2", "Gold3", "Gem", "Energy", "Life", "PowerUp", "ActiveSkill", BOXES},
      Why::LuckyWheel};
  return granter;
}
const GiftGranter& LuckyBox() {
  static const GiftGranter granter{
      "the lucky box", {ITEMS, "Energy", "ActiveSkill", CARDS, BOXES}, Why::LuckyBox};
  return granter;
}
// Reports the same reason as the lucky box, so the two cannot be told apart by it.
const GiftGranter& EngineChest() {
  static const GiftGranter granter{
      "the engine chest", {ITEMS, "Energy", "ActiveSkill", CARDS, BOXES, "EngineItem"}, Why::LuckyBox};
  return granter;
}
const GiftGranter& StarChest() {
  static const GiftGranter granter{
      "the star chests", {ITEMS, "Energy", "ActiveSkill", CARDS, BOXES}, Why::StarChest};
  return granter;
}

const GiftGranter& Event() {
  static const GiftGranter granter{"the events", {ITEMS, "Energy", "EMP", CARDS, BOXES}, Why::Event};
  return granter;
}

}  // namespace Granters

namespace {

void Require(std::string_view sheet, std::string_view row, std::string_view gift,
             const GiftGranter& granter) {
  if (!granter.Knows(gift))
    Log::Fault("content/tables/{}Sheet.yaml: row {} names \"{}\", which {} does not grant", sheet, row, gift,
               granter.name);
}

template <class Sheet, class Names>
void RequireEach(const GiftGranter& granter, Names names) {
  for (const auto& row : Sheet::GetDictionary()) {
    // The names are views into the row's own strings, so the callbacks must take the row by
    // reference; a copy would be gone before this loop reads them.
    for (const std::string_view gift : names(row))
      Require(Sheet::GetDictionary().Name(), fmt::format("{}", row.Key()), gift, granter);
  }
}

}  // namespace

// Every gift that a table names must be one that its screen pays.
CONTENT_CHECK {
  using Names = std::vector<std::string_view>;
  RequireEach<DailyLoginSheet>(Granters::DailyLogin7(),
                               [](const auto& row) { return Names{row.typeGiftList}; });
  RequireEach<DailyLogin30Sheet>(Granters::DailyLogin30(), [](const auto& row) { return Names{row.name}; });
  RequireEach<LuckyWheelSheet>(Granters::LuckyWheel(), [](const auto& row) { return Names{row.nameItem}; });
  RequireEach<LuckyBoxGoldSheet>(Granters::LuckyBox(), [](const auto& row) { return Names{row.name}; });
  RequireEach<LuckyBoxGemSheet>(Granters::LuckyBox(), [](const auto& row) { return Names{row.name}; });
  RequireEach<LuckyBoxEngineSheet>(Granters::EngineChest(), [](const auto& row) { return Names{row.name}; });
  RequireEach<DailyQuestGiftSheet>(Granters::DailyQuestBox(), [](const auto& row) {
    return Names(row.typeGiftList.begin(), row.typeGiftList.end());
  });
  RequireEach<StarChestSheet>(Granters::StarChest(), [](const StarChestRow& row) {
    Names names;
    // A blank gift column is skipped, since no granter knows an empty name and the row would be
    // reported.
    for (const std::string* gift : {&row.TypeGift1, &row.TypeGift2, &row.TypeGift3})
      if (!gift->empty()) names.push_back(*gift);
    return names;
  });
  for (const AchievementDataRow& row : AchievementDataSheet::GetDictionary()) {
    // Only rows whose ID ends in "TypeGift" are held to the granter; the values of other rows are
    // not read as gift names.
    if (!row.NAME_ID.ends_with("TypeGift")) continue;
    for (const std::string& gift : row.list_Value)
      Require(AchievementDataSheet::GetDictionary().Name(), row.NAME_ID, gift, Granters::Achievement());
  }
}

}  // namespace korvane
