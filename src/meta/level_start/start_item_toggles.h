// The three buttons, in every level-start popup, that take a power-up, a skill charge and a life from stock
// into the level. A choice is stored, and stays until the player clears it or the stock runs out. The
// template is level_start/item_toggles; a play button only has to call SpendChosen.
#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "kit/delay.h"

namespace engine {
class FrameAnimation;
class Image;
class Label;
}  // namespace engine

namespace korvane {

class StartItemToggles : public Component {
 public:
  static void Describe(Schema<StartItemToggles>& s);

  static void SpendChosen();
  // Clears the choice of an item that is out of stock, also where the buttons are not shown.
  static void DropChosenOutOfStock();

  void SetDataItemStart();
  void Button_UseItemPowerUp() { Toggle(0); }
  void Button_UseItemSkill() { Toggle(1); }
  void Button_UseItemLife() { Toggle(2); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Toggle(int index);
  void DrawButton(int index);
  void ShowNotifiClickUseItem(std::string_view text);

  // Each has an Image and its FrameAnimation, with a count below it.
  std::vector<Ref<Object>> buttons;
  Ref<Label> labelNotifiClickItem;
  DisposableCoroutine hidingNotice;
};

}  // namespace korvane
