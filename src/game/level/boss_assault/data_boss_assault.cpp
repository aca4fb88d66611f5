/*
 * Keeps the saved list of bosses in step with the saved wave and hit points, both of which live in
 * HaskCacheGame. Zero hit points on a boss wave mean beaten, so ResumeSaved must fill them in
 * before RefreshSaved looks.
 */
#include "game/level/boss_assault/data_boss_assault.h"

#include "core/save/hask_cache_game.h"
#include "engine/content/schema.h"

namespace korvane {

void MiniDataBossAssault::Describe(Schema<MiniDataBossAssault>& s) {
  s.Fields(FIELD(indexBoss), FIELD(currentHp), FIELD(maxHp));
}

void DataBossAssault::Describe(Schema<DataBossAssault>& s) {
  s.Fields(FIELD(miniDataBossAssaults));
}

DataBossAssault DataBossAssault::CreateFromData(std::string_view text) {
  return FromJson<DataBossAssault>(text).value_or(DataBossAssault{});
}

std::string DataBossAssault::ToString() const {
  return ToJson(*this);
}

void DataBossAssault::ResumeSaved() {
  const DataBossAssault run = CreateFromData(HaskCacheGame::GetDataBossAssault());
  const int wave = HaskCacheGame::GetCurrentWaveBossAssault();
  const int boss = wave / kWavesPerBoss - 1;
  // Wave 10 gives boss 1. Wave 0 also divides by 5 but gives -1, hence the lower bound.
  const bool isBossDue =
      wave % kWavesPerBoss == 0 && boss >= 0 && boss < std::ssize(run.miniDataBossAssaults);
  if (isBossDue && HaskCacheGame::GetCurrentHPBossAssault() == 0)
    HaskCacheGame::SetCurrentHPBossAssault(run.miniDataBossAssaults[boss].maxHp);
  RefreshSaved();
}

void DataBossAssault::RefreshSaved() {
  DataBossAssault run = CreateFromData(HaskCacheGame::GetDataBossAssault());
  std::vector<MiniDataBossAssault>& bosses = run.miniDataBossAssaults;
  if (bosses.empty()) return;

  const int hitPoints = HaskCacheGame::GetCurrentHPBossAssault();
  int wave = HaskCacheGame::GetCurrentWaveBossAssault();
  const auto isBossWave = [&] { return wave > 0 && wave % kWavesPerBoss == 0; };
  // A beaten boss at wave 10 moves the save to 11, so that the next visit does not repeat it.
  if (isBossWave() && hitPoints == 0) HaskCacheGame::SetCurrentWaveBossAssault(++wave);
  if (!HaskCacheGame::HasCurrentWaveBossAssault())
    HaskCacheGame::SetCurrentHPBossAssault(bosses.front().maxHp);

  const int reached = wave / kWavesPerBoss;
  for (int i = 0; i < std::ssize(bosses); ++i) {
    const bool isBeingFought = isBossWave() && i == reached - 1;
    // At wave 10 with 300 left, boss 0 gets 0, boss 1 gets 300 and later ones their full hit
    // points.
    bosses[i].currentHp = isBeingFought ? hitPoints : i < reached ? 0 : bosses[i].maxHp;
  }
  HaskCacheGame::SetDataBossAssault(run.ToString());
}

}  // namespace korvane
