/*
 * Turns a VIP level into the texts and icon that the screens show, and a product id into the
 * points that its purchase brings. A level picks a list of benefit keys, and each key is looked up
 * in one table that gives its localized term and the amount to put in it. Levels count from 1
 * while the tables and sprites count from 0, so lookups by level subtract one. The points come
 * from a separate table of id patterns, which the benefits do not touch. Everything here is
 * constant data, read on demand and without state, so calls can come in any order.
 */
#include "meta/vip/vip_benefits.h"

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/text/localization.h"

namespace korvane {
namespace {

// One key's text: the term to localize, and the amount given to it as %{value}. An empty amount
// means that the term's own wording is complete.
struct Benefit {
  std::string_view key;
  std::string_view term;
  // The defaults let an entry leave out what it does not need: two members for a fixed text, three
  // for a %{value}, four where a number in the words must be swapped.
  std::string_view amount = {};
  // Some terms spell out another benefit's amount where the others have %{value}.
  std::string_view writtenAmount = {};
};

// Where two amounts share one term, the fourth member names the number that the translation spells
// out. DROP_60_CHANGE_GOLD localizes the 50 percent term and turns its "50" into "60". Such an
// entry relies on every language writing that number in digits. Entries are found by key, so their
// order carries no meaning, but with a repeated key only the first would be used.
constexpr Benefit kBenefits[] = {
    {"LUCKY_WHEEL_FREE_PER_DAY", "popup_vip_1_spin_per_day"},
    {"HEART_PER_DAY", "popup_vip_1_life_per_day"},
    {"POWER_UP_PER_DAY", "popup_vip_1_power_up_per_day"},
    {"DROP_30_CHANGE_GOLD", "popup_vip_30_percent_drop_gold"},
    {"DROP_50_CHANGE_GOLD", "popup_vip_50_percent_drop_gold"},
    {"DROP_60_CHANGE_GOLD", "popup_vip_50_percent_drop_gold", "60", "50"},
    {"DROP_100_CHANGE_GOLD", "popup_vip_100_percent_drop_gold"},
    {"2DMG_PER_PLANES", "popup_vip_2_percent_plane_damage"},
    {"5DMG_PER_PLANES", "popup_vip_5_percent_plane_damage"},
    {"10DMG_PER_PLANES", "popup_vip_10_percent_plane_damage"},
    {"15DMG_PER_PLANES", "popup_vip_10_percent_plane_damage", "15", "10"},
    {"20DMG_PER_PLANES", "popup_vip_10_percent_plane_damage", "20", "10"},
    {"5DMG_PER_DRONES", "popup_vip_20_percent_drone_damage", "5", "20"},
    {"10DMG_PER_DRONES", "popup_vip_20_percent_drone_damage", "10", "20"},
    {"15DMG_PER_DRONES", "popup_vip_20_percent_drone_damage", "15", "20"},
    {"20DMG_PER_DRONES", "popup_vip_20_percent_drone_damage"},
    {"30DMG_PER_DRONES", "popup_vip_20_percent_drone_damage", "30", "20"},
    {"X2_REWARDS_DAILY_TASK", "popup_vip_x2_reward_daily_task"},
    {"REDUCE_5_GOLD_CHEST", "msg_reduce_gold_chest", "5"},
    {"REDUCE_10_GOLD_CHEST", "msg_reduce_gold_chest", "10"},
    {"REDUCE_5_GEM_CHEST", "msg_reduce_gem_chest", "5"},
    {"REDUCE_10_GEM_CHEST", "msg_reduce_gem_chest", "10"},
    {"BRONZE_BACKGROUND_NAME", "msg_bronze_background_name"},
    {"SILVER_BACKGROUND_NAME", "msg_silver_background_name"},
    {"GOLD_BACKGROUND_NAME", "msg_gold_background_name"},
    {"INCREASE_1_BACKUP_AIRCRAFT", "msg_increase_backup_aircraft", "1"},
    {"INCREASE_2_BACKUP_AIRCRAFT", "msg_increase_backup_aircraft", "2"},
    {"INCREASE_30_LOG_IN_REWARD", "msg_increase_log_in_reward", "30"},
    {"INCREASE_1_SKILL_ITEM_DAILY", "msg_increase_skill_item_daily", "1"},
    {"INCREASE_1_SKILL_AIRCRAFT", "msg_increase_aircraft_skill", "1"},
    {"ADD_1_POWER_UP_IN_GAME", "msg_add_power_up_in_game", "1"},
    {"ADD_2_POWER_UP_IN_GAME", "msg_add_power_up_in_game", "2"},
    {"MAX_CLAN_REWARD", "msg_max_clan_reward"},
    {"ADD_2_RUNE_LEVEL_COLLECTION", "msg_add_rune_level_collection", "2"},
    {"INCREASE_1_WING_SKILL", "msg_increase_wing_skill", "1"},
    {"INCREASE_2_WING_SKILL", "msg_increase_wing_skill", "2"},
    {"REDUCE_1_COOLDOWN_DONATE", "msg_reduce_cooldown_donate", "1"},
    {"REDUCE_2_COOLDOWN_DONATE", "msg_reduce_cooldown_donate", "2"},
    {"INCREASE_5_WING_DAMAGE", "msg_increase_wing_damage", "5"},
    {"INCREASE_10_WING_DAMAGE", "msg_increase_wing_damage", "10"},
    {"INCREASE_30_TIME_CLAN_WAR_BOSS", "msg_increase_time_clan_war_boss", "30"},
    {"INCREASE_45_TIME_CLAN_WAR_BOSS", "msg_increase_time_clan_war_boss", "45"},
    {"INCREASE_60_TIME_CLAN_WAR_BOSS", "msg_increase_time_clan_war_boss", "60"},
    {"ICON", "icon"},
};

// The index is the level minus one: the first row is level 1, the fifteenth is level 15. A row
// holds only what is new at that level, in the order shown. Each key must also stand in kBenefits,
// or its line becomes the fallback text. PopupVip pages up to the number of point thresholds, so a
// new threshold needs a row here and a sprite as well.
const std::vector<std::vector<std::string_view>> kBenefitsByLevel = {
    {"DROP_30_CHANGE_GOLD", "POWER_UP_PER_DAY", "HEART_PER_DAY"},
    {"LUCKY_WHEEL_FREE_PER_DAY", "REDUCE_5_GOLD_CHEST"},
    {"INCREASE_1_SKILL_ITEM_DAILY", "DROP_60_CHANGE_GOLD"},
    {"INCREASE_1_BACKUP_AIRCRAFT", "2DMG_PER_PLANES"},
    {"DROP_100_CHANGE_GOLD", "5DMG_PER_DRONES", "INCREASE_30_LOG_IN_REWARD"},
    {"REDUCE_1_COOLDOWN_DONATE", "5DMG_PER_PLANES", "INCREASE_1_SKILL_AIRCRAFT"},
    {"REDUCE_5_GEM_CHEST", "10DMG_PER_DRONES", "BRONZE_BACKGROUND_NAME"},
    {"ADD_1_POWER_UP_IN_GAME", "10DMG_PER_PLANES", "INCREASE_2_BACKUP_AIRCRAFT"},
    {"15DMG_PER_DRONES", "REDUCE_10_GOLD_CHEST"},
    {"X2_REWARDS_DAILY_TASK", "ADD_2_RUNE_LEVEL_COLLECTION", "SILVER_BACKGROUND_NAME"},
    {"INCREASE_1_WING_SKILL", "15DMG_PER_PLANES", "REDUCE_10_GEM_CHEST"},
    {"INCREASE_5_WING_DAMAGE", "INCREASE_30_TIME_CLAN_WAR_BOSS", "ADD_2_POWER_UP_IN_GAME"},
    {"20DMG_PER_DRONES", "20DMG_PER_PLANES", "REDUCE_2_COOLDOWN_DONATE"},
    {"INCREASE_10_WING_DAMAGE", "INCREASE_45_TIME_CLAN_WAR_BOSS", "30DMG_PER_DRONES"},
    {"GOLD_BACKGROUND_NAME", "INCREASE_60_TIME_CLAN_WAR_BOSS", "INCREASE_2_WING_SKILL"},
};

// The products that bring the same number of points, written as brace patterns rather than as full
// ids.
struct ProductPoints {
  int points;
  std::vector<std::string_view> products;
};

// A pattern stands for each id that its braces expand to: "inapp_{gold,gem,event_black}_1usd"
// covers inapp_gold_1usd, inapp_gem_1usd and inapp_event_black_1usd. Rows are searched from the
// top, so an id matched by two rows would bring the points of the upper one.
const ProductPoints kProductPoints[] = {
    {1, {"inapp_{gold,gem,event_black}_1usd", "inapp_event_1_usd"}},
    {2, {"inapp_{2usd,gem_2usd,event_black_2usd,event_2_usd,starterpack_v3,luckywheel}"}},
    {3, {"inapp_starterpack_v2", "royalty_membership_7_days"}},
    {5,
     {"inapp_{gold,gem,event_black}_5usd", "inapp_{event_5_usd,royalpack}", "card_great_offer_5",
      "unlock_{drone_2,drone_4,wing_1}", "aircraft_2_sale_50", "engine_3_pack_5_dollars"}},
    {7, {"aircraft_2_sale_25"}},
    {10,
     {"inapp_{10usd,gem_10usd,event_black_10usd,event_10_usd}",
      "inapp_{premiumpack,premiumpack_sale2,gold_infinitypack_new}", "card_great_offer_10",
      "unlock_{aircraft_2,drone_3,drone_5,wing_3}", "aircraft_{3,6,8,9}_sale_50"}},
    {15,
     {"inapp_event_{black_15usd,15_usd}", "unlock_drone_6", "aircraft_{3,6,8,9}_sale_25",
      "aircraft_7_sale_50"}},
    {20,
     {"inapp_{20usd,gem_20usd,event_black_20usd,event_20_usd}", "inapp_vippack_sale_lv{2,3}",
      "card_great_offer_20", "unlock_aircraft_{3,6,8,9}", "unlock_wing_2", "engine_3_pack_20_dollars"}},
    {22, {"aircraft_7_sale_25"}},
    {30, {"unlock_aircraft_7"}},
    {40, {"inapp_vippack"}},
    {50, {"inapp_{gold,gem,event_black}_50usd", "inapp_event_50_usd", "engine_3_pack_50_dollars"}},
    {60, {"inapp_vippack_beforesale"}},
    {100, {"inapp_{100usd,gem_100usd,event_black_100usd,event_100_usd}"}},
};

// VipIconName builds these names while running, so they are declared as a range: 0 to 14 for
// levels 1 to 15.
USES_ASSETS("sprite", "Icon__VIP_{0..14}");

}  // namespace

// Reports a benefit whose term is missing from the content. It walks kBenefits only, not the keys
// that the levels list.
CONTENT_CHECK {
  for (const Benefit& benefit : kBenefits) {
    if (!Assets::Exists("term", benefit.term))
      Log::Fault("The VIP benefit {} has no term \"{}\"", benefit.key, benefit.term);
  }
}

// Level 1 gives Icon__VIP_0 and level 15 gives Icon__VIP_14. Level 0 has no icon, so callers must
// deal with it first, as the shop strip does with its own sprite.
std::string VipIconName(int level) {
  return fmt::format("Icon__VIP_{}", level - 1);
}

std::vector<std::string> VipBenefitTexts(int level) {
  std::vector<std::string> texts;
  // at() throws for a level below 1 or past the last row, so the level must be clamped before the
  // call.
  for (const std::string_view key : kBenefitsByLevel.at(level - 1))
    texts.push_back(VipSystemDescription(key));
  return texts;
}

std::string VipSystemDescription(std::string_view key) {
  const Benefit* benefit = std::ranges::find(kBenefits, key, &Benefit::key);
  // An unknown key yields a visible text instead of an error, so one wrong key does not stop the
  // rest of the list.
  if (benefit == std::end(kBenefits)) return "Unknow Vip System Description";
  const std::string text = Localize(benefit->term, {{"value", benefit->amount}});
  // The swap runs on the localized text and replaces each occurrence. For 5DMG_PER_DRONES, "20" in
  // the words becomes "5".
  return benefit->writtenAmount.empty() ? text : ReplaceAll(text, benefit->writtenAmount, benefit->amount);
}

int VipPointsOfProduct(std::string_view productId) {
  for (const auto& [points, products] : kProductPoints) {
    for (const std::string_view pattern : products) {
      // The whole id must equal an expanded pattern; a shared beginning is not enough. Thus
      // inapp_vippack brings 40 points and inapp_vippack_beforesale 60, whichever row comes first.
      if (std::ranges::count(ExpandBraces(pattern), productId) > 0) return points;
    }
  }
  return 0;
}

}  // namespace korvane
