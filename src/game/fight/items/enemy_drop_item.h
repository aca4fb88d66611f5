// What an enemy, a boss or a part of one leaves behind. Its template carries the rates (extend one of
// content/templates/drops); the mode and the limits of the day and the level decide which of them count.
#pragma once

#include <string>
#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"
#include "game/fight/items/coin_mix.h"

namespace korvane {

class ItemController;

class EnemyDropItem : public Component {
 public:
  // The rows of its tables. A rate is in percent, and at most one row of a table drops.
  struct RateItemDrop {
    static void Describe(Schema<RateItemDrop>& s);

    Template itemObj;
    float rateDropItem = 0;
  };

  struct RateEngineDrop : RateItemDrop {
    static void Describe(Schema<RateEngineDrop>& s);

    EngineRarity typeEngineRarity = EngineRarity::Common;
  };

  // Everything that one death drops.
  void Drop();
  // The seasonal event's tokens, which are no part of that.
  void DropItemEvents();
  int SetStarEngineDrop() const;

  void OnStarted() override;
  static void Describe(Schema<EnemyDropItem>& s);

  // In percent.
  int rateDropCoin = 0;
  // The gold of one drop; a WorldPurse sets them for the level's world.
  int valueDropMin = 0;
  int valueDropMax = 0;
  // Its power-ups ignore the level's limit.
  bool isSpecial = false;

 private:
  void GetCoinDrop();
  // True if something dropped.
  bool GetItemDrop();
  void DropGem();
  void GetCardDrop();
  void GetEngineDrop();
  void GetItemTimer();
  void DropItemEventRotate();
  void GetItemBullet();
  void DropItemEnergy();

  bool IsPowerUpAllowed() const;
  void TellPowerUpLimit() const;
  // Too close to a side of the screen for the ship to be sure of reaching a single pickup.
  bool PosNotDropItem() const;
  Ref<ItemController> DropUnlessAtEdge(const RateItemDrop* row, float sideways = 0) const;
  Ref<ItemController> Scatter(const Template& pickup) const;
  const Template& CoinPrefab(Coin coin) const;

  Template coinCopperPrefab;
  Template coinSilverPrefab;
  Template coinGoldPrefab;
  Template coinDiamondPrefab;

  int valueDropGemMin = 0;
  int valueDropGemMax = 0;
  Template gemPrefab;

  std::vector<RateItemDrop> listRateItemDrop;
  std::vector<RateItemDrop> listRateCardDrop;
  std::vector<RateItemDrop> listRateItemBulletDrop;
  std::vector<RateItemDrop> listDataDropTimers;
  std::vector<RateEngineDrop> listRateEngineDrop;
  // An engine's star levels, each with the chance in percent of getting it or a rarer one.
  std::vector<int> arrNumberStar;
  std::vector<int> arrRateForNumberStar;

  // These two rates are per mille.
  int rateDropItemEvents = 0;
  int numItemEventDrop = 1;
  Template itemEventsPrefab;
  int rateDropItemEnergy = 0;
  Template itemEnergyPrefab;
};

// Whether the mode and the day's bound still let a fight drop gems. A drop that starts below the bound is
// whole, and counts all of its gems.
bool MayDropGems();
void CountDroppedGems(int gems);

}  // namespace korvane
