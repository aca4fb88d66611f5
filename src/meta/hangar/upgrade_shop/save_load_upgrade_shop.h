// A copy of the older upgrade shop's structure that content gives, with look-ups by item, type and level. A
// look-up that finds nothing repeats the last answer of its kind.
#pragma once

#include "core/persistent_singleton.h"

namespace korvane {

struct OneLevelKeyValue {
  static void Describe(Schema<OneLevelKeyValue>& s);

  int indexLevel = 0;
  int price = 0;
  int value = 0;
};

struct TypeUpgradeInItem {
  static void Describe(Schema<TypeUpgradeInItem>& s);

  std::string nameTypeUpgradeItem;
  int totalLevel = 0;
  std::vector<OneLevelKeyValue> listLevelKeyValue;
};

struct ItemUpgrade {
  static void Describe(Schema<ItemUpgrade>& s);

  std::string nameItem;
  std::vector<TypeUpgradeInItem> listTypeUpgradeInItem;
};

class SaveLoadUpgradeShop : public PersistentSingleton<SaveLoadUpgradeShop> {
 public:
  static void Describe(Schema<SaveLoadUpgradeShop>& s);

  const std::vector<ItemUpgrade>& GetData() const { return listItemUpgrade; }
  int LoadPriceData(std::string_view item, std::string_view type, int level);
  int LoadValueData(std::string_view item, std::string_view type, int level);
  int LoadTotalLevelData(std::string_view item, std::string_view type);

 private:
  std::vector<TypeUpgradeInItem> Upgrades(std::string_view item, std::string_view type) const;
  std::optional<OneLevelKeyValue> LastLevel(std::string_view item, std::string_view type, int level) const;

  std::vector<ItemUpgrade> listItemUpgrade;
  int curPriceUse = 0;
  int curValueUse = 0;
  int curTotalLevelUse = 0;
};

}  // namespace korvane
