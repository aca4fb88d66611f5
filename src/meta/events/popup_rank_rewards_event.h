// The event's device promotion: five rows that pay once each, for owning the promoted device, for evolving
// it to SS, SSS and X, and for bringing it to level 240. A row whose condition is not met leads to the event.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {

// A condition that stops an action, with what to tell the player when it does.
struct ConditionNotify {
  ConditionNotify(bool condition, std::string notify) : condition(condition), notify(std::move(notify)) {}
  bool Condition() const { return condition; }
  void SetCondition(bool value) { condition = value; }
  void ShowNotify(float seconds) const;

  bool condition = false;
  std::string notify;
};

// A gift of a reward row, named as the gift routine names it.
struct RewardItem {
  std::string rewardType;
  int amount = 0;

  static void Describe(Schema<RewardItem>& s);
};

class ElementClaimRewards : public Component {
 public:
  static void Describe(Schema<ElementClaimRewards>& s);

  // Each reward's cell, in order, shows what the claim grants.
  void OnCreated() override;
  void InitElement(bool isClaimed, std::function<void()> onSuccess);
  void SetTitle(const std::string& text);
  void ActiveGlow();
  void ClearListConditions() { listConditions.clear(); }
  void AddCondition(ConditionNotify condition) { listConditions.push_back(std::move(condition)); }
  void OnClickBtnClaim();

 private:
  void ShowClaimed();

  int indexClaim = 0;
  std::vector<RewardItem> rewardItems;
  Ref<Label> lClaims;
  Ref<Image> sBGButtons;
  Ref<Object> sGlow;
  Ref<Label> lTitle;
  std::function<void()> onClaimSuccessed;
  std::vector<ConditionNotify> listConditions;
};

class PopupRankRewardsEvent : public Component {
 public:
  NESTED_ENUM(DeviceType, Aircraft, Drone, Wing);
  static constexpr int NUMBER_RANK_REWARD = 5;
  static constexpr int MAX_LEVEL = 240;

  static void Describe(Schema<PopupRankRewardsEvent>& s);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnClickBtnBuy();
  void OnClickBtnBack();
  bool DisplayAircraftType() const { return deviceType == DeviceType::Aircraft; }
  bool DisplayDroneType() const { return deviceType == DeviceType::Drone; }
  bool DisplayWingType() const { return deviceType == DeviceType::Wing; }

 private:
  std::array<Ref<ElementClaimRewards>, NUMBER_RANK_REWARD> Rows() const;
  void ShowRows();
  Device Promoted() const;

  Ref<Label> lCountdown;
  Ref<Label> lUnlockEvolve;
  Ref<ElementClaimRewards> evolveRankS;
  Ref<ElementClaimRewards> evolveRankSS;
  Ref<ElementClaimRewards> evolveRankSSS;
  Ref<ElementClaimRewards> evolveRankX;
  Ref<ElementClaimRewards> maxLevel;
  DeviceType deviceType = DeviceType::Aircraft;
  AircraftTypeEnum aircraftType = AircraftTypeEnum::BataFD;
  WingmanTypeEnum droneType = WingmanTypeEnum::GatlingGun;
  WingTypeEnum wingType = WingTypeEnum::WingOfJustice;
};

}  // namespace korvane
