/*
 * Supplies the hangar's screens with texts and sprite names for devices, cards, gifts, skills and
 * engines. Most methods build a localization term or a sprite name from a kind and a number, and
 * the small tables cover what follows no pattern. It keeps no state that changes. Many unknown
 * values give a fixed placeholder text, while the lookups in the gift and currency tables throw,
 * so callers of those must pass a known name.
 */
#include "meta/catalog/hangar_value.h"

#include <algorithm>
#include <map>

#include "core/device_looks.h"
#include "core/game_context.h"
#include "core/prelude.h"
#include "core/tables/engine_sheets.h"
#include "engine/base/log.h"
#include "engine/text/localization.h"
#include "meta/catalog/reward_catalog.h"

namespace korvane {
namespace {

struct EngineStat {
  std::string_view term;
  std::string_view sprite;
};

// Terms begin with either stat_ or stats_, and each must be spelled as in the localization. A type
// that is absent here gets the placeholders of EngineStatName and EngineStatSpriteName.
const std::map<EngineTypeEnum, EngineStat> kEngineStats = {
    {EngineTypeEnum::MainGunDamage, {"stat_main_gun_damage", "icon_damage_maingun"}},
    {EngineTypeEnum::SecondGunDamage, {"stat_second_gun_damage", "icon_damage_2ndweapon"}},
    {EngineTypeEnum::ActiveSkillDamage, {"stat_active_skill_damage", "icon_damage_skill"}},
    {EngineTypeEnum::EquipmentDropChance, {"stat_equipment_drop_chance", "icon_damage_equip"}},
    {EngineTypeEnum::ItemDropChance, {"stats_items_drop_chance", "icon_chance_item"}},
    {EngineTypeEnum::GoldDropChance, {"stats_gold_drop_chance", "icon_chance_gold"}},
};

// The gifts that are not a device's cards.
const std::map<std::string_view, std::string_view> kGiftIcons = {
    {"Gold", "icon_coin"},
    {"Gold1", "icon_coin"},
    {"Gold2", "icon_coin"},
    {"Gold3", "icon_coin"},
    {"Gem", "icon_daily_quest_gem"},
    {"Energy", "icon_daily_quest_enegy"},
    {"Life", "icon_dailyquest_life"},
    {"ActiveSkill", "icon_dailyquest_enegy"},
    {"PowerUp", "icon_dailyquest_powerup"},
    {"HalloweenCandy", "Item_candy"},
    {"XMasBell", "Icon_bell_ingame"},
    {"BoxCard", "card_R"},
    {"BoxCard1", "card_R"},
    {"BoxCard2", "card_R"},
    {"BoxCard3", "card_R"},
    {"BoxCard4", "card_R"},
};

}  // namespace

// Many of these terms are put together at run time, so a search for skill12_name finds no use in
// the code. The ranges have to follow the code: those of the skills match the test in SkillNames.
USES_ASSETS("term", "aircraft{1..3}_name", "aircraft{6..12}_name", "wingman{1..9}_name", "wing{1..5}_name",
            "skill{1..51}_name", "skill{70,71}_name", "engine{1..18}_{name,passive_des}",
            "engine_common_passive", "event_antivirus_item_name", "label_bell", "notifi_unlock_device_name",
            "item_name_card_replace", "item_name_uni_{aircraft,drone,wing}_card", "amount_of_cards", "card");

CONTENT_CHECK {
  for (const auto& [type, stat] : kEngineStats) {
    // Only the terms are checked here, not the sprites beside them in the table.
    if (!Assets::Exists("term", stat.term))
      Log::Fault("The engine stat {} has no term \"{}\"", EnumName(type), stat.term);
  }
}

// icon_daily_quest_enegy and icon_dailyquest_enegy are two sprites, for the gifts Energy and
// ActiveSkill; only an underscore tells them apart.
USES_ASSETS("sprite", "icon_daily_quest_{gem,enegy}", "icon_dailyquest_{life,enegy,powerup,time}",
            "Item_candy", "Icon_bell_ingame", "Gold_small", "Gem_Green_small", "Icon_enegy1");

std::string HangarValue::DeviceName(Device device) {
  return DeviceLooks::Name(device);
}

// A device with a look of its own is described by its term. The rest get fixed texts, and the
// empty slot of a drone or wing is told from an unknown device.
std::string HangarValue::DeviceDescription(Device device) {
  if (DeviceLooks::Exists(device)) return Localize(DeviceLooks::DescriptionTerm(device));
  if (device == AircraftTypeEnum::CandyPine) return "Error: HangarValue_line_13";
  if (device == AircraftTypeEnum::RadiantStar) return "Error: HangarValue_line_14";
  const bool isEmptySlot = device == WingmanTypeEnum::None || device == WingTypeEnum::None;
  return isEmptySlot ? "None Description" : "Default Description";
}

std::string HangarValue::DeviceIconSpriteName(Device device, int rank) {
  return DeviceLooks::IconSprite(device, rank);
}

std::string HangarValue::DevicePortraitSpriteName(Device device, Rank rank) {
  // Ranks above X share the portrait of X.
  const int look = ToInt(std::min(rank, Rank::X));
  return fmt::format("{}{}_e{}_portrait", DeviceLooks::Of(device.kind).prefix, device.type, look);
}

std::string HangarValue::CardName(Device device) {
  // Type 0 is the general card of its kind, which has a term of its own and no device name to
  // insert.
  if (device.type == 0) return Localize(DeviceLooks::Of(device.kind).generalCardTerm);
  return Localize("item_name_card_replace", {{"name", DeviceName(device)}});
}

std::string HangarValue::AmountOfCards(std::int64_t amount, Device device) {
  if (device.type == 0) return GameContext::AmountOf(amount, DeviceLooks::Of(device.kind).generalCardTerm);
  // The amount goes in twice: as the number to print and as the count that belongs to the noun.
  return Localize(
      "amount_of_cards",
      {{"amount", amount}, {"name", DeviceName(device)}, TermArgument::Noun("card", "card", amount)});
}

std::string HangarValue::CardSpriteName(Device device) {
  return fmt::format("card_{}{}", DeviceLooks::Of(device.kind).cardLetter, device.type);
}

std::string HangarValue::WingmanIconWithBorderSpriteName(WingmanId type) {
  return fmt::format("hangar_drone_{}", type.type);
}

std::string HangarValue::RankSpriteName(Rank rank) {
  return DeviceLooks::RankSprite(rank);
}

std::string HangarValue::BuyResourceSpriteName(BuyType currency) {
  static const std::map<BuyType, std::string> kIcons = {
      {BuyType::Gold, "Gold_small"}, {BuyType::Gem, "Gem_Green_small"}, {BuyType::Energy, "Icon_enegy1"}};
  // Throws std::out_of_range for a currency other than the three above.
  return kIcons.at(currency);
}

// Unlike in mail, a ship's card is numbered here by the ship's type.
std::string HangarValue::ItemSpriteName(std::string_view giftType) {
  // A gift that the catalogue doesn't know, or that isn't cards, is looked up in the icon table,
  // where an unlisted name throws. For a device's cards the name is built from the kind's letter
  // and the type.
  const Reward* gift = RewardCatalog::FindGift(giftType);
  if (!gift || gift->goods != Reward::Goods::Cards) return std::string(kGiftIcons.at(giftType));
  return CardSpriteName(gift->device);
}

std::string HangarValue::SkillNames(int index) {
  // The gap matters: 52 to 69 have no term, so they get the placeholder and no lookup is made.
  const bool isNamed = (index >= 1 && index <= 51) || index == 70 || index == 71;
  return isNamed ? Localize(fmt::format("skill{}_name", index)) : "The skill name is not defined";
}

std::string HangarValue::SkillSpriteName(int index) {
  return fmt::format("Skill{}", index);
}

std::string HangarValue::EventItemName(EventItemType type) {
  const std::string_view term = EventItemTerm(type);
  // An empty term is how EventItemTerm says that the event has no named item, so callers of it
  // must test for that before localizing.
  return term.empty() ? "The EventItemName is not defined" : Localize(term);
}

std::string_view HangarValue::EventItemTerm(EventItemType type) {
  if (type == EventItemType::Accumulated_2_2020) return "event_antivirus_item_name";
  if (type == EventItemType::Mission_12_2019) return "label_bell";
  return {};
}

std::string HangarValue::GetUnlockDeviceNotify(std::string_view deviceName) {
  return Localize("notifi_unlock_device_name", {{"device_name", deviceName}});
}

std::string HangarValue::EngineName(std::string_view id) {
  const std::string term = fmt::format("engine{}_name", id);
  // The id \"7\" gives the term engine7_name. An engine without such a term shows the name from
  // its sheet.
  return Localization::Has(term) ? Localize(term) : EnginesSheet::Get(id).name;
}

std::string HangarValue::EngineStatName(EngineTypeEnum type) {
  // The test comes before at(), which would throw on a type outside the table.
  return kEngineStats.contains(type) ? Localize(kEngineStats.at(type).term) : "Default engine stat name";
}

std::string HangarValue::EngineStatSpriteName(EngineTypeEnum type) {
  return std::string(kEngineStats.contains(type) ? kEngineStats.at(type).sprite
                                                 : "unknown EngineStatSpriteName");
}

std::string HangarValue::EnginePassiveDes(const BaseEngine& engine) {
  // Common engines share one text and have no value to fill in, so they are dealt with before a
  // term is built from the id.
  if (engine.Rarity == EngineRarity::Common) return Localize("engine_common_passive");
  const std::string term = fmt::format("engine{}_passive_des", engine.ID);
  if (!Localization::Has(term)) return "The passive des is not defined";
  return Localize(term, {{"value", GetEnginePassiveValue(engine)}});
}

std::string HangarValue::GetEnginePassiveValue(const BaseEngine& engine) {
  // Compares by the order of the enum's members, so a rarity placed between these two would count
  // as having a passive and need a value in the sheet.
  const bool hasPassive = engine.Rarity >= EngineRarity::Uncommon && engine.Rarity <= EngineRarity::Legendary;
  if (!hasPassive) return "The passive value is not defined";
  return DecimalText(EngineRarityStatSheet::Get(engine.ID).At(engine.Rarity));
}

int HangarValue::GetEngineStarStatPercent(const BaseEngine& engine) {
  // Only the first of the values listed for the star level is used.
  return EngineStarStatSheet::Get(engine.Type).AtStar(engine.StarLevel).at(0);
}

}  // namespace korvane
