// The gold and gem panels of the shop: six packs each, and on the gold panel the infinity pack. The
// server's settings decide their order and which of them grant double; a purchase grants what the panel
// showed when it was last refreshed.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/save/wallet.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// One pack's row: its card, doubling badge, titles, amount and price.
class IapPackRow : public Component {
 public:
  static void Describe(Schema<IapPackRow>& s);
  void Btn_Buy();

  int pack = 1;
  Ref<Image> sBgPack;
  Ref<Object> titleOrigiObj;
  Ref<Object> titleOneTimeObj;
  Ref<Object> saleObj;
  Ref<Label> lAmount;
  Ref<Label> lPrice;
  int numSaleUse = 0;  // What the next purchase grants.
};

class PopupIAP : public Component {
 public:
  static void Describe(Schema<PopupIAP>& s);

  void OnCreated() override;
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void SetSalePackStart();
  void Buy(const IapPackRow& row);
  void Btn_InApp_InfinityPack();
  bool OnPurchaseSuccessed(const std::string& productName);

 protected:
  BuyType currency = BuyType::Gold;

 private:
  void SetTextPrice();
  void SortItemBySever();
  void SetSaleAllPack();
  void SetListPackX2FirstBuy();
  void SetDataBuyOneTime();
  void Show(IapPackRow& row, bool isDoubled, bool isFirstPurchase);
  void ShowNotifiComplete(const std::string& received);

  std::vector<Ref<IapPackRow>> listPackIAP;
  std::vector<Vec2> listPosOrigi;
  Ref<Object> objInfinityPack;
  Ref<Label> lPrice_InfinityPack;
  Ref<Label> lAmount_InfinityPack;
};

// The gem panel: the same, with gems and no infinity pack.
class PopupIAPGem : public PopupIAP {
 public:
  static void Describe(Schema<PopupIAPGem>& s);
  PopupIAPGem() { currency = BuyType::Gem; }
};

}  // namespace korvane
