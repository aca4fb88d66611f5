/*
 * Reads and raises the player's gold, gems and energy. Add goes through the coin and gem bar when
 * there is one, and otherwise through AddQuietly, which writes the saved totals itself.
 */
#include "meta/rewards/wallet.h"

#include <stdexcept>

#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "meta/shop/panel_coin_gem.h"

namespace korvane {

int Wallet::Balance(BuyType currency) {
  if (currency == BuyType::Gold) return CacheGame::GetTotalCoin();
  if (currency == BuyType::Gem) return CacheGame::GetTotalGem();
  if (currency == BuyType::Energy) return CacheGame::GetTotalEnergy();
  throw std::invalid_argument("The wallet holds no " + EnumName(currency));
}

void Wallet::Add(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
  if (const Ref<PanelCoinGem> bar = PanelCoinGem::Instance()) {
    bar->Add(currency, amount, why, where);
  } else {
    AddQuietly(currency, amount, why, where);
  }
}

void Wallet::AddQuietly(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
  // The setters take a new total, not a difference. Balance throws for a currency other than these
  // three, so such a call ends before anything is written.
  const int total = BoundedSum(Balance(currency), amount);
  if (currency == BuyType::Gold) CacheGame::SetTotalCoin(total, why, where, /*sendToServer=*/true);
  if (currency == BuyType::Gem) CacheGame::SetTotalGem(total, why, where);
  if (currency == BuyType::Energy) CacheGame::SetTotalEnergy(total, why, where);
}

}  // namespace korvane
