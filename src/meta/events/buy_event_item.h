// Event items and medals for money: each button sells one store product and grants what it carries. The
// purchase keeps that grant as its note, so a purchase that no button is left to take, after a kill, still
// grants the same, and once.
#pragma once

#include <optional>
#include <string>

#include "core/back_key.h"
#include "core/prelude.h"
#include "core/save/event_types.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {

class BuyEventItemByDollar : public Component {
 public:
  NESTED_ENUM(EventType, NormalEvent, RotateEvent);
  NESTED_ENUM(BuyType, EventResource, Item);
  NESTED_ENUM(InappDollarPack, None = 0, Dollar_1 = 1, Dollar_2 = 2, Dollar_5 = 5, Dollar_10 = 10,
              Dollar_15 = 15, Dollar_20 = 20, Dollar_50 = 50, Dollar_100 = 100);

  static void Describe(Schema<BuyEventItemByDollar>& s);

  // The received text for a purchase whose note is one of these buttons' grants; nothing for another note.
  static std::optional<std::string> GrantNote(const std::string& note);

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnClickBtnBuy();

  // Which of the fields apply to the button.
  bool IsRotateEvent() const { return eventType == EventType::RotateEvent; }
  bool IsNormalEvent() const { return eventType == EventType::NormalEvent; }
  bool IsEventBuyType() const { return IsNormalEvent() && buyType == BuyType::EventResource; }
  bool IsItemBuyType() const { return IsNormalEvent() && buyType == BuyType::Item; }

 private:
  bool OnBuySuccessed(const std::string& product);
  // The labels of the amount and of the pack's VIP points.
  void OnChangeItemAmount();
  void OnChangeInappDollarPack();
  std::string Note() const;
  int BuyerId() const;

  EventType eventType = EventType::NormalEvent;
  Ref<Image> sMedal;
  BuyType buyType = BuyType::EventResource;
  EventItemType eventItemType = EventItemType::Accumulated_2_2020;
  std::string buyItemType;  // With BuyType::Item, the item: only Energy is granted.
  InappDollarPack inappDollarPack = InappDollarPack::Dollar_1;
  Ref<Label> lItemAmount;
  Ref<Label> lVip;
  Ref<Label> lPrice;
  int targetItemAmount = 0;
  std::string productname;
};

class PopupBuyEventItem : public Component {
 public:
  static void Describe(Schema<PopupBuyEventItem>& s);

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnClickBtnBack();

 private:
  void ShowTotal();

  BackKey backKey{BackKey::kMenuLockSeconds, BackKey::Trigger::Pressed};

  EventItemType eventItemType = EventItemType::Accumulated_2_2020;
  Ref<Label> lTitle;
  Ref<Label> lTotalItem;
};

}  // namespace korvane
