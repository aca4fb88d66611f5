// The three gifts for winning a level for the first time. The level-start popup previews them. In the win
// popup, enabling the pane is what grants them, so there it starts inactive.
#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class FirstRewardCell : public Component {
 public:
  static void Describe(Schema<FirstRewardCell>& s);
  void ShowGift(std::string_view giftType, int amount, bool isReceived);

 private:
  Ref<Image> sGift;
  Ref<Label> lNumGift;
  Ref<Object> sGiftDone;
};

class PaneFirstRewards : public Component {
 public:
  NESTED_ENUM(TypeShowPaneFirstRewards, PopupSelectLevel, PopupGameComplete);

  static void Describe(Schema<PaneFirstRewards>& s);

  // Of the current level, in the current difficulty.
  static bool isReceivedFirstRewards();

  void OnEnabled() override;

 private:
  std::vector<Ref<FirstRewardCell>> cells;
  TypeShowPaneFirstRewards typeShow = TypeShowPaneFirstRewards::PopupSelectLevel;
};

}  // namespace korvane
