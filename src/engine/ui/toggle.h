// A button that is on or off: a switch, a check box or, as a radio among its siblings, a tab.
#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace engine {

class Toggle : public Button {
 public:
  static void Describe(Schema<Toggle>& s);

  bool IsOn() const { return on; }
  // Raises onChange if the state changed. Only a tap raises onClick.
  void SetOn(bool newState);

  void Click() override;
  void OnEnabled() override;

  EventList onChange;

 private:
  void SwitchOffSiblings();
  void ShowState();

  bool on = false;
  // Switching it on switches off the radios beside it, and a tap never switches it off.
  bool radio = false;
  // The toggle's own two faces.
  Ref<Object> whenOn;
  Ref<Object> whenOff;
  // Active only while it is on, such as a tab's page.
  std::vector<Ref<Object>> shows;
};

}  // namespace engine
