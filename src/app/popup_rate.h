// Asks the player to rate the game. Five stars lead to the store; fewer are only thanked for.
#pragma once

#include "core/prelude.h"

namespace korvane {

class PopupRate : public Component {
 public:
  static void Describe(Schema<PopupRate>& s);

  // Whether the last prompt came on today's day of the month, whatever its month.
  static bool IsTheSameDay();

  void ShowPopupRate();
  void OnClick14Stars();
  void OnClick5Stars();
  void PressButtonBack();
  void ClosePopupThanks();

 private:
  static void Rate(int stars);
  void ShowThanks(bool isShown);

  Ref<Object> question;
  Ref<Object> popupThanks;
};

}  // namespace korvane
