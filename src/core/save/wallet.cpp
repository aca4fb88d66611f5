/*
 * Reads and changes balances in CacheGame, offering each change made through Add to the currency
 * bar first. The bar and the shop's glow are reached through callbacks kept here, so this code
 * needs no knowledge of the scene.
 */
#include "core/save/wallet.h"

#include <stdexcept>

#include "core/prelude.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"

namespace korvane {
namespace {

// A local static is built at first use, so a registration made while another file's statics load
// finds it ready.
Wallet::BarCount& Bar() {
  static Wallet::BarCount count;
  return count;
}

std::function<void()>& Offers() {
  static std::function<void()> show;
  return show;
}

}  // namespace

int Wallet::Balance(BuyType currency) {
  if (currency == BuyType::Gold) return CacheGame::GetTotalCoin();
  if (currency == BuyType::Gem) return CacheGame::GetTotalGem();
  if (currency == BuyType::Energy) return CacheGame::GetTotalEnergy();
  throw std::invalid_argument("The wallet holds no " + EnumName(currency));
}

void Wallet::Add(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
  // A counter that answers true must have saved the change itself, since nothing is written here
  // then.
  if (!CountOnBar(currency, amount, why, where)) AddQuietly(currency, amount, why, where);
}

bool Wallet::CountOnBarWith(BarCount count) {
  Bar() = std::move(count);
  return true;
}

bool Wallet::CountOnBar(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
  return Bar() && Bar()(currency, amount, why, where);
}

bool Wallet::ShowOffersOnBarWith(std::function<void()> show) {
  Offers() = std::move(show);
  return true;
}

void Wallet::ShowOffersOnBar() {
  if (Offers()) Offers()();
}

void Wallet::AddQuietly(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
  // Balance throws for None and Dollar before anything is written. The setters take the new total,
  // not the change: 500 gems and -80 store 420.
  const int total = BoundedSum(Balance(currency), amount);
  if (currency == BuyType::Gold) CacheGame::SetTotalCoin(total, why, where, /*sendToServer=*/true);
  if (currency == BuyType::Gem) CacheGame::SetTotalGem(total, why, where);
  if (currency == BuyType::Energy) CacheGame::SetTotalEnergy(total, why, where);
}

}  // namespace korvane
