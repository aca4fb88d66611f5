// A reward row of the events that pay for what was collected in all: the accumulation event's rows and the
// rotating event's medal thresholds. Its Claim button grants the row once, when the total has reached it;
// claiming spends nothing.
#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {

class ElementAccumulated : public Component {
 public:
  NESTED_ENUM(EventType, NormalEvent, RotateEvent);

  static void Describe(Schema<ElementAccumulated>& s);

  void CreateItemNormalEvent(const std::string& name, int amount, int requirementValue,
                             const std::string& resource, int row);
  void CreateItemRotateEvent(const std::string& name, int amount, int requirementValue, int row);
  void OnClickBtnClaim();
  void UpdateBtnClaimUINormalEvent();
  void UpdateBtnClaimUIRotateEvent();

  // Whether row `row` (from 0) of the event has been claimed.
  static bool IsClaimed(EventType type, const std::string& resource, int row);

 private:
  void Fill(const std::string& name, int amount, int requirementValue);
  void ShowClaimed(bool claimed);

  EventType eventType = EventType::NormalEvent;
  Ref<Image> sRewardIcon;
  Ref<Image> sMedal;
  std::string rewardName;
  Ref<Label> lRewardAmount;
  int rewardAmount = 0;
  Ref<Label> lRequirement;
  int requirement = 0;
  Ref<Label> lClaim;
  Ref<Image> sBtnClaim;
  std::string resourceName;
  int index = 0;
};

}  // namespace korvane
