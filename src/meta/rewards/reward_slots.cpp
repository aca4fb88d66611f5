/*
 * Lays out reward items in a fixed set of slots and runs their entrance motion. RewardSlots::Show
 * gives each item a slot, places and scales it, and hides the slots left over; each slot then sets
 * its icon and amount and holds its tweens at their start. Play is a separate, later call that
 * sets the visible slots moving.
 */
#include "meta/rewards/reward_slots.h"

#include "core/save/bounded_sum.h"
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/catalog/reward_catalog.h"

namespace korvane {
namespace {

constexpr int kColumns = 5;
constexpr float kWidePitch = 150;
constexpr float kNarrowPitch = 125;
constexpr float kRowPitch = 100;
constexpr float kFirstOfTwoRows = 80;
constexpr float kFirstOfManyRows = 140;

constexpr char kUnknownIcon[] = "Item_empty";
USES_ASSETS("sprite", kUnknownIcon);

struct Place {
  Vec2 position;
  float pitch;
};

// Up to five items make one centred row: three stand at x -150, 0 and 150, while five close up to
// a pitch of 125. More make rows of five, the last filled from the left: item 6 of 7 stands at x
// 125 * (1 - 2) = -125, y 80 - 100 = -20. The pitch returned there is the row pitch, so that the
// slots shrink to fit the height. A count of zero must not come here.
Place PlaceOf(int index, int count) {
  const int columns = std::min(count, kColumns);
  const float pitch = columns < kColumns ? kWidePitch : kNarrowPitch;
  const float x = pitch * (index % kColumns - (columns - 1) / 2.f);
  if (count <= kColumns) return {{x, 0}, pitch};
  const float top = count > 2 * kColumns ? kFirstOfManyRows : kFirstOfTwoRows;
  return {{x, top - kRowPitch * (index / kColumns)}, kRowPitch};
}

std::string IconOf(ItemVolumeKorvaneMail item) {
  const Reward* reward = RewardCatalog::FindKey(item.key);
  if (!reward || reward->goods != Reward::Goods::Device)
    return KorvaneMail::GetSpriteName(item.key, item.value).Sprite();
  // A device item's value counts types from zero, so value 0 means type 1. A value below zero ends
  // at the placeholder icon.
  const Device device{reward->device.kind, BoundedSum(item.value, 1)};
  if (device.type < 1 || !RewardCatalog::FindCards(device)) return kUnknownIcon;
  return HangarValue::DeviceIconSpriteName(device, static_cast<int>(Rank::C));
}

// Disabled as well as reset, so that the slot waits at the start of its motion until Play restarts
// it.
void Rewind(TweenComponent& tween) {
  tween.ResetToBeginning();
  tween.SetEnabled(false);
}

}  // namespace

void RewardSlot::Describe(Schema<RewardSlot>& s) {
  s.Base<Component>().Fields(FIELD(sIcon).Required(), FIELD(lAmount).Required(),
                             FIELD(tweenPosition).Required(), FIELD(tweenAlpha).Required());
}
REGISTER_COMPONENT(RewardSlot);

void RewardSlot::Show(ItemVolumeKorvaneMail item, bool withAmount) {
  sIcon->SetForeignSprite(IconOf(item), kUnknownIcon);
  lAmount->object->SetActive(withAmount);
  lAmount->SetText(GameContext::FormatNumber(item.value));
  Rewind(*tweenPosition);
  Rewind(*tweenAlpha);
}

void RewardSlot::Play() {
  tweenPosition->Restart();
  tweenAlpha->Restart();
}

void RewardSlots::Describe(Schema<RewardSlots>& s) {
  s.Base<Component>().Fields(FIELD(listRewardParticle).Required());
}
REGISTER_COMPONENT(RewardSlots);

void RewardSlots::Show(std::span<const ItemVolumeKorvaneMail> items, AmountRule showsAmount) {
  // Items beyond the number of slots are not shown.
  const int count = static_cast<int>(std::min(items.size(), listRewardParticle.size()));
  for (int i = 0; i < std::ssize(listRewardParticle); ++i) {
    const Ref<RewardSlot> slot = listRewardParticle[i];
    // The loop runs over every slot, not just the filled ones, so that a shorter list hides what a
    // longer one left.
    slot->object->SetActive(i < count);
    if (i >= count) continue;
    const Place place = PlaceOf(i, count);
    slot->object->SetLocalPosition(Vec3{place.position, 0});
    // The slot's art is at full size at the wide pitch: 125 gives a scale of about 0.83, and 100
    // about 0.67.
    slot->object->SetLocalScale(Vec3{place.pitch / kWidePitch});
    slot->Show(items[i], showsAmount(items[i].key));
  }
}

void RewardSlots::Play() {
  for (const Ref<RewardSlot>& slot : listRewardParticle) {
    if (slot->object->IsActiveInScene()) slot->Play();
  }
}

}  // namespace korvane
