// The three packs of the three-pack popup, one tab each: the starter pack (sold once, gold, gems, a ship and
// a drone), the premium pack (a week of benefits) and the VIP pack (sold once, a late ship, a wing, energy
// and gold). Each grant is also what a late delivery and the advert panel run.
#pragma once

#include <string>

#include "core/singleton.h"

namespace engine {
class FrameAnimation;
class Label;
}  // namespace engine

namespace korvane {

class CountdownLabel;
class DeviceAnimations;
class StarterPackItem;

class PopupStarterPack : public Singleton<PopupStarterPack> {
 public:
  static constexpr char kProduct[] = "inapp_starterpack_v2";

  static void Describe(Schema<PopupStarterPack>& s);
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void Btn_BuyStarterPack();
  void OnClickButtonWatchAds();
  void Btn_Back();
  bool OnPurchaseSuccessed(const std::string& productName);
  // The grant and what the tab shows of it.
  void CallBackBuyPack();
  // Gives the reward text.
  static std::string Grant();
  // Whether the pack is for sale, and so earned with videos too.
  static bool IsOnOffer();

 private:
  std::string GetProductUse();
  void GetItemSale();

  Ref<Object> panelWatchAdsBuyPack;
  Ref<Object> btnWatchAds;
  Ref<Object> btnBuyPack;
  Ref<StarterPackItem> aircraftItem;
  Ref<Object> aircraftCardItem;
  Ref<StarterPackItem> droneItem;
  Ref<Object> droneCardItem;
  Ref<Label> lPrice_BeforeSale;
  Ref<Label> lPrice_StartPack;
  Ref<Label> discountPercent;
  Ref<Label> lAircraft;
  Ref<Label> lDrone;
  bool isClickBtnPurchase = false;
  std::string productIapUse = kProduct;
};

class PopupPremiumPack : public Singleton<PopupPremiumPack> {
 public:
  static constexpr char kProduct[] = "inapp_premiumpack";

  static void Describe(Schema<PopupPremiumPack>& s);
  static bool IsPurchased();
  static bool IsOnOffer();
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void Btn_BuyPremiumPack();
  void OnClickButtonWatchAds();
  void OnClickButtonPremiumPack();
  void OnClickButtonBack();
  void ResetPurchase();
  bool OnPurchaseSuccessed(const std::string& productName);
  void CallBackBuyPack();
  // Its Buy while the pack is for sale, or the days that it still runs.
  void ShowOffer();
  static std::string Grant();
  // The pack's days are over: it can be bought again, and the server has the save that says so.
  static void Expire();

 private:
  void StartCountdown();

  Ref<Object> panelWatchAdsBuyPack;
  Ref<Object> btnWatchAds;
  Ref<Object> btnBuyPack;
  Ref<Object> popupPremiumPack;
  Ref<Label> lPrice_BeforeSale;
  Ref<Label> lPrice_PremiumPack;
  Ref<CountdownLabel> countdownTimeText;
  bool isClickBtnPurchase = false;
};

class PopupVipPack : public Singleton<PopupVipPack> {
 public:
  static void Describe(Schema<PopupVipPack>& s);
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void Btn_BuyVipPack();
  void OnClickButtonWatchAds();
  void Btn_Back();
  bool OnPurchaseSuccessed(const std::string& productName);
  void CallBackBuyPack();
  static std::string Grant();
  static bool IsOnOffer();
  // The ship and the wing that the pack brings, or their cards where the saved game owns them.
  void ShowOffer() { Get_AircraftWingman_Sale(); }

 private:
  void DelayGetLocalizeData();
  void GetProductUse();
  void Get_AircraftWingman_Sale();

  Ref<Object> panelWatchAdsBuyPack;
  Ref<Object> btnWatchAds;
  Ref<FrameAnimation> animAircraftSale;
  Ref<DeviceAnimations> animWingmanSale;
  Ref<Label> lAircraftSale;
  Ref<Label> lWingSale;
  Ref<Object> sCardWing;
  Ref<Object> sCardWingman;
  Ref<Label> lPrice_BeforeSale;
  Ref<Label> lPrice_VipPack;
  Ref<Label> lPrice_BeforeSale_Sever;
  Ref<Label> lPrice_VipPack_Sever;
  Ref<Label> lPrice_VipPack_Sale;
  Ref<Label> discountPercent;
  Ref<Object> objButton20Usd;
  Ref<Object> objButtonSale15Usd;
  Ref<Label> lVipPoint;
  Ref<Label> lBuyMessage;
  Ref<Label> lAircraftLevel;
  Ref<Label> lWingLevel;
  bool isClickBtnPurchase = false;
  std::string productIapUse = "inapp_vippack_sale_lv2";
};

}  // namespace korvane
