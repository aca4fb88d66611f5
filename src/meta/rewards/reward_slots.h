// The framed pictures in which a claim, the welcome gift or a notice shows its reward items.
#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"
#include "core/reward_item.h"

namespace engine {
class AlphaTween;
class Image;
class Label;
class PositionTween;
}  // namespace engine

namespace korvane {

class RewardSlot : public Component {
 public:
  static void Describe(Schema<RewardSlot>& s);

  // At the start of its motion, and at rest.
  void Show(ItemVolumeKorvaneMail item, bool withAmount);
  void Play();

 private:
  Ref<Image> sIcon;
  Ref<Label> lAmount;
  Ref<PositionTween> tweenPosition;
  Ref<AlphaTween> tweenAlpha;
};

class RewardSlots : public Component {
 public:
  using AmountRule = bool (*)(int key);

  static void Describe(Schema<RewardSlots>& s);

  // As many as there are slots: one centred row of up to five, or else rows of five.
  void Show(std::span<const ItemVolumeKorvaneMail> items, AmountRule showsAmount);
  void Play();

 private:
  std::vector<Ref<RewardSlot>> listRewardParticle;
};

}  // namespace korvane
