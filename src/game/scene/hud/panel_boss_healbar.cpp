/*
 * Turns a boss's hit points into fill amounts, texts and colours. Changes to the ordinary bar go
 * through SetHealth, and OnLateFrame makes the strip of lost health follow the fill they leave
 * behind. The shield keeps the end point given when it is shown, and each later change is measured
 * against it. The clan-war bar moves its pair of colours on by a step when the number of layers
 * below changes to another that is not zero.
 */
#include "game/scene/hud/panel_boss_healbar.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/main_scene.h"

namespace korvane {
namespace {

constexpr std::array kLayerColors = {Color::Rgb(0xead151), Color::Rgb(0xa709ff), Color::Rgb(0x1e8dcd),
                                     Color::Rgb(0x1ebe1a)};
// A pair is a top colour and the one after it, so four colours give three pairs and topColor runs
// from 0 to 2. The fourth colour shows only beneath another.
constexpr int kLayerPairs = kLayerColors.size() - 1;
constexpr Color kLastLayerColor = Color::Rgb(0xc1141d);
// Clear of the players' cards.
constexpr Vec2 kPlaceInMatch{0, -111};
constexpr float kLostHealthSeconds = 0.3f;
constexpr float kDrainPerSecond = 0.4f;

// Hit points below zero count as none, and a maximum of zero gives 0 instead of a division.
// Nothing caps a part larger than the whole.
float Fraction(float part, float whole) {
  return whole > 0 ? std::max(part / whole, 0.f) : 0;
}

}  // namespace

void PanelBossHealbar::Describe(Schema<PanelBossHealbar>& s) {
  s.Base<Component>().Fields(
      FIELD(bgHealbar_Border).Required(), FIELD(bgHealbar_Filled).Required(),
      FIELD(bgHealbarShield_Filled).Required(), FIELD(lostHealth).Required(), FIELD(portrait).Required(),
      FIELD(bossName).Required(), FIELD(healthPercent).Required(), FIELD(fx_Health).Required(),
      FIELD(bgHealbar_BorderClanWar).Required(), FIELD(bgHealbar_FilledClanWar).Required(),
      FIELD(bgHealbar_FilledClanWarTemp).Required(), FIELD(lTimerBossEvent).Required(),
      FIELD(lNumber).Required(), FIELD(lPercentHP).Required());
  s.Operations(OP(ShowBossHealbar), OP(HideBossHealbar), OP(ShowEffectHealthBoss));
}
REGISTER_COMPONENT(PanelBossHealbar);

void PanelBossHealbar::OnStarted() {
  if (MainScene::IsOnlineMatch()) bgHealbar_Border->SetLocalPosition2D(kPlaceInMatch);
}

// After a fall from 1 to 0.8 the strip stays at 1 for 0.3 seconds, then drains at 0.4 a second and
// meets the bar about half a second later. A second hit during the drain does not start the wait
// again, since the strip is still behind.
void PanelBossHealbar::OnLateFrame() {
  const float health = bgHealbar_Filled->FillAmount();
  const float shown = lostHealth->FillAmount();
  secondsBehind = shown > health ? secondsBehind + Time::Delta() : 0;
  const float drained = secondsBehind > kLostHealthSeconds ? kDrainPerSecond * Time::Delta() : 0;
  // The bar is the floor: the last step of the drain cannot pass it, and healing beyond the strip
  // lifts the strip at once.
  lostHealth->SetFillAmount(std::max(health, shown - drained));
}

USES_ASSETS("term", "hud_boss");

void PanelBossHealbar::Introduce(std::string_view nameTerm, std::string_view portraitSprite) {
  bossName->SetTerm(nameTerm.empty() ? "hud_boss" : nameTerm);
  portrait->SetSprite(portraitSprite.empty() ? "hud_boss_emblem" : portraitSprite);
}

// Must run before a boss introduces itself, as it writes over both the name and the countdown.
void PanelBossHealbar::PrepareWords(const std::vector<std::string>& nameTerms) {
  for (const std::string& nameTerm : nameTerms) {
    bossName->SetTerm(nameTerm);
    bossName->PrepareGlyphs();
  }
  // The label still holds the last name of the loop, so the general one is put back.
  Introduce({}, {});
  lTimerBossEvent->SetTerm("boss_time", {{"time", 0}});
  lTimerBossEvent->PrepareGlyphs();
  lTimerBossEvent->SetText({});
}

void PanelBossHealbar::ShowBossHealbar(int maxHpBoss) {
  maxHP = maxHpBoss;
  SetHealth(1);
  bgHealbar_Border->SetActive(true);
}

void PanelBossHealbar::ChangeBossHealbar(int currHPBoss, int maxHPBoss) {
  currHP = currHPBoss;
  SetHealth(Fraction(currHPBoss, maxHPBoss));
}

void PanelBossHealbar::HideBossHealbar() {
  // A boss also hides its bar when it goes with the scene.
  if (bgHealbar_Border) bgHealbar_Border->SetActive(false);
}

void PanelBossHealbar::SetHealth(float fill) {
  bgHealbar_Filled->SetFillAmount(fill);
  // Rounded up, so that 1 hit point of 1000 still reads 1%.
  healthPercent->SetText(fmt::format("{}%", std::ceil(fill * 100)));
}

void PanelBossHealbar::ShowEffectHealthBoss() {
  fx_Health->Stop();
  fx_Health->object->SetActive(true);
  fx_Health->Play();
}

void PanelBossHealbar::ShowBossShield(float endPoint, float currentHPShield, float maxHPShield) {
  point = endPoint;
  bgHealbarShield_Filled->SetFillAmount(Fraction(currentHPShield, maxHPShield));
  bgHealbarShield_Filled->object->SetActive(true);
}

// With an end point of 0.25 and a maximum of 1000, 251 keeps the shield and 250 ends it.
void PanelBossHealbar::ChangeBossShield(int64_t currentHP, int64_t maxHPShield,
                                        const std::function<void()>& action) {
  const float fill = Fraction(currentHP, maxHPShield);
  bgHealbarShield_Filled->SetFillAmount(fill);
  if (fill > point) return;
  // Hidden before the action runs, so that an action which shows a new shield does not have it
  // hidden again here.
  HideBossShield();
  if (action) action();
}

void PanelBossHealbar::HideBossShield() {
  bgHealbarShield_Filled->object->SetActive(false);
}

void PanelBossHealbar::ShowBossHealbarClanWar(int64_t currHPBoss, int64_t maxHPBoss, int number,
                                              int percentHP) {
  // The server's figures as the bar takes them, for a report of a round that looked wrong.
  Log::Error("currHPBoss : {} ------------------------ maxHPBoss : {}", currHPBoss, maxHPBoss);
  Log::Error("------------------{}", number);
  if (number != 0) Log::Error("====================={}", number);
  bgHealbar_FilledClanWar->SetFillAmount(Fraction(currHPBoss, maxHPBoss));
  lPercentHP->SetText(fmt::format("{}%", percentHP));
  ShowLayers(number, 0);
  bgHealbar_BorderClanWar->SetActive(true);
}

void PanelBossHealbar::ChangeBossHealbarClanWar(int64_t currHPBoss, int64_t maxHPBoss, int number,
                                                int percentHP) {
  currHP = currHPBoss;
  bgHealbar_FilledClanWar->SetFillAmount(Fraction(currHPBoss, maxHPBoss));
  lPercentHP->SetText(fmt::format("{}%", percentHP));
  // Hits within one layer change only the fill and the percentage. numberOld starts at -1, so the
  // first change always goes on to the colours.
  if (number == numberOld) return;
  numberOld = number;
  // From 0 the count goes 1, 2, 3, 1, which makes topColor 0, 1, 2, 0. At number 0 the count stays
  // as it is, and topColor may then be -1.
  if (number != 0) count = count % kLayerPairs + 1;
  ShowLayers(number, count - 1);
}

void PanelBossHealbar::HideBossHealbarClanWar() {
  if (bgHealbar_BorderClanWar) bgHealbar_BorderClanWar->SetActive(false);
}

void PanelBossHealbar::ShowLayers(int number, int topColor) {
  const bool isLast = number == 0;
  lNumber->SetText(fmt::format("x{}", number));
  // The array is read only while layers remain below, so a topColor of -1 does no harm at number
  // 0. The last layer has nothing beneath it, hence the clear colour.
  bgHealbar_FilledClanWar->SetColor(isLast ? kLastLayerColor : kLayerColors.at(topColor));
  bgHealbar_FilledClanWarTemp->SetColor(isLast ? kClear : kLayerColors.at(topColor + 1));
}

}  // namespace korvane
