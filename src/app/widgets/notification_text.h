// A toast: a short text that lies over the screen for a moment and then removes itself.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class NotificationText : public Component {
 public:
  // After one toast, a registry takes no other for this long.
  static constexpr float kGapSeconds = 0.36f;

  static void Describe(Schema<NotificationText>& s);
  static Ref<NotificationText> Create(Ref<Object> parent);

  // For that many real seconds. The text may hold markup.
  void ShowTextNotifiClickButton(const std::string& textNotifi, bool clickSuccess, float timeShow);

 private:
  Routine WaitForDestroy(float seconds);

  Ref<Label> lNotifiButton;
  Ref<Image> sBgNotifiButton;
};

}  // namespace korvane
