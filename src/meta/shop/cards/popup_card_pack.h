// Two offers of cards outside the shop: a pack of one ship's cards with gems, which the server pushes and
// which stays on sale for a day, and a teaser that points to where cards are found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/popups/popup_key.h"
#include "core/device_types.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class CountdownLabel;

struct CardPackTier {
  static void Describe(Schema<CardPackTier>& s);

  // Also the VIP points shown.
  int price = 0;
  int cards = 0;
  int gems = 0;
};

class PopupCardPack : public Component, public OpensWith<int, int> {
 public:
  static void Describe(Schema<PopupCardPack>& s);

  // Puts a pack on sale. Ship 0 stands for general cards.
  void GetDataServer(int typePrice, int indexAircraft);
  void OpenWith(const int& typePrice, const int& indexAircraft) override {
    GetDataServer(typePrice, indexAircraft);
  }
  void Btn_InApp_CardPack();
  void Btn_Back();

  void OnEnabled() override;
  void OnDisabled() override;
  // A late delivery's grant: cards of the ship in the payload, and gems. Nothing for another payload.
  static std::optional<std::string> GrantPayload(const std::string& payload);

 private:
  bool OnPurchaseSuccessed(const std::string& productName);
  std::string Product() const;
  void SetDataStart();
  const CardPackTier& Tier() const;

  // The first also serves a price that none has.
  std::vector<CardPackTier> tiers;
  Ref<Label> lNameCardGet;
  Ref<Label> lnumCardGet;
  Ref<Image> sCardGet;
  Ref<Label> lnumGemGet;
  Ref<Label> lnumVipPoint;
  Ref<Object> btnBuyObj;
  Ref<CountdownLabel> lCountdownPopupCardPack;
};

// A panel of the three-pack popup.
class PopupCardPurchase : public Component {
 public:
  static void Describe(Schema<PopupCardPurchase>& s);

  void OnClickBtnOpen();
  void OnClickBtnBuy();

  void OnCreated() override;

 private:
  Ref<Label> lUnlock;
};

}  // namespace korvane
