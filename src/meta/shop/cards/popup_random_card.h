// The shop's card tab: a stock of cards for gems, which the server draws for each player and renews on a
// timer or for a price. Nothing is paid or granted until the server has agreed, and then both in one frame,
// even if the shop has been closed meanwhile.
#pragma once

#include <vector>

#include "online/protocol/random_shop_messages.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class CountdownLabel;

class ElementRandomCard : public Component {
 public:
  static void Describe(Schema<ElementRandomCard>& s);

  void CreateItem(const RandomShopItem& item);
  void OnClickBtnBuy();

 private:
  Ref<Image> sItem;
  Ref<Label> lName;
  Ref<Label> lQuantity;
  Ref<Label> lQuantitySale;
  Ref<Label> lPrice;
  Ref<Object> enableBtnBuy;
  Ref<Object> disableBtnBuy;
  Ref<Object> saleObjects;
  int id = 0;
};

class PopupRandomCard : public Component {
 public:
  static void Describe(Schema<PopupRandomCard>& s);

  void Buy(int itemId);
  void OnClickBtnReset();

  void OnCreated() override;
  void OnEnabled() override;

 private:
  void AskForStock();
  void OnStock(const SCMyRandomShop& answer);
  void OnReset(const SCRandomShopReset& answer);
  void OnBought(const SCRandomShopBuyItem& answer);
  void TakeStock(const RandomShop& stock);
  void ShowItems();
  RandomShopItem* FindItem(int itemId);

  std::vector<Ref<ElementRandomCard>> elementRandomCards;
  Ref<Label> lPriceReset;
  Ref<CountdownLabel> lResetTime;
  Ref<Object> fxLoading;
  Ref<Object> offlineNote;
  Ref<Object> canReset;
  Ref<Object> cannotReset;
  Ref<Object> showHideObjects;

  RandomShop randomShop;
};

}  // namespace korvane
