// Shows a device before and after its next rank, what that rank brings and what it costs in cards and gems,
// and evolves it.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class CardBar;
class DevicePreview;
class ElementItemInfo;
class PanelCongratulations;
class RankBadge;

class PanelEvolve : public Component {
 public:
  static void Describe(Schema<PanelEvolve>& s);

  // For a device below its top rank.
  void ShowPanel(Device toEvolve);
  // A copy of the saved game taken while it shows, over which the page shows this device.
  void TakeCopy(Device shown);
  void OnClickBtnEvolve();
  void OnClickBtnBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowGains();
  void ShowPrice();

  Ref<PanelCongratulations> panelCongratulations;
  Ref<DevicePreview> lowerPreview;
  Ref<DevicePreview> higherPreview;
  Ref<RankBadge> sLowerRank;
  Ref<RankBadge> sHigherRank;

  Ref<Image> sPassiveSkill;
  Ref<Object> sSilver;
  Ref<Label> lPassiveName;
  Ref<Label> lPassiveDes;
  Ref<Label> lMaxlevel;

  Ref<CardBar> cardBar;
  Ref<ElementItemInfo> specificCardInfo;
  Ref<ElementItemInfo> generalCardInfo;
  Ref<Label> lNeedMoreCard;
  Ref<Label> lNeedMoreGem;
  Ref<Object> exclamationMark;
  Ref<Label> lEvolveCost;
  Ref<Image> sBtnEvolveBG;
  Ref<Object> sRedDot;

  Device device = AircraftTypeEnum::BataFD;
};

}  // namespace korvane
