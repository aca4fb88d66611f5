/*
 * Turns a device and a rank into a localised sentence about the skill which that rank gives. A
 * static table holds one row per device, with a short entry per rank in rank order: the tail of a
 * term's key and the numbers for its wording. A lookup finds the row, takes the entry by rank and
 * passes its numbers to the localisation, together with the names of two of the device's own
 * skills. A content check walks the same table, so a new entry needs both a term and an icon.
 */
#include "meta/hangar/skills/skill_info_description.h"

#include <algorithm>
#include <vector>

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/text/localization.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"

namespace korvane {
namespace {

using ShipType = AircraftTypeEnum;
using WingmanType = WingmanTypeEnum;
using WingType = WingTypeEnum;

// One rank's entry, written as key, amount and seconds, the last two optional. A lone key leaves
// both numbers at 0, and a key with 15 makes both 15, because seconds starts as a copy of amount;
// for that, amount has to be declared first.
struct SkillText {
  // The name 9_open_fire gives the term info_skill_9_open_fire.
  std::string Term() const { return fmt::format("info_skill_{}", name); }

  // Only a view: the names in the table are string literals, which outlive it. A name built at run
  // time could leave this dangling.
  std::string_view name;
  // Whatever the text counts: seconds, percent, lives or uses.
  double amount = 0;
  // For the few that tell both a percentage and a time.
  double seconds = amount;
};

struct DeviceTexts {
  Device device;
  // Found by position: element 0 is rank 1, so leaving an entry out would move the later ones down
  // a rank. Ships have 13 entries, wingmen and wings 7.
  std::vector<SkillText> byRank;
};

// The seventh entry of each ship. With no seconds given, 120 serves as both numbers.
constexpr SkillText kUltimateShield{"33_ultimate_shield", 120};
// The wingmen share this and the next two, as their first, sixth and seventh entries. Here 30 is
// the percentage and 5 the seconds.
constexpr SkillText kOvercharged{"37_overcharged", 30, 5};
constexpr SkillText kRevenge{"39_revenge", 20, 5};
constexpr SkillText kShieldCharger{"44_shield_super_charger", 15};

// clang-format off
const DeviceTexts kTexts[] = {
    {ShipType::BataFD, {{"9_open_fire"}, {"1_upgrade_module", 1}, {"2_heavy_shell", 15}, {"14_double_riffle"},
      {"7_life_surge", 1}, {"8_big_cargo", 1}, kUltimateShield, {"increase_seconds", 1},
      {"increase_main_gun", 10}, {"increase_second_gun", 5}, {"increase_main_gun", 5},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::SkyWraith, {{"10_fire_ball"}, {"1_upgrade_module", 1}, {"2_heavy_shell", 15},
      {"15_heavy_missle"}, {"6_mystic_power", 3}, {"8_big_cargo", 1}, kUltimateShield,
      {"increase_seconds", 1}, {"increase_main_gun", 10}, {"increase_second_gun", 5}, {"reduce_seconds", 3},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::FuryOfAres, {{"11_fury_blade"}, {"1_upgrade_module", 1}, {"7_life_surge", 1},
      {"16_laser_strike"}, {"2_heavy_shell", 20}, {"8_big_cargo", 1}, kUltimateShield,
      {"increase_seconds", 1}, {"increase_main_gun", 5}, {"increase_second_gun", 5}, {"increase_main_gun", 5},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::MacBird, {{"12_phoenix_rise"}, {"1_upgrade_module", 1}, {"7_life_surge", 1}, {"17_sonic_wave"},
      {"6_mystic_power", 4}, {"8_big_cargo", 1}, kUltimateShield, {"increase_seconds", 1},
      {"increase_main_gun", 5}, {"increase_second_gun", 5}, {"reduce_seconds", 2},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::TwilightX, {{"13_x_laser"}, {"1_upgrade_module", 1}, {"7_life_surge", 1}, {"18_x_galting"},
      {"3_extra_power", 15}, {"8_big_cargo", 1}, kUltimateShield, {"increase_seconds", 1},
      {"increase_main_gun", 5}, {"increase_second_gun", 5}, {"increase_second_gun", 5},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::StarBomb, {{"19_rain_of_bomb"}, {"7_life_surge", 1}, {"6_mystic_power", 4}, {"20_splash_shot"},
      {"3_extra_power", 20}, {"8_big_cargo", 1}, kUltimateShield, {"increase_main_gun", 5},
      {"reduce_seconds", 2}, {"increase_second_gun", 5}, {"increase_second_gun", 5},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::IceShard, {{"21_ice_storm"}, {"2_heavy_shell", 15}, {"7_life_surge", 1}, {"22_ice_missile"},
      {"6_mystic_power", 4}, {"8_big_cargo", 1}, kUltimateShield, {"increase_main_gun", 5},
      {"increase_main_gun", 5}, {"increase_second_gun", 5}, {"reduce_seconds", 2},
      {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::ThunderBolt, {{"31_lightning_storm"}, {"7_life_surge", 1}, {"2_heavy_shell", 20},
      {"32_lightning_strike"}, {"3_extra_power", 20}, {"8_big_cargo", 1}, kUltimateShield,
      {"increase_main_gun", 5}, {"increase_main_gun", 5}, {"increase_second_gun", 5},
      {"increase_second_gun", 10}, {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::AtomicBlaster, {{"46_atomic_bomb"}, {"7_life_surge", 1}, {"8_big_cargo", 1},
      {"47_blast_bullet"}, {"2_heavy_shell", 20}, {"8_big_cargo", 1}, kUltimateShield,
      {"increase_main_gun", 5}, {"increase_active_skill_damage", 5}, {"increase_second_gun", 5},
      {"increase_main_gun", 10}, {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {ShipType::SawBlade, {{"70_chain_saw"}, {"7_life_surge", 1}, {"6_mystic_power", 4},
      {"71_bouncing_bullet"}, {"3_extra_power", 20}, {"8_big_cargo", 1}, kUltimateShield,
      {"increase_main_gun", 5}, {"reduce_seconds", 2}, {"increase_second_gun", 5},
      {"increase_second_gun", 10}, {"increase_active_skill_damage", 5}, {"reduce_cooldown", 65}}},
    {WingmanType::GatlingGun, {kOvercharged, {"40_supply_power", 5}, {"38_support_fire", 10},
      {"40_supply_power", 5}, {"34_gold_surge", 5}, kRevenge, kShieldCharger}},
    {WingmanType::AutoGatlingGun, {kOvercharged, {"38_support_fire", 8}, {"30_ultra_shell", 7},
      {"38_support_fire", 8}, {"36_fast_cooldown", 2.5}, kRevenge, kShieldCharger}},
    {WingmanType::Lazer, {kOvercharged, {"41_hidden_power", 2}, {"38_support_fire", 10},
      {"41_hidden_power", 3}, {"35_score_boost", 1.5}, kRevenge, kShieldCharger}},
    {WingmanType::DoubleGalting, {kOvercharged, {"38_support_fire", 8}, {"40_supply_power", 7},
      {"38_support_fire", 8}, {"34_gold_surge", 5}, kRevenge, kShieldCharger}},
    {WingmanType::HomingMissile, {kOvercharged, {"30_ultra_shell", 5}, {"38_support_fire", 10},
      {"30_ultra_shell", 5}, {"36_fast_cooldown", 2.5}, kRevenge, kShieldCharger}},
    {WingmanType::Splasher, {kOvercharged, {"38_support_fire", 8}, {"41_hidden_power", 5},
      {"38_support_fire", 8}, {"35_score_boost", 1.5}, kRevenge, kShieldCharger}},
    {WingmanType::LightningBlade, {kOvercharged, {"38_support_fire", 10}, {"41_hidden_power", 5},
      {"42_true_blade", 30}, {"30_ultra_shell", 8}, kRevenge, kShieldCharger}},
    {WingmanType::Calamity, {kOvercharged, {"51_calamity"}, {"30_ultra_shell", 9}, {"40_supply_power", 9},
      {"35_score_boost", 2}, kRevenge, kShieldCharger}},
    {WingmanType::Salvation, {kOvercharged, {"50_salvation"}, {"41_hidden_power", 10},
      {"38_support_fire", 10}, {"36_fast_cooldown", 5}, kRevenge, kShieldCharger}},
    {WingType::WingOfJustice, {{"23_judgement"}, {"25_magic_module", 2}, {"7_life_surge", 1},
      {"26_overgrowth_force", 1}, {"27_power_unlock", 20}, {"26_overgrowth_force", 1},
      {"45_super_shield_discharged"}}},
    {WingType::WingOfRedemption, {{"24_atonement"}, {"7_life_surge", 1}, {"28_huge_cargo", 1},
      {"26_overgrowth_force", 1}, {"27_power_unlock", 20}, {"7_life_surge", 1},
      {"45_super_shield_discharged"}}},
    {WingType::WingOfResolution, {{"29_skywrath_blade"}, {"7_life_surge", 1}, {"1_upgrade_module", 3},
      {"26_overgrowth_force", 1}, {"27_power_unlock", 20}, {"30_ultra_shell", 15},
      {"45_super_shield_discharged"}}},
    {WingType::WingOfDestruction, {{"43_ultimate_shockwave"}, {"26_overgrowth_force", 1}, {"7_life_surge", 1},
      {"40_supply_power", 15}, {"25_magic_module", 20}, {"26_overgrowth_force", 1},
      {"45_super_shield_discharged"}}},
    {WingType::WingOfGrace, {{"48_time_snowflake_bell"}, {"7_life_surge", 1}, {"28_huge_cargo", 1},
      {"27_power_unlock", 20}, {"49_time_suspended", 2.5}, {"30_ultra_shell", 15},
      {"45_super_shield_discharged"}}},
};
// clang-format on

}  // namespace

// Keys and sprite names are plain strings, so a misspelt one still compiles; this walk looks each
// of them up.
CONTENT_CHECK {
  for (const DeviceTexts& texts : kTexts) {
    // Raised before each use, so the first entry is checked as rank 1, the same pairing that Of
    // makes when it subtracts 1.
    int rank = 0;
    for (const SkillText& text : texts.byRank) {
      // The icon follows from the skill that DeviceUpgrade names for this rank, not from the
      // entry, so a rank added to the table needs a skill there as well.
      const std::string icon =
          HangarValue::SkillSpriteName(DeviceUpgrade::SkillAt(texts.device, static_cast<Rank>(++rank)));
      if (!Assets::Exists("term", text.Term())) Log::Fault("There is no term \"{}\"", text.Term());
      if (!Assets::Exists("sprite", icon)) Log::Fault("There is no sprite \"{}\"", icon);
    }
  }
}

std::string SkillInfoDescription::Of(Device device, Rank rank) {
  // Having no wingman or no wing gets its own answer. The table has no row for either, so without
  // this line both would end in the unknown text below.
  if (device == WingmanType::None || device == WingType::None) return "None";
  const DeviceTexts* texts = std::ranges::find(kTexts, device, &DeviceTexts::device);
  // The order of the tests matters: texts may be read only once it is known not to be the end. The
  // lower bound keeps the index below from going negative. The upper one depends on the row: rank
  // 8 is within a ship's 13 entries but beyond a wing's 7.
  if (texts == std::end(kTexts) || rank < Rank::C || ToInt(rank) > std::ssize(texts->byRank))
    return fmt::format("Get{}SkillDes unknown", EnumName(device.kind));

  const SkillText& text = texts->byRank[ToInt(rank) - 1];
  // One number that goes out under three names, for wordings that count different things. Some
  // amounts are fractions, such as 2.5.
  const std::string amount = DecimalText(text.amount);
  // Lets a wording name another skill of the same device, the one at rank C or at rank S.
  const auto skillOf = [device](Rank source) {
    return HangarValue::SkillNames(DeviceUpgrade::SkillAt(device, source));
  };
  // All six values go to each term, whichever of them its wording uses, so no case per skill is
  // needed. For kRevenge, second_number is made from 5 and the other three numbers from 20; for
  // 2_heavy_shell with 15, all four are made from 15.
  return Localize(text.Term(), {{"second_number", DecimalText(text.seconds)},
                                {"percent_number", amount},
                                {"life_number", amount},
                                {"skill_number", amount},
                                {"active_skill", skillOf(Rank::C)},
                                {"extra_gun", skillOf(Rank::S)}});
}

}  // namespace korvane
