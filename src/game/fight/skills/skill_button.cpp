/*
 * Drives one button's cover, ring and glow from a single tween. WarmUp and CoolDown both go
 * through Sweep, which closes the cover, runs it from 1 down to 0 and glows at the end. The tween
 * is kept, so that Cover can stop it and IsCoolingDown can ask after it.
 */
#include "game/fight/skills/skill_button.h"

#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

constexpr float kWarmUpSeconds = 2;
constexpr float kCoolDownDelay = 0.1f;
constexpr float kGlowSeconds = 1.2f;

}  // namespace

void SkillButton::SetIcon(std::string_view sprite) {
  icon->SetSprite(sprite);
}

void SkillButton::SetUses(int count) {
  uses->SetNumber(count);
}

void SkillButton::Cover() {
  // A sweep left running would go on opening the cover that the next line closes.
  sweep.Kill();
  ShowCover(1);
}

bool SkillButton::IsCovered() const {
  return cover->FillAmount() == 1;
}

void SkillButton::WarmUp(float delay) {
  Sweep(kWarmUpSeconds, delay).InRealTime();
}

void SkillButton::CoolDown(float seconds) {
  Sweep(seconds, kCoolDownDelay);
}

Tween SkillButton::Sweep(float seconds, float delay) {
  Cover();
  sweep = Tweens::Number(this, 1, 0, seconds, [this](float share) { ShowCover(share); });
  return sweep.SetEase(Ease::Linear).SetDelay(delay).OnComplete(this, [this] { Glow(); });
}

void SkillButton::ShowCover(float share) {
  cover->SetFillAmount(share);
  // The two shares add up to 1: with a quarter of the cover left, the ring is three quarters full.
  ring->SetFillAmount(1 - share);
}

void SkillButton::Glow() {
  glow->SetActive(true);
  AfterSeconds(this, kGlowSeconds, [this] { glow->SetActive(false); }, TimeKind::Real);
}

void SkillButton::Describe(Schema<SkillButton>& s) {
  s.Base<Component>().Fields(FIELD(icon).Required(), FIELD(cover).Required(), FIELD(ring).Required(),
                             FIELD(uses).Required(), FIELD(glow).Required());
}
REGISTER_COMPONENT(SkillButton);

}  // namespace korvane
