/*
 * Holds one offer of reward items from the moment it is shown until it is granted. Offer stores
 * the items with their origin and arms the button, Confirm lets one press through, and GrantAll
 * plays the effect and pays the list, merged by key. A derived popup calls them in that order, and
 * can override GrantItem to pay an item differently.
 */
#include "meta/rewards/claim_popup_base.h"

#include "core/save/bounded_sum.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "meta/catalog/hangar_messages.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/reward_slots.h"

namespace korvane {
namespace {

using Goods = Reward::Goods;
using Key = RewardKey;

bool NamesDevice(int key) {
  const Reward* reward = RewardCatalog::FindKey(key);
  return reward && reward->goods == Goods::Device;
}

bool ShowsAmount(int key) {
  const Reward* reward = RewardCatalog::FindKey(key);
  if (!reward) return false;
  // These three keys grant nothing through the catalogue, but are still shown with their amount.
  if (reward->goods == Goods::Nothing)
    return key == Key::ITEM_CLAN_MEDAL || key == Key::ITEM_DIAMOND_CHEST || key == Key::ITEM_GOLD_CHEST;
  return reward->goods != Goods::Device && reward->goods != Goods::InfinityPack &&
         reward->goods != Goods::CardBox;
}

// Devices stay apart: their value says which one, not how many.
ClaimPopupBase::Items SumByKey(const ClaimPopupBase::Items& items) {
  ClaimPopupBase::Items sums;
  for (const ItemVolumeKorvaneMail& item : items) {
    const auto sum = std::ranges::find(sums, item.key, &ItemVolumeKorvaneMail::key);
    // Gold 100, a device of value 2 and gold 50 become gold 150 and the device, in the order of
    // first appearance.
    if (sum == sums.end() || NamesDevice(item.key)) {
      sums.push_back(item);
    } else {
      sum->value = BoundedSum(sum->value, item.value);
    }
  }
  return sums;
}

}  // namespace

void ClaimPopupBase::Describe(Schema<ClaimPopupBase>& s) {
  s.Base<Component>().Fields(FIELD(slots).Required(), FIELD(btnConfirm).Required());
}

void ClaimPopupBase::Offer(const Items& items, Why_SourceSink newWhy, Where_SourceSink newWhere) {
  promotions = items;
  why = newWhy;
  where = newWhere;
  clickConfirm = false;
  btnConfirm->SetActive(true);
  slots->Show(promotions, ShowsAmount);
}

bool ClaimPopupBase::Confirm() {
  if (why == Why_SourceSink::Unknown) why = Why_SourceSink::Pvp;
  btnConfirm->SetActive(false);
  // The exchange returns the flag's old value: false on the first press, so Confirm gives true;
  // true on a second, so it gives false.
  return !std::exchange(clickConfirm, true);
}

void ClaimPopupBase::OfferAgain() {
  clickConfirm = false;
  btnConfirm->SetActive(true);
}

void ClaimPopupBase::PlayAll() {
  slots->Play();
  SoundManager::SoundGetReward();
}

void ClaimPopupBase::GrantAll() {
  PlayAll();
  for (const ItemVolumeKorvaneMail& item : SumByKey(promotions)) {
    GrantItem(item);
    // Carries the merged value, so listeners hear once per key, except for devices.
    Messages::Send(HangarMessages::kRewarded, item.value, this, item.key);
  }
}

void ClaimPopupBase::GrantItem(ItemVolumeKorvaneMail item) {
  RewardCatalog::Grant(item, why, where);
}

}  // namespace korvane
