/*
 * Counts what an extra mode is played for and turns its goal or limit into a change of the game's
 * state. SetUiNewModeExtra has to come first: it opens the mode's counter, listens for ended waves
 * and starts the clock of the time raid. After that, amounts come in through
 * SetNumberResourceNewModeExtra and waves through OnNextWave. Progress is saved as it changes, so
 * it is already there when the level ends.
 */
#include "game/fight/extra_modes/panel_resource_new_mode_extra.h"

#include "core/save/hask_cache_game.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/label.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr int kCraftToRescue = 10;
constexpr int kWaves = 20;
constexpr float kTimeLimit = 17;
// A wait lasts at least a frame, so the raid's clock runs slower than a real one.
constexpr float kTimerStep = 0.01f;
constexpr float kHurryTime = 5;
constexpr Color kHurryColor{1, 0, 0, 1};
constexpr float kGainSeconds = 1;

void Announce(GameStateType state) {
  LevelManager::Current()->OnGameStateChange.Raise(state);
}

}  // namespace

USES_ASSETS("term", "mode_wave_of");

void PanelReSourceNewModeExtra::Counter::Describe(Schema<Counter>& s) {
  s.Fields(FIELD(group).Required(), FIELD(label).Required());
}

void PanelReSourceNewModeExtra::Describe(Schema<PanelReSourceNewModeExtra>& s) {
  s.Base<Component>().Fields(FIELD(counters).Required(), FIELD(lnumResourceModeTimerAdd).Required(),
                             FIELD(lnumWaveTimer).Required(), FIELD(numberWaveRescueEnd));
}
REGISTER_COMPONENT(PanelReSourceNewModeExtra);

void PanelReSourceNewModeExtra::SetUiNewModeExtra(Mode_Extra mode) {
  // A mode past the end of the list has no counter, and CounterOf would throw for it.
  if (!HasCounter(mode)) return;
  CounterOf(mode).group->SetActive(true);
  // The callback holds this panel, so OnDisabled has to remove it again.
  LevelManager::OnNextWave.Add(this, [this](int endedWave) { OnNextWave(endedWave); });
  // Clears what the last attempt has saved.
  OnNextWave(-1);
  if (mode == Mode_Extra::Rescue) ShowRescued();
  if (mode == Mode_Extra::Timer) StartRoutine(TimePlayNewModeExtraTimer());
}

void PanelReSourceNewModeExtra::SetNumberResourceNewModeExtra(Mode_Extra mode, float amount) {
  // The raid's clock stops with the level, so seconds that come in later are dropped.
  if (!HasCounter(mode) || (mode == Mode_Extra::Timer && IsLevelFinished())) return;
  Counter& counter = CounterOf(mode);
  counter.amount += amount;
  if (mode == Mode_Extra::Rescue) {
    ShowRescued();
    // As a loss, which goes to the result without the victory flight.
    if (counter.amount == kCraftToRescue) Announce(GameStateType::GameOver);
  } else if (mode == Mode_Extra::Timer) {
    ShowTimeLeft();
    ChangeUIAddTimer(amount);
  } else {
    counter.label->SetNumber(counter.amount);
  }
}

void PanelReSourceNewModeExtra::OnDisabled() {
  LevelManager::OnNextWave.Remove(this);
}

bool PanelReSourceNewModeExtra::HasCounter(Mode_Extra mode) const {
  return ToInt(mode) >= 0 && ToInt(mode) < std::ssize(counters);
}

void PanelReSourceNewModeExtra::ShowRescued() {
  const Counter& counter = CounterOf(Mode_Extra::Rescue);
  const int rescued = TruncateToInt(counter.amount);
  HaskCacheGame::SetNumberSaveAircraft(rescued);
  counter.label->SetText(fmt::format("{}/{}", rescued, kCraftToRescue));
}

float PanelReSourceNewModeExtra::TimeLeft() {
  // The steps are kept as a whole number and multiplied once, so no rounding error builds up. With
  // 5 seconds won and 1000 steps taken, 17 + 5 - 10 leaves 12.
  return kTimeLimit + CounterOf(Mode_Extra::Timer).amount - timerSteps * kTimerStep;
}

void PanelReSourceNewModeExtra::ShowTimeLeft() {
  const float left = std::max(TimeLeft(), 0.f);
  Label& label = *CounterOf(Mode_Extra::Timer).label;
  // Rounded to hundredths: 4.567 becomes 457 / 100, which is 4.57.
  label.SetText(DecimalText(RoundToInt(left * 100) / 100.f));
  // The colour is set both ways, since seconds won can lift the time above the limit again.
  label.SetColor(left <= kHurryTime ? kHurryColor : kWhite);
}

void PanelReSourceNewModeExtra::ChangeUIAddTimer(float seconds) {
  // Takes the first label that is not on show. When all are busy the gain goes unannounced, but it
  // has already been added to the time.
  const auto free = std::ranges::find_if(
      lnumResourceModeTimerAdd, [](const Ref<Label>& label) { return !label->object->IsActiveSelf(); });
  if (free == lnumResourceModeTimerAdd.end() || seconds == 0) return;
  const Ref<Label> label = *free;
  label->SetText("+" + DecimalText(seconds));
  label->object->SetActive(true);
  Delay(this, kGainSeconds, [label] { label->object->SetActive(false); });
}

Routine PanelReSourceNewModeExtra::TimePlayNewModeExtraTimer() {
  // The time is drawn before each test, so the label reaches 0 before the game is over.
  for (ShowTimeLeft(); TimeLeft() > 0; ShowTimeLeft()) {
    co_await Seconds(kTimerStep);
    // The level may have ended during the wait, and a game over must not follow that.
    if (IsLevelFinished()) co_return;
    ++timerSteps;
  }
  Announce(GameStateType::GameOver);
}

void PanelReSourceNewModeExtra::OnNextWave(int endedWave) {
  if (IsLevelFinished()) return;
  // The call with -1 from the setup makes this 0, the state before any wave has ended.
  const int wave = endedWave + 1;
  const Mode_Extra mode = HaskCacheGame::GetTypeNewModeExtraForHask();
  if (mode == Mode_Extra::Rescue && wave >= numberWaveRescueEnd) Announce(GameStateType::Victory);
  if (mode == Mode_Extra::Timer) HaskCacheGame::SetWavePassedRemaining(CountWave(wave, *lnumWaveTimer));
  if (mode == Mode_Extra::Survive)
    HaskCacheGame::SetNumberEnemyKillOfSurvive(CountWave(wave, *CounterOf(mode).label));
}

int PanelReSourceNewModeExtra::CountWave(int wave, Label& label) {
  // The test looks at the number stored by the call before: the call with 21 only stores it, and
  // the next one announces the victory. The label meanwhile stays at 20.
  if (std::exchange(numWave, wave) > kWaves) Announce(GameStateType::Victory);
  label.SetTerm("mode_wave_of", {{"wave", std::min(wave, kWaves)}, {"waves", kWaves}});
  // The wave being fought is not passed yet, so wave 5 gives 4, and wave 0 gives 0 instead of -1.
  return std::max(wave - 1, 0);
}

void BackGroundWallExtraMode::Describe(Schema<BackGroundWallExtraMode>& s) {
  s.Base<Component>().Operations(OP(StartLoop));
}
REGISTER_COMPONENT(BackGroundWallExtraMode);

void BackGroundWallExtraMode::StartLoop() {
  if (const Ref<PositionTween> tween = GetComponent<PositionTween>()) tween->Restart();
}

}  // namespace korvane
