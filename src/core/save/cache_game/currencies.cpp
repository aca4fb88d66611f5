/*
 * Changes a balance and reports the change: each setter reads the total, stores the new one
 * through its VellQO setter, then reads it back for the report.
 */
#include "core/save/cache_game/currencies.h"

#include "core/save/save_reports.h"

namespace korvane::save {

// Each reports the total stored, which is never below nothing, not the one asked.
void Currencies::SetTotalCoin(int coin, Why_SourceSink why, Where_SourceSink where, bool sendToServer) {
  // Read before the store overwrites it. With 200 held, a coin of -50 is reported as 200 to 0.
  const int before = GetTotalCoin();
  SetTotalCoinVellQO(coin);
  if (sendToServer) Report().Gold(before, GetTotalCoin(), why, where);
}

void Currencies::SetTotalGem(int gem, Why_SourceSink why, Where_SourceSink where) {
  const int before = GetTotalGem();
  SetTotalGemVellQO(gem);
  Report().GemsOrEnergy(Currency_SourceSink::Gem, before, GetTotalGem(), why, where);
}

void Currencies::SetTotalEnergy(int energy, Why_SourceSink why, Where_SourceSink where) {
  const int before = GetTotalEnergy();
  SetTotalEnergyVellQO(energy);
  Report().GemsOrEnergy(Currency_SourceSink::Energy, before, GetTotalEnergy(), why, where);
}

}  // namespace korvane::save
