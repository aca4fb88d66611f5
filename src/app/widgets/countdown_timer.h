// Counts down, on a label, to a fixed moment of the device's clock.
#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

class CountdownTimer : public Component {
 public:
  static void Describe(Schema<CountdownTimer>& s);

  void OnEnabled() override;
  void OnDisabled() override;

  EventList OnExpired;

 private:
  Routine Countdown();

  Ref<Label> countdownLabel;
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace korvane
