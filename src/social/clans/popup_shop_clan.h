// The clan shop: nine offers that the server holds for the player, paid in clan medals, which refresh by
// themselves after a countdown and, a few times a day, on demand for a price. The bought item is granted
// by the purchase's answer handler, whether or not this popup is still open.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "online/protocol/shop_messages.h"

namespace engine {
class Image;
class Label;
struct Message;
}  // namespace engine

namespace korvane {

// One offer's slot: its picture, quantity and price or sold-out mark.
class ItemShopClan : public Component {
 public:
  static void Describe(Schema<ItemShopClan>& s);

  void Show(const ShopItem& item, int slot);
  void Buy();

 private:
  int slot = 0;
  Ref<Image> sItem;
  Ref<Label> lQuantity;
  Ref<Image> sQuantity;
  Ref<Image> sBackgroundPrice;
  Ref<Label> lPrice;
  Ref<Label> lPriceSoldOut;
  Ref<Image> sPrice;
};

class PopupShopClan : public Component {
 public:
  static constexpr const char* CARD = "icon_aircraft_Pieces";
  static constexpr const char* ENERGY = "Icon_enegy1";
  static constexpr const char* BTN_RED = "IAP_btn_dollar";
  static constexpr const char* BTN_GREY = "IAP_btn_dollar_d";
  static constexpr int SLOTS = 9;

  static void Describe(Schema<PopupShopClan>& s);

  void BuyItem(int slot);
  void ButtonReset();
  void ButtonClose();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void AskForShop();
  void OnMyShop(const SCMyShop& answer);
  void OnShopBuyItem(const SCShopBuyItem& answer);
  void OnShopReset(const SCShopReset& answer);
  void TakeShop(const Shop& shop);
  void ReloadShop(const Shop& shop);
  Routine CountDown(int64_t remaining);
  void ShowTime(int64_t seconds);
  void Toast(const std::string& text, bool success = false);

  Ref<Label> lMedalTop;
  Ref<Label> lResetTime;
  Ref<Label> lPriceReset;
  Ref<Label> lButtonReset;
  Ref<Image> sButtonResetPrice;
  std::vector<Ref<ItemShopClan>> slots;
  std::optional<Shop> m_shop;
  int shopResetPrice = 0;
  std::optional<float> captionBesidePrice;  // The reset caption's place as authored.
};

}  // namespace korvane
