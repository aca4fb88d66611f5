/*
 * Answers questions on price, value and level count by scanning a nested list that content fills
 * through the schema: items hold upgrade types, and types hold levels. The look-ups all start from
 * Upgrades, which gathers the types that match both names exactly. The three public ones each keep
 * their last hit in a member of their own, so a miss in one kind leaves the other two answers
 * alone.
 */
#include "meta/hangar/upgrade_shop/save_load_upgrade_shop.h"

#include "engine/content/schema.h"

namespace korvane {

void OneLevelKeyValue::Describe(Schema<OneLevelKeyValue>& s) {
  s.Fields(FIELD(indexLevel), FIELD(price), FIELD(value));
}

void TypeUpgradeInItem::Describe(Schema<TypeUpgradeInItem>& s) {
  s.Fields(FIELD(nameTypeUpgradeItem), FIELD(totalLevel), FIELD(listLevelKeyValue));
}

void ItemUpgrade::Describe(Schema<ItemUpgrade>& s) {
  s.Fields(FIELD(nameItem), FIELD(listTypeUpgradeInItem));
}

void SaveLoadUpgradeShop::Describe(Schema<SaveLoadUpgradeShop>& s) {
  s.Base<Component>().Fields(FIELD(listItemUpgrade));
}
REGISTER_COMPONENT(SaveLoadUpgradeShop);

// Gives copies, level lists included. Entries that share both names are all kept, in content
// order, and the callers rely on that order.
std::vector<TypeUpgradeInItem> SaveLoadUpgradeShop::Upgrades(std::string_view item,
                                                             std::string_view type) const {
  std::vector<TypeUpgradeInItem> found;
  for (const ItemUpgrade& listed : listItemUpgrade) {
    for (const TypeUpgradeInItem& upgrade : listed.listTypeUpgradeInItem) {
      if (listed.nameItem == item && upgrade.nameTypeUpgradeItem == type) found.push_back(upgrade);
    }
  }
  return found;
}

std::optional<OneLevelKeyValue> SaveLoadUpgradeShop::LastLevel(std::string_view item, std::string_view type,
                                                               int level) const {
  std::optional<OneLevelKeyValue> found;
  for (const TypeUpgradeInItem& upgrade : Upgrades(item, type)) {
    for (const OneLevelKeyValue& listed : upgrade.listLevelKeyValue) {
      // The scan goes on after a match, so the last duplicate wins: with level 3 listed at 100 and
      // again at 150, the answer is 150.
      if (listed.indexLevel == level) found = listed;
    }
  }
  return found;
}

int SaveLoadUpgradeShop::LoadPriceData(std::string_view item, std::string_view type, int level) {
  // Before the first hit a miss gives 0; after a hit of 300 it gives 300, and the caller can't
  // tell the two cases apart.
  if (const auto found = LastLevel(item, type, level)) curPriceUse = found->price;
  return curPriceUse;
}

int SaveLoadUpgradeShop::LoadValueData(std::string_view item, std::string_view type, int level) {
  if (const auto found = LastLevel(item, type, level)) curValueUse = found->value;
  return curValueUse;
}

int SaveLoadUpgradeShop::LoadTotalLevelData(std::string_view item, std::string_view type) {
  // The total is the number that content states, not the length of the level list.
  if (const auto found = Upgrades(item, type); !found.empty()) curTotalLevelUse = found.back().totalLevel;
  return curTotalLevelUse;
}

}  // namespace korvane
