// CacheGame: which packs the player has bought, each 1 once bought.
#pragma once

#include "core/save/stored_value.h"

namespace korvane::save {

struct Purchases {
  // Any purchase at all.
  STORED(int, GetUsedInapp, SetUsedInapp, Scaled("DaNapTien_HayChua", "UsedInapp"));

  // Buying a pack ends its first-purchase bonus.
  STORED_FOR((int pack), int, GetInappGemOneTime, SetInappGemOneTime, Guarded({"UsedInappGemFirst", pack}));
  STORED_FOR((int pack), int, GetInappGoldOneTime, SetInappGoldOneTime,
             Guarded({"UsedInappGoldFirst", pack}));

  STORED(int, GetBuyInfinityPack, SetBuyInfinityPack, Scaled("DaNapTien_Goi_Infi", "UsedInappGoldFirstInfi"));
  STORED(int, GetPurchasedStarterPack, SetPurchasedStarterPack,
         Scaled("DaMuaGoiKhoiDau", "PurchasedStarterPack"));
  STORED(int, GetPurchasedVIPPack, SetPurchasedVIPPack, Scaled("DaMuaGoiVipThanhCong", "PurchasedVIPPack"));

  // Whether the card pack is on sale.
  STORED(int, PopupCardPackIsSelling, SetPopupCardPackIsSelling, Int("PopupCardPackIsSelling"));
};

}  // namespace korvane::save
