#include "app/home/daily_gifts.h"

#include "core/prelude.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/strings.h"
#include "engine/text/localization.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

constexpr int kInfinityPackGold = 1000;

struct VipGift {
  int (*amount)();
  int (*owned)();
  void (*store)(int);
  // No VIP level gives more than one of an item.
  const char* count;
  const char* term;
};

const VipGift kVipGifts[] = {
    {VipBonusValue::itemLife, CacheGame::GetTotalItemLife, CacheGame::SetTotalItemLife, " : + 1 ", "life"},
    {VipBonusValue::itemPowerUp, CacheGame::GetTotalItemPowerUp, CacheGame::SetTotalItemPowerUp, " : + 1 ",
     "power_up"},
    {VipBonusValue::ticketLuckyWheel, SornCacheGame::GetSpinTickets, SornCacheGame::SetSpinTickets, " : +1 ",
     "ticket"},
    {VipBonusValue::itemSkill, CacheGame::GetTotalItemActiveSkill, CacheGame::SetTotalItemActiveSkill,
     " : +1 ", "ActiveSkill"},
};

}  // namespace

USES_ASSETS("term", "notifi_get_gold_infinity_pack", "vip_daily_rewards", "gold", "life", "power_up",
            "ticket", "ActiveSkill");

std::string GrantDailyGifts(decltype(Wallet::Add)& pay) {
  std::vector<std::string> lines;
  if (CacheGame::GetBuyInfinityPack()) {
    pay(BuyType::Gold, kInfinityPackGold, Why_SourceSink::IAPDaily, Where_SourceSink::InfinityPack);
    lines.push_back(fmt::format("{} : + {} {}", Localize("notifi_get_gold_infinity_pack"), kInfinityPackGold,
                                Localize("gold")));
  }
  for (const VipGift& gift : kVipGifts) {
    if (gift.amount() <= 0) continue;
    gift.store(BoundedSum(gift.owned(), gift.amount()));
    lines.push_back(Localize("vip_daily_rewards") + gift.count + Localize(gift.term));
  }
  return Join(lines, "\n");
}

}  // namespace korvane
