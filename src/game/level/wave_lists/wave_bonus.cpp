/*
 * Listens for new waves, looks up the table row for each, shows its number and bonus, and passes
 * the row to a hook. WaveBonusDisplay does the shared part and subscribes only in the mode its
 * subclass names; the subclasses choose the table. The endless one also books the gold and the
 * progress and, on some waves, slows the game and opens a talent popup, while the event one leaves
 * the hook empty.
 */
#include "game/level/wave_lists/wave_bonus.h"

#include "core/save/hask_cache_game.h"
#include "core/tables/level_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager.h"
#include "game/fight/ships/aircraft.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr int kWavesPerTalent = 10;
constexpr float kBonusSeconds = 1;
constexpr float kSlowScale = 0.5f;
constexpr float kSlowSeconds = 0.5f;

template <class Table>
const NextWaveRow& RowOrLast(int wave) {
  // Relies on keys that run up to the size less one: with 31 entries, wave 40 reads row 30.
  return Table::Get(std::min<int>(wave, Table::GetDictionary().size() - 1));
}

}  // namespace

USES_ASSETS("term", "hud_wave");

void WaveBonusDisplay::Describe(Schema<WaveBonusDisplay>& s) {
  s.Base<Component>().Fields(FIELD(lnumWave).Required(), FIELD(lBonusWave).Required());
}

void WaveBonusDisplay::OnStarted() {
  Log::Debug("<color=#ff33cc>modeGamePlay: {}</color>", EnumName(GameContext::modeGamePlay));
  if (!IsMode(mode)) return object->SetActive(false);
  LevelManager::OnNextWave.Add(this, [this](int index) { OnNextWave(index); });
}

void WaveBonusDisplay::OnNextWave(int index) {
  // Shots that are still in the air can end a wave after the run is over and paid.
  if (IsLevelFinished()) return;
  // The index counts from 0, so index 0 is wave 1, and -1 gives 0, which hides both labels.
  const int numWave = index + 1;
  lnumWave->object->SetActive(numWave > 0);
  lBonusWave->object->SetActive(numWave > 0);
  if (numWave < 1) return;
  const NextWaveRow& row = RowOf(numWave);
  lnumWave->SetTerm("hud_wave", {{"number", row.numWave}});
  lBonusWave->SetText(fmt::format("+ {}", row.NumResourcesGet));
  OnWaveReached(row);
  // Only the bonus goes away; the wave number stays up.
  Delay(this, kBonusSeconds, [this] { lBonusWave->object->SetActive(false); });
}

void CoinBonusWaveEndless::Describe(Schema<CoinBonusWaveEndless>& s) {
  s.Base<WaveBonusDisplay>().Fields(FIELD(popupItemBonusEndless).Required());
}
REGISTER_COMPONENT(CoinBonusWaveEndless);

void CoinBonusWaveEndless::OnStarted() {
  // Returns before the base class compares modes, which would switch off the whole object. Nothing
  // is subscribed, so no gold is booked here.
  if (IsMode(Mode::BossAssault)) return lBonusWave->object->SetActive(false);
  WaveBonusDisplay::OnStarted();
}

const NextWaveRow& CoinBonusWaveEndless::RowOf(int wave) const {
  return RowOrLast<NextWaveCoinEnlessSheet>(wave);
}

void CoinBonusWaveEndless::OnWaveReached(const NextWaveRow& row) {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  hud->numCoinBonusEndless += row.NumResourcesGet;
  hud->SetTextCoin(row.NumResourcesGet, /*isCacheInGame=*/true);
  hud->numWaveEndlessPassed = row.numWave;
  HaskCacheGame::SetWavePassedLevelEndless(row.numWave, /*forceReset=*/false);
  HaskCacheGame::SetHighestWaveEndless(row.numWave, /*reset=*/false);
  if (row.numWave % kWavesPerTalent == 0) StartRoutine(OfferTalent());
}

Routine CoinBonusWaveEndless::OfferTalent() {
  // The game first drops to half speed; the popup and the stopped clock follow after the wait.
  Time::SetScale(kSlowScale);
  co_await Seconds(kSlowSeconds);
  // The last life may have gone meanwhile.
  if (IsLevelFinished()) co_return;
  AllPlayerManager::LocalShip()->aircraftIsStopMove = true;
  popupItemBonusEndless->SetActive(true);
  StopGameClock();
}

void BonusNextWaveEvent::Describe(Schema<BonusNextWaveEvent>& s) {
  s.Base<WaveBonusDisplay>();
}
REGISTER_COMPONENT(BonusNextWaveEvent);

const NextWaveRow& BonusNextWaveEvent::RowOf(int wave) const {
  return RowOrLast<NextWaveResourcesEventSheet>(wave);
}

}  // namespace korvane
