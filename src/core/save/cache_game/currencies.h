// CacheGame: gold, gems, energy and the consumable items. The setters refuse no total, since callers check
// prices, but none of these is ever stored below 0.
#pragma once

#include "core/save/stored_value.h"
#include "core/source_sink.h"

namespace korvane::save {

struct Currencies {
  STORED(int, GetTotalCoin, SetTotalCoinVellQO, Guarded("TongSoVangDangCo", 1000).Owned());
  STORED(int, GetTotalGem, SetTotalGemVellQO, Scaled("TongSoGemmDangCo", "TotalGemInGame", 100).Owned());
  STORED(int, GetTotalEnergy, SetTotalEnergyVellQO, Guarded("TotalEnergyInGame").Owned());
  static void SetTotalCoin(int coin, Why_SourceSink why, Where_SourceSink where, bool sendToServer);
  static void SetTotalGem(int gem, Why_SourceSink why, Where_SourceSink where);
  static void SetTotalEnergy(int energy, Why_SourceSink why, Where_SourceSink where);

  // The items owned.
  STORED(int, GetTotalItemLife, SetTotalItemLife, Scaled("Tong_So_VatPham_Mang", "TotalItemLife").Owned());
  STORED(int, GetTotalItemPowerUp, SetTotalItemPowerUp,
         Scaled("Tong_So_VatPham_SucManh", "TotalItemPowerUp").Owned());
  STORED(int, GetTotalItemActiveSkill, SetTotalItemActiveSkill,
         Scaled("Tong_So_VatPham_LamCham", "TotalItemTimeSphere").Owned());

  // The items chosen for the next level.
  STORED(int, numLifeUpUse, SetNumLifeUpUse, Int("NUM_ITEM_LIFE_USING"));
  STORED(int, numItemPowerUpUse, SetNumItemPowerUpUse, Int("NUM_ITEM_POWERUP_USING"));
  STORED(int, numUsingSkill, SetNumUsingSkill, Int("NUM_ITEM_SKILL_USING"));
};

}  // namespace korvane::save
