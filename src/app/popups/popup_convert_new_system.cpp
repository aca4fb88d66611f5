/*
 * Adds up the worth of old shop upgrades and secondary weapons, takes them out of the save, and
 * shows the two totals. NeedShowPopup tells whether there is anything to convert, ShowPopup does
 * the conversion and opens the panel, and OnClickBtnConfirm records that it is done. BonusGemPower
 * feeds a separate pair of totals that this popup does not display.
 */
#include "app/popups/popup_convert_new_system.h"

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/weapon_sheets.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

// The pair names both the saved level and the price list: "Laser" and "Power" lead to the sheet
// "LaserPowerPrice".
struct UpgradeLine {
  int Level() const { return CacheGame::GetCurrentLvShopUpgrade(item, kind); }

  std::string_view item;
  std::string_view kind;
};

constexpr UpgradeLine kUpgradeLines[] = {
    {"MainWeapon", "Speed"}, {"Life", "Quantity"},        {"Missile", "Power"}, {"WindSlash", "Power"},
    {"Gold", "DropChance"},  {"SuperWeapon", "Duration"}, {"Laser", "Power"},   {"SecondaryWeapon", "Power"}};

struct WeaponRefund {
  bool IsOwned() const { return CacheGame::GetSecondaryWeaponIsUnlocked(weapon) != 0; }

  int weapon;
  int gold;
  int gems;
};

// Weapon id, then gold, then gems: owning weapons 1 and 2 gives 30000 gold and 800 gems.
constexpr WeaponRefund kWeaponRefunds[] = {{1, 20000, 0}, {2, 10000, 800}, {3, 30000, 0}, {4, 15000, 1200}};

struct PowerBonus {
  int gold;
  int gems;
};

constexpr int kLevelsInABonusStep = 10;
constexpr PowerBonus kPowerBonuses[] = {
    {35000, 100}, {100000, 250}, {350000, 450}, {850000, 1000}, {850000, 1500}};

int PaidFor(const UpgradeLine& line) {
  const auto& prices = ShopUpgradeSheet::Get(fmt::format("{}{}Price", line.item, line.kind)).list_PriceValue;
  int paid = 0;
  // The second condition keeps a saved level beyond the end of the price list from reading past
  // it.
  for (int level = 0; level <= line.Level() && level < std::ssize(prices); ++level)
    paid += static_cast<int>(prices[level]);
  return paid;
}

}  // namespace

void PopupConvertNewSystem::Describe(Schema<PopupConvertNewSystem>& s) {
  s.Base<Component>().Fields(FIELD(lGoldNumber).Required(), FIELD(lGemNumber).Required(),
                             FIELD(popupConvert).Required());
  s.Operations(OP(ShowPopup), OP(OnClickBtnConfirm), OP(BonusGemPower));
}
REGISTER_COMPONENT(PopupConvertNewSystem);

bool PopupConvertNewSystem::NeedShowPopup() {
  // Once confirmed, the popup is not needed again, whatever the save holds.
  if (SornCacheGame::IsAlreadyDataConverted1()) return false;
  return std::ranges::any_of(kUpgradeLines, [](const UpgradeLine& line) { return line.Level() >= 1; }) ||
         std::ranges::any_of(kWeaponRefunds, &WeaponRefund::IsOwned);
}

void PopupConvertNewSystem::ShowPopup() {
  // Both steps must run before the labels are set, as they fill the totals that the labels show.
  TakeBackUpgrades();
  TakeBackSecondaryWeapons();
  lGoldNumber->SetText(GameContext::FormatNumber(numCoin));
  lGemNumber->SetText(GameContext::FormatNumber(numGem));
  popupConvert->SetActive(true);
}

void PopupConvertNewSystem::TakeBackUpgrades() {
  for (const UpgradeLine& line : kUpgradeLines) {
    // The price is worked out from the saved level, so it has to be read before the next line
    // resets that level to 0.
    numCoin += PaidFor(line);
    CacheGame::SetCurrentLvShopUpgrade(line.item, line.kind, 0);
  }
}

void PopupConvertNewSystem::TakeBackSecondaryWeapons() {
  for (const WeaponRefund& refund : kWeaponRefunds) {
    if (!refund.IsOwned()) continue;
    numCoin += refund.gold;
    numGem += refund.gems;
    // Locking the weapon again means that a second pass does not count it twice.
    CacheGame::SetSecondaryWeaponIsUnlocked(refund.weapon, 0);
  }
}

void PopupConvertNewSystem::OnClickBtnConfirm() {
  SornCacheGame::SetAlreadyDataConverted1();
  popupConvert->SetActive(false);
}

void PopupConvertNewSystem::BonusGemPower(int aircraftPowerLevel) {
  // Level 25 gives step 2, so 350000 gold and 450 gems. Levels from 40 up share the last step, and
  // a negative level falls to step 0.
  const int step = std::clamp<int>(aircraftPowerLevel / kLevelsInABonusStep, 0, std::size(kPowerBonuses) - 1);
  // The totals grow with each call, so call this once for each ship.
  numCoinPower += kPowerBonuses[step].gold;
  numGemPower += kPowerBonuses[step].gems;
}

}  // namespace korvane
