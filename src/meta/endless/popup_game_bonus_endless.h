// The choice of a talent during an endless run. Three cards rise and are turned over; the game stands still
// until one has been taken, and the ship is then safe for a moment.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "meta/endless/talents.h"

namespace engine {
class Animator;
class Image;
class Label;
}  // namespace engine

namespace korvane {

class PopupGameBonusEndless;

class ItemBonusEndless : public Component {
 public:
  static void Describe(Schema<ItemBonusEndless>& s);

  void LoadFxStart();
  void SetDataItemBonusEndless(int talent);
  void Revert();
  void ClickItemBonus();

 private:
  Ref<Animator> skeletonAnimation;
  Ref<Object> face;
  Ref<Object> back;
  Ref<Image> uiSpriteIcon;
  Ref<Label> uiLabelTitle;
  Ref<Label> uILabelDescereption;
  int index = 0;
};

class PopupGameBonusEndless : public Component {
 public:
  static void Describe(Schema<PopupGameBonusEndless>& s);

  // Once for each offer, and only when the cards can be read.
  void Choose(int talent);

  void OnEnabled() override;
  void OnFrame() override;

 private:
  enum class Stage { Dealing, Choosing, Closing };

  Routine Offer();
  Routine RevertItemBonus();

  std::vector<Ref<ItemBonusEndless>> itemBonus;
  Ref<Object> fead;
  TalentsTaken taken;
  Stage stage = Stage::Dealing;
};

}  // namespace korvane
