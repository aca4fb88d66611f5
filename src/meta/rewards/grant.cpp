// How each reward reaches the saved game.
#include "core/prelude.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/scene/messages.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/get_card_in_box.h"
#include "meta/store/panel_coin_gem.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

// Type 0 is the general pile of a kind; any other type has a pile of its own. Both setters take
// the new total and not the increment, hence the read and the sum first.
void GrantCards(Device device, int count, Why_SourceSink why, Where_SourceSink where) {
  if (device.type == 0) {
    const int total = BoundedSum(SornCacheGame::GetGeneralCards(device.kind), count);
    SornCacheGame::SetGeneralCards(device.kind, total, why, where);
  } else {
    SornCacheGame::SetDeviceCards(device, BoundedSum(SornCacheGame::GetDeviceCards(device), count), why,
                                  where);
  }
}

// A new ship is flown at once and a new wingman takes the left slot; a new wing waits in the hangar.
void GrantDevice(Device device) {
  const bool isShip = device.kind == DeviceKind::Aircraft;
  // A device counts as real when its number is at least 1 and the catalogue has cards for it. The
  // test for 1 is needed because FindCards takes 0 as the general cards.
  const bool exists = device.type >= 1 && RewardCatalog::FindCards(device);
  if (!exists) return;
  // Unlocked before it is selected, so that the selection does not name a locked device; the
  // message goes last, when both are set.
  save::UnlockOf(device).Set(1);
  if (isShip) CacheGame::SetSpaceShipUserSelected(device.type);
  if (device.kind == DeviceKind::Wingman) CacheGame::SetWingManLeftUserSelected(device.type);
  Messages::Send("OnSelectDeviceItemChange");
}

}  // namespace

void Reward::Grant(int value, Why_SourceSink why, Where_SourceSink where, Counter counter) const {
  // Both functions share one signature, so the choice is made once for the three currencies below.
  const auto addCurrency = counter == Counter::Shown ? Wallet::Add : Wallet::AddQuietly;
  switch (goods) {
    case Goods::Gold:
      return addCurrency(BuyType::Gold, value, why, where);
    case Goods::Gem:
      return addCurrency(BuyType::Gem, value, why, where);
    case Goods::Energy:
      return addCurrency(BuyType::Energy, value, why, where);
    case Goods::PowerUp:
      return CacheGame::SetTotalItemPowerUp(BoundedSum(CacheGame::GetTotalItemPowerUp(), value));
    case Goods::ActiveSkill:
      return CacheGame::SetTotalItemActiveSkill(BoundedSum(CacheGame::GetTotalItemActiveSkill(), value));
    case Goods::Life:
      return CacheGame::SetTotalItemLife(BoundedSum(CacheGame::GetTotalItemLife(), value));
    case Goods::VipPoints:
      return CachePvp::SetMyVipPoint(BoundedSum(CachePvp::myVipPoint(), value));
    case Goods::SpinTickets:
      return SornCacheGame::AddSpinTickets(value);
    case Goods::PremiumPack:
      SornCacheGame::SetAlreadyPurchasePremiumPack();
      return SornCacheGame::StartPremiumPack();
    case Goods::InfinityPack:
      return CacheGame::SetBuyInfinityPack(1);
    case Goods::Cards:
      return GrantCards(device, value, why, where);
    case Goods::Device:
      // The value counts from 0 while device types start at 1: value 2 unlocks type 3.
      return GrantDevice({device.kind, BoundedSum(value, 1)});
    // A box pays nothing here, because its cards need a draw; AddGiftToPlayer handles boxes before
    // it gets this far.
    case Goods::CardBox:
    case Goods::Nothing:
      return;
  }
}

void RewardCatalog::Grant(ItemVolumeKorvaneMail item, Why_SourceSink why, Where_SourceSink where) {
  // A key that the catalogue does not know is passed over in silence.
  if (const Reward* reward = FindKey(item.key)) reward->Grant(item.value, why, where);
}

void GameContext::AddGiftToPlayer(std::string_view giftType, int numGift, bool displayImmediately,
                                  Why_SourceSink why, Where_SourceSink where) {
  numItemPopupItemReward = numGift;
  const Reward* reward = RewardCatalog::FindGift(giftType);
  if (!reward) return;

  if (reward->goods == Reward::Goods::CardBox) {
    GetCardInBox::GetCardInBoxByRate(why, where, giftType, /*bonus=*/1, /*grantNow=*/true);
    // The draw decides the kind and the amount, so its count replaces the numGift stored above.
    typeItemPopupItemReward = GetCardInBox::typeItemPopupItemReward;
    numItemPopupItemReward = GetCardInBox::numItemPopupItemReward;
    return;
  }

  // The server's log has always had "Unknown" as the place of a gift that went through the bar.
  const bool usesBar = reward->IsCurrency() && displayImmediately && PanelCoinGem::Instance();
  // Currency goes through the bar only when the caller asks for it and a bar exists; otherwise it
  // is added quietly and the given place is reported.
  reward->Grant(numGift, why, usesBar ? Where_SourceSink::Unknown : where,
                usesBar ? Reward::Counter::Shown : Reward::Counter::Quiet);
  if (reward->goods == Reward::Goods::Energy) Log::Error("GameContext: Energy");
  // Currency and cards are left out, so the click below is heard only for the other goods.
  const bool isItem = !reward->IsCurrency() && reward->goods != Reward::Goods::Cards;
  if (isItem && displayImmediately) SoundManager::PlayClickButton();
  typeItemPopupItemReward = reward->DisplayKind();
}

}  // namespace korvane
