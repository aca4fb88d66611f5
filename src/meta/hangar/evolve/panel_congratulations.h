// The card that celebrates a new device, or a device's new rank.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

class DevicePreview;
class RankBadge;

class PanelCongratulations : public Component {
 public:
  enum class CongraType { NewItem, NewRank };

  static void Describe(Schema<PanelCongratulations>& s);

  // At the rank that the device now has.
  void ShowPanel(Device device, CongraType type);
  void OnClickBtnBack();

 private:
  Ref<DevicePreview> preview;
  Ref<RankBadge> sRank;
  Ref<Label> lName;
  Ref<Label> lMessage;
};

}  // namespace korvane
