/*
 * Grants a day's gifts into the saved game and returns the text that announces them. The infinity
 * pack's gold goes through the function passed in, while the VIP's items run through a table of
 * getters and setters. Nothing here checks whether the day was paid already, so the caller must
 * see to that; an empty result means that nothing was granted.
 */
#include "app/home/daily_gifts.h"

#include "core/game_context.h"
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
  const char* term;
};

// A row's getter and setter must be of the same stock, since the sum read through one is written
// through the other. A new row's term also belongs in the asset list below.
const VipGift kVipGifts[] = {
    {VipBonusValue::itemLife, CacheGame::GetTotalItemLife, CacheGame::SetTotalItemLife, "life"},
    {VipBonusValue::itemPowerUp, CacheGame::GetTotalItemPowerUp, CacheGame::SetTotalItemPowerUp, "power_up"},
    {VipBonusValue::ticketLuckyWheel, SornCacheGame::GetSpinTickets, SornCacheGame::SetSpinTickets, "ticket"},
    {VipBonusValue::itemSkill, CacheGame::GetTotalItemActiveSkill, CacheGame::SetTotalItemActiveSkill,
     "ActiveSkill"},
};

}  // namespace

USES_ASSETS("term", "notifi_get_gold_infinity_pack", "vip_daily_rewards", "gold", "life", "power_up",
            "ticket", "ActiveSkill");

std::string GrantDailyGifts(decltype(Wallet::Add)& pay) {
  std::vector<std::string> lines;
  if (CacheGame::GetBuyInfinityPack()) {
    pay(BuyType::Gold, kInfinityPackGold, Why_SourceSink::IAPDaily, Where_SourceSink::InfinityPack);
    lines.push_back(fmt::format("{}: +{}", Localize("notifi_get_gold_infinity_pack"),
                                GameContext::AmountOf(kInfinityPackGold, "gold")));
  }
  for (const VipGift& gift : kVipGifts) {
    // An amount of 0 neither touches the stock nor adds a line to the notice.
    if (gift.amount() <= 0) continue;
    gift.store(BoundedSum(gift.owned(), gift.amount()));
    lines.push_back(fmt::format("{}: +{}", Localize("vip_daily_rewards"),
                                GameContext::AmountOf(gift.amount(), gift.term)));
  }
  return Join(lines, "\n");
}

}  // namespace korvane
