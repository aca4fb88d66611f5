// A toast: a short text that lies over the screen for a moment and then removes itself. It lies at the top,
// or lower where it would hide there a control of a popup that the player must reach to go on.
#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/ui/screen_reader.h"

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

  void OnLateFrame() override;

  // A toast over a control hides it where it covers the point that a touch would reach, or a quarter of what
  // of it shows.
  static bool Hides(const Rect& toast, const ScreenReader::Tappable& control);

 private:
  // At the top, or lower where it would hide there a control of a popup, its text at the least size if need
  // be; unseen while every place would hide one, until a place clears.
  void Place();
  Routine WaitForDestroy(float seconds);

  Ref<Label> lNotifiButton;
  Ref<Image> sBgNotifiButton;
  // Of the toast as it was made: a one-line toast's height, its top on the screen and its text's size.
  float oneLine = 0;
  float top = 0;
  int fontSize = 0;
  bool shown = false;
  // That the text was written in.
  std::string language;
};

}  // namespace korvane
