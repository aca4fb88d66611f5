/*
 * Turns the saved boss-assault run into what the player sees: a boss with its health, a row of
 * wave markers and a row of rewards. AssaultRun does the counting for the widgets, from the wave
 * number in the saved game, and pages, bosses and waves all count from 1 while vectors count from
 * 0. The widgets keep no copy of the run, so a screen must call Show again once the saved game has
 * changed. ShowProgress and ShowWon let a screen move the reward row on step by step after its
 * first Show.
 */
#include "meta/boss_assault/assault_widgets.h"

#include "core/save/hask_cache_game.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "meta/modes/portrait_animation.h"

namespace korvane {
namespace {

constexpr int kWavesPerPage = DataBossAssault::kWavesPerBoss;

constexpr char BACKGROUND_WAVE_PASSED[] = "BAS_Wave0";
constexpr char BACKGROUND_WAVE_CURRENT[] = "BAS_Wave1";
constexpr char BACKGROUND_WAVE_NEXT[] = "BAS_Wave2";
constexpr char BACKGROUND_BOSS_PASSED[] = "BAS_Boss_progressed_0";
constexpr char BACKGROUND_BOSS_NEXT[] = "BAS_Boss_progressed_1";
constexpr Color kPassedColor{0.376f, 0.49f, 0.482f, 1};
constexpr Color kNextColor{1, 0.82f, 0.192f, 1};
constexpr Color kPassedColorBoss{0.5f, 0.45f, 0.553f, 1};
constexpr Color kBeatenTint{0.5f, 0.5f, 0.5f, 1};
// Where the row's markers stand: the current wave's is wider.
constexpr float kFirstXWithCurrent = -270;
constexpr float kFirstX = -220;
constexpr float kStepAfterCurrent = 180;
constexpr float kStep = 90;

// Pages count from 1. A page beyond the saved list gives a default boss instead of reading past
// the end, which covers a save with no run in it.
MiniDataBossAssault SavedBoss(int page) {
  const DataBossAssault run = DataBossAssault::CreateFromData(HaskCacheGame::GetDataBossAssault());
  return page <= std::ssize(run.miniDataBossAssaults) ? run.miniDataBossAssaults[page - 1]
                                                      : MiniDataBossAssault{};
}

// A marker is passed, current or next by comparing the two wave numbers, so on a page behind the
// current one each marker is passed. The large label replaces the small one on the current wave
// alone.
void ShowMarker(Image& marker, int wave, int currentWave) {
  const bool isPassed = wave < currentWave;
  const bool isCurrent = wave == currentWave;
  marker.SetSprite(isCurrent  ? BACKGROUND_WAVE_CURRENT
                   : isPassed ? BACKGROUND_WAVE_PASSED
                              : BACKGROUND_WAVE_NEXT);
  marker.object->Find("Tick")->SetActive(isPassed);

  Label& small = *marker.object->Find("Label")->GetComponent<Label>();
  Label& big = *marker.object->Find("BigLabel")->GetComponent<Label>();
  small.object->SetActive(!isCurrent);
  small.SetColor(isPassed ? kPassedColor : kNextColor);
  big.object->SetActive(isCurrent);
  // The last wave of each page is its boss: wave 15 is boss 15 / 5 = 3.
  if (wave % kWavesPerPage == 0) {
    small.SetTerm("boss");
    big.SetTerm("mode_boss_number", {{"boss", wave / kWavesPerPage}});
  } else {
    small.SetNumber(wave);
    big.SetTerm("mode_wave_number", {{"wave", wave}});
  }
}

}  // namespace

USES_ASSETS("sprite", "BAS_Wave{0..2}", "BAS_Boss_progressed_{0,1}");
USES_ASSETS("term", "boss", "mode_{boss,wave}_number");

// A saved 0 stands for a run not yet begun and is read as wave 1, so the page arithmetic never
// starts below 1.
int AssaultRun::CurrentWave() {
  return std::max(HaskCacheGame::GetCurrentWaveBossAssault(), 1);
}

bool AssaultRun::IsComplete() {
  return CurrentWave() > BossWaveOf(kPages);
}

// Taking 1 off first keeps a boss on its own page: wave 5 gives 4 / 5 + 1 = 1 and wave 6 gives 2.
// Wave 26 would give page 6, so the cap holds a completed run on page 5.
int AssaultRun::CurrentPage() {
  return std::min((CurrentWave() - 1) / kWavesPerPage + 1, kPages);
}

int AssaultRun::BossWaveOf(int page) {
  return page * kWavesPerPage;
}

DailyDevices AssaultRun::Aircraft() {
  return {DeviceKind::Aircraft, HaskCacheGame::GetListAircraftCanUse(), HaskCacheGame::GetListAircraftUsed()};
}

void AssaultBossView::Describe(Schema<AssaultBossView>& s) {
  s.Base<Component>().Fields(FIELD(bossPortrait).Required(), FIELD(listBossSprite).Required(),
                             FIELD(sProcessBarBoss).Required(), FIELD(lProcessBarBoss).Required());
}
REGISTER_COMPONENT(AssaultBossView);

void AssaultBossView::Show(int page) {
  const MiniDataBossAssault boss = SavedBoss(page);
  const std::vector<std::string>& portraits = listBossSprite.at(page - 1);
  // An index that the portrait list doesn't cover falls back to the first portrait, so each page
  // needs at least one: at() throws on an empty list.
  const bool isKnown = boss.indexBoss >= 0 && boss.indexBoss < std::ssize(portraits);
  bossPortrait->Show(portraits.at(isKnown ? boss.indexBoss : 0));
  bossPortrait->GetComponent<Image>()->SetColor(boss.currentHp < 1 ? kBeatenTint : kWhite);

  // The floor of 1 keeps a boss without hit points from dividing by zero. The cast keeps the
  // fraction: 20 of 100 gives 0.2 and the text 20%.
  const float health = static_cast<float>(boss.currentHp) / std::max(boss.maxHp, 1);
  sProcessBarBoss->SetFillAmount(health);
  lProcessBarBoss->SetText(fmt::format("{}%", RoundToInt(100 * health)));
}

void AssaultWaveRow::Describe(Schema<AssaultWaveRow>& s) {
  s.Base<Component>().Fields(FIELD(listWaveSprite).Required(), FIELD(roomForCurrentOnEveryPage));
}
REGISTER_COMPONENT(AssaultWaveRow);

void AssaultWaveRow::Show(int page) {
  const int current = AssaultRun::CurrentWave();
  const int first = AssaultRun::BossWaveOf(page - 1) + 1;
  const bool isCurrentHere = current >= first && current < first + kWavesPerPage;
  // With wave 8 current, page 2 places waves 6 to 10 at -270, -180, -90, 90 and 180. A page
  // without the current wave starts at -220 and goes on in steps of 90, unless the room is kept on
  // every page.
  float x = isCurrentHere || roomForCurrentOnEveryPage ? kFirstXWithCurrent : kFirstX;
  int wave = first;
  for (const Ref<Image>& marker : listWaveSprite) {
    ShowMarker(*marker, wave, current);
    // Follows ShowMarker because the native size is that of the sprite just set.
    marker->UseNativeSize();
    marker->object->SetLocalPosition2D({x, marker->object->LocalPosition().y});
    x += wave == current ? kStepAfterCurrent : kStep;
    ++wave;
  }
}

void AssaultRewardRow::Describe(Schema<AssaultRewardRow>& s) {
  s.Base<Component>().Fields(FIELD(sProcessBarReward).Required(), FIELD(cells).Required());
}
REGISTER_COMPONENT(AssaultRewardRow);

void AssaultRewardRow::Show(int wave) {
  ShowProgress(wave);
  const std::vector<ItemVolumeKorvaneMail> won = HaskCacheGame::GetListRewardResult().listRewards;
  for (int slot = 0; slot < std::ssize(cells); ++slot) {
    // A reward shows as won only if it is stored and its boss lies before the given wave. At wave
    // 11 slots 0 and 1 can show, for bosses 5 and 10; at wave 10 only slot 0 can.
    if (slot < std::ssize(won) && wave > AssaultRun::BossWaveOf(slot + 1)) {
      ShowWon(slot, won[slot]);
    } else {
      cells[slot]->ShowPromise();
      Mark(slot, false);
    }
  }
}

void AssaultRewardRow::ShowProgress(float wave) {
  const float first = AssaultRun::BossWaveOf(1);
  const float last = AssaultRun::BossWaveOf(AssaultRun::kPages);
  sProcessBarReward->SetFillAmount((wave - first) / (last - first));
}

void AssaultRewardRow::ShowWon(int slot, const ItemVolumeKorvaneMail& reward) {
  cells.at(slot)->ShowWon(reward);
  Mark(slot, true);
}

void AssaultRewardRow::Mark(int slot, bool isWon) {
  Label& goal = *cells.at(slot)->goal;
  goal.SetNumber(AssaultRun::BossWaveOf(slot + 1));
  goal.SetColor(isWon ? kPassedColorBoss : kWhite);
  goal.object->Parent()->GetComponent<Image>()->SetSprite(isWon ? BACKGROUND_BOSS_PASSED
                                                                : BACKGROUND_BOSS_NEXT);
}

}  // namespace korvane
