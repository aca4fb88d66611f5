// Tells the player what has just been received. It grants nothing: the caller does, and then fills a slot.
//
//   const Ref<PopupItemReward> popup = PopupItemReward::Open(2);
//   GameContext::AddGiftToPlayer(...);
//   popup->ShowLastGift(1);
#pragma once

#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/game_context.h"
#include "core/prelude.h"
#include "core/rewards/item_reward_show.h"

namespace engine {
class AlphaTween;
class Image;
class PositionTween;
}  // namespace engine

namespace korvane {

class PopupItemReward : public Component {
 public:
  using Kind = GameContext::TypeItemInPopupItemReward;

  static void Describe(Schema<PopupItemReward>& s);

  // Shows the scene's popup with that many slots.
  static Ref<PopupItemReward> Open(int totalItem);
  // An unknown kind leaves the sprite as it is.
  static void SetItemSprite(Kind typeItem, Ref<Image> sItem);

  void ShowListItem(int totalItem);
  // Slots count from 1.
  void ShowOneItem(int indexItem, Kind typeItem, int numItem);
  // What GameContext::AddGiftToPlayer granted last.
  void ShowLastGift(int indexItem);
  void Btn_Clamp();

  void OnFrame() override;

 private:
  Ref<AlphaTween> tweenAlphaAllItem;
  Ref<PositionTween> tweenPositionAllItem;
  std::vector<Ref<ItemRewardShow>> listRateItemDrop;
  BackKey backKey{BackKey::kMenuLockSeconds, BackKey::Trigger::Pressed};
};

}  // namespace korvane
